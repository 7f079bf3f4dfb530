#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"

namespace flowtest {

constexpr double kFrame = 0.02;

// Game time at which a watched value changed, measured from a start time.
template <class T>
struct Change {
    double at;
    T value;
};

// One launch at a time over an in-memory progress store that outlives launches.
struct FlowTest : ::testing::Test {
    engine::LogCapture log;
    engine::MemoryProgressStore store;
    std::unique_ptr<engine::Runtime> rt;

    FlowTest() {
        engine::Prefs::SetStore(&store);
        Launch();
    }
    ~FlowTest() override {
        rt.reset();
        engine::Prefs::SetStore(nullptr);
    }

    void Launch() {
        rt.reset();
        rt = std::make_unique<engine::Runtime>();
    }

    void Run(double seconds) { rt->RunFor(seconds, kFrame); }
    double Now() const { return rt->time().time; }
    engine::ads::Network& Ads() { return engine::AdNetwork(); }

    int Key(const char* key) const { return store.GetInt(key); }
    void SetKey(const char* key, int value) { store.SetInt(key, value); }

    // Steps frames until `seconds` of game time have passed, noting each change of probe().
    // Frames are capped so that a game frozen for good ends the watch instead of hanging.
    std::vector<Change<int>> Watch(double seconds, const std::function<int()>& probe) {
        std::vector<Change<int>> changes;
        const double t0 = Now();
        int last = probe();
        for (long frames = 0; Now() - t0 < seconds - 1e-9 && frames < static_cast<long>(seconds / kFrame) * 4 + 2000;
             ++frames) {
            rt->Frame(kFrame);
            if (int v = probe(); v != last) {
                changes.push_back({Now() - t0, v});
                last = v;
            }
        }
        return changes;
    }
    std::vector<Change<int>> WatchCash(double seconds) {
        return Watch(seconds, [this] { return Key("TotalCash"); });
    }

    bool HasError(const std::string& part) const {
        for (auto& line : log.lines())
            if (line.level == engine::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
        return false;
    }
};

inline engine::GameObject* Inactive(const char* name, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(name, parent);
    go->SetActive(false);
    return go;
}

inline void ExpectTimeline(const std::vector<Change<int>>& actual, const std::vector<Change<int>>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].value, expected[i].value) << "change " << i;
        EXPECT_NEAR(actual[i].at, expected[i].at, kFrame / 2) << "change " << i << " to " << expected[i].value;
    }
}

}  // namespace flowtest
