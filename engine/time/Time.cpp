/*
 * Reads the running launch's clock for game code, switching to the fixed-step values while a
 * physics step runs and narrowing the stored doubles to float.
 */
#include "engine/time/Time.h"

#include <cassert>

namespace engine::Time {

namespace {
TimeState& Clock() {
    assert(detail::g_launchTime && "no launch is running");
    return *detail::g_launchTime;
}
}  // namespace

float deltaTime() {
    auto& t = Clock();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float fixedDeltaTime() { return Clock().fixedDeltaTime; }
float time() {
    auto& t = Clock();
    // The sums stay double in TimeState; only the returned copy loses precision.
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float realtimeSinceStartup() { return static_cast<float>(Clock().unscaledTime); }
float timeScale() { return Clock().timeScale; }
// Negative scales are stored as 0, so -0.5 freezes game time.
void SetTimeScale(float scale) { Clock().timeScale = scale < 0 ? 0 : scale; }
int frameCount() { return static_cast<int>(Clock().frameCount); }

}  // namespace engine::Time
