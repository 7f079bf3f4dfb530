/*
 * Builds the world the mission tests share: an in-memory store, a runtime, a disabled game manager
 * with a progress bar and, on request, a mission player. Time moves only when a test calls Frames
 * or Run, or in Missions, which runs one frame itself. Results are read back from the step
 * objects, the store, the log and the recorded audio.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "missions/PortMission.h"

namespace missionstest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr double kFrame = 0.02;

// A launch with the scene hub (only the fields a test sets), the progress bar `Fill` and a
// mission player whose steps are bare objects, so a test sees which step is on.
struct MissionTest : ::testing::Test {
    engine::LogCapture log;
    engine::MemoryProgressStore store;
    std::unique_ptr<engine::Runtime> rt;
    pet::GameManager* gm = nullptr;
    engine::Image* fill = nullptr;
    std::map<std::string, GameObject*> timelines;
    std::map<std::string, GameObject*> controls;

    MissionTest() {
        engine::Prefs::SetStore(&store);
        engine::Screen::SetSize(800, 600);
        rt = std::make_unique<engine::Runtime>();
        gm = GameObject::Create("GameManager")->AddComponent<pet::GameManager>();
        // Disabled before any frame runs; instance is then set by hand for code that looks the
        // manager up.
        gm->SetEnabled(false);
        pet::GameManager::instance = engine::Ref<pet::GameManager>(gm);
        auto* hud = GameObject::Create("Hud");
        hud->AddComponent<engine::Canvas>();
        auto* bar = GameObject::Create("Fill", hud->transform());
        fill = bar->AddComponent<engine::Image>();
        fill->type = engine::ImageType::Filled;
        fill->SetFillAmount(0);
        gm->Fill = fill;
    }
    ~MissionTest() override {
        // The runtime goes first, while Prefs still has its store; then Prefs lets go of the store
        // before that member is destroyed. Prefs and Screen keep their settings outside the
        // fixture, so both are set again for the next test.
        rt.reset();
        engine::Prefs::SetStore(nullptr);
        engine::Screen::SetSize(1280, 720);
    }

    // A mission player with these steps, each with a 1 s cutscene; started at once.
    pet::PortMission* Missions(const std::vector<std::string>& names) {
        auto* root = GameObject::Create("PortMission");
        auto* player = root->AddComponent<pet::PortMission>();
        for (const std::string& n : names) {
            auto* timeline = GameObject::Create(n + ".Timeline");
            auto* cntrl = GameObject::Create(n + ".Cntrl");
            // Both objects start off, so one found active later has been switched on since.
            timeline->SetActive(false);
            cntrl->SetActive(false);
            timelines[n] = timeline;
            controls[n] = cntrl;
            player->Miss.push_back({n, 1, timeline, nullptr, cntrl});
        }
        rt->Frame(kFrame);
        return player;
    }
    // Throws std::out_of_range for a step that was not passed to Missions.
    bool Playing(const std::string& step) const { return timelines.at(step)->activeSelf(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt->Frame(kFrame);
    }
    void Run(double seconds) { rt->RunFor(seconds, kFrame); }
    int Cash() const { return store.GetInt("TotalCash"); }
    // Counts from launch, so a test interested in one interval subtracts an earlier count.
    int Played(const char* clip) {
        return rt->Get<engine::AudioOutput>().recording().Count(engine::AudioEventKind::Play, clip);
    }
    // Matches the whole text of a line, not a part of it.
    bool Logged(const std::string& text) const {
        for (auto& line : log.lines())
            if (line.text == text) return true;
        return false;
    }
};

}  // namespace missionstest
