/*
 * Shows one random icon each time the object is enabled, after hiding the rest.
 */
#include "game/MissionMapManager.h"

#include "engine/math/Random.h"

namespace pet {

void MissionMapManager::OnEnable() { ShowRandomMission(); }

void MissionMapManager::ShowRandomMission() {
    if (missionIcons.empty()) return;
    for (auto& icon : missionIcons)
        if (icon) icon->SetActive(false);
    const int n = static_cast<int>(missionIcons.size());
    int i = engine::Random::Range(0, n);
    // A repeat moves on to the next index, wrapping at the end: with 4 icons, 3 becomes 0.
    if (chooseNewEveryTime && i == lastMissionIndex && n > 1) i = (i + 1) % n;
    // An empty entry at the chosen index shows nothing.
    if (auto& chosen = missionIcons[static_cast<size_t>(i)]) chosen->SetActive(true);
    lastMissionIndex = i;
}

}  // namespace pet
