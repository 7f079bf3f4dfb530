#include "engine/time/Time.h"

#include "engine/core/Runtime.h"

namespace engine::Time {

float deltaTime() {
    auto& t = Runtime::current().time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float unscaledDeltaTime() { return Runtime::current().time().unscaledDeltaTime; }
float fixedDeltaTime() { return Runtime::current().time().fixedDeltaTime; }
float time() {
    auto& t = Runtime::current().time();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float unscaledTime() { return static_cast<float>(Runtime::current().time().unscaledTime); }
float realtimeSinceStartup() { return static_cast<float>(Runtime::current().time().unscaledTime); }
float timeScale() { return Runtime::current().time().timeScale; }
void SetTimeScale(float scale) { Runtime::current().time().timeScale = scale < 0 ? 0 : scale; }
int frameCount() { return static_cast<int>(Runtime::current().time().frameCount); }

}  // namespace engine::Time
