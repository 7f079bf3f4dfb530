#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/Input.h"

typedef union SDL_Event SDL_Event;

namespace engine {

// The window's size in points (what SDL reports mouse positions in) and its drawable size in
// pixels (what the engine's screen is); they differ on high-density displays.
struct WindowMetrics {
    int windowWidth = 1, windowHeight = 1;
    int drawableWidth = 1, drawableHeight = 1;
};

// Window mouse position (points, origin top-left) to engine screen pixels (origin bottom-left).
Vector2 WindowToScreen(float x, float y, const WindowMetrics& m);
// SDL finger position (0..1 across the window, origin top-left) to engine screen pixels.
Vector2 TouchToScreen(float x, float y, const WindowMetrics& m);

// The window's pointer for the engine: the left mouse button and the fingers SDL reports.
// Fed SDL events between frames; the runtime samples it at the start of each frame.
class SdlInput final : public InputBackend {
public:
    // Offered every press (mouse or finger) first, in engine pixels; returning true takes it
    // away from the game together with its release (the ad overlay uses this).
    std::function<bool(Vector2)> claimPress;

    void SetMetrics(const WindowMetrics& m) { metrics_ = m; }
    void HandleEvent(const SDL_Event& e);
    // Lets go of everything held, as when the window loses focus mid-drag.
    void ReleaseAll();

    // A press and release between two samples still shows as held for one frame, and a finger
    // that touched and lifted between samples is reported once, so quick taps are not lost.
    void Sample(PointerSample& out) override;

private:
    struct Finger {
        int64_t sdlId;
        int id;
        Vector2 position;
        bool claimed;
        bool ended;     // lifted, to be reported one last time
        bool reported;  // seen by at least one sample
    };
    Finger* FindFinger(int64_t sdlId);
    int FreeFingerId() const;

    WindowMetrics metrics_;
    Vector2 mouse_;
    bool mouseHeld_ = false;
    bool mouseClaimed_ = false;
    bool pressedSinceSample_ = false;
    std::vector<Finger> fingers_;
};

}  // namespace engine
