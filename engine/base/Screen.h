#pragma once

namespace engine {

// The screen the game draws to, in pixels (origin bottom-left, y up).
namespace Screen {
int width();
int height();
void SetSize(int width, int height);  // the window or the headless runner's --screen
// Pixels per density-independent pixel (what the ads' sizes are in): 1 headless, the
// window's drawable pixels per window point (2 on a phone's browser page, for example).
float pixelsPerDp();
void SetPixelsPerDp(float pixels);  // not a positive finite number: 1
}  // namespace Screen

}  // namespace engine
