#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pet {

// On the mission map: each time the map opens, one mission icon chosen at random is shown.
class MissionMapManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> missionIcons;  // empty entries allowed
    bool chooseNewEveryTime = true;  // never the same icon twice in a row (with two or more)
    int lastMissionIndex = -1;

    void OnEnable() override;
    void ShowRandomMission();
};

}  // namespace pet
