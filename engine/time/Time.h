#pragma once
#include <cstdint>

namespace engine {

// The launch's clock. Game time is scaled by the time scale; real time is not.
struct TimeState {
    double time = 0;              // game time since launch
    double unscaledTime = 0;      // real time since launch (simulated in the headless runner)
    double fixedTime = 0;         // game time of the last physics step
    float deltaTime = 0;          // scaled length of the last frame
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f; // physics step length
    float timeScale = 1;
    bool inFixedStep = false;
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
};

namespace detail {
// The running launch's clock, filled in by the launch; the facade below reads it.
inline TimeState* g_launchTime = nullptr;
}  // namespace detail

// Game-facing facade over the running launch's clock.
namespace Time {
float deltaTime();          // the physics step length while inside FixedUpdate
float unscaledDeltaTime();
float fixedDeltaTime();
float time();
float unscaledTime();
float realtimeSinceStartup();
float timeScale();
void SetTimeScale(float scale);  // 0 freezes game time, physics steps and delayed calls
int frameCount();
}  // namespace Time

}  // namespace engine
