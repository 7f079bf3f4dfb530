#pragma once

namespace engine {
class Component;
}

namespace pet {

// How far a press reaches to pick up what it lands on: an item, a tool, a letter.
inline constexpr float kPickRange = 200;

// A speed of 0 or less would never end the motion it drives (and would leave whatever the motion
// holds, such as the drag flag, up for good): logs an error line naming the component and the
// field, and puts `fallback` in its place. A positive setting is left as it is.
void KeepPositive(const engine::Component& owner, float& setting, float fallback, const char* field);

}  // namespace pet
