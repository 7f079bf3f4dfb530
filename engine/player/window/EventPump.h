#pragma once
#include <functional>

struct SDL_Window;

namespace engine {

class SdlInput;

// The window's event pump: takes every pending SDL event, hands it to Dear ImGui and to the
// pointer input, and turns the window's own events into the application's: closing it and
// losing focus send the game to the background (releasing held buttons), regaining focus
// brings it back, each through `sendAway` (true: to the background). F3 toggles `overlay`. The mouse is captured while a button is down, so
// that a drag leaving the window still gets its release. False once the window is closed
// (the events after the close wait for the next call).
bool PumpEvents(SDL_Window* window, SdlInput& input, bool& overlay,
                const std::function<void(bool background)>& sendAway);

}  // namespace engine
