#pragma once

namespace engine {

// The screen the game draws to, in pixels (origin bottom-left, y up).
namespace Screen {
int width();
int height();
void SetSize(int width, int height);  // the window or the headless runner's --screen
}  // namespace Screen

}  // namespace engine
