#pragma once
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// What a backend reports once a frame: the mouse and the fingers down now.
struct PointerSample {
    bool mouseHeld = false;
    Vector2 mousePosition;
    struct Finger {
        int id;
        Vector2 position;
    };
    std::vector<Finger> fingers;
};

class InputBackend {
public:
    virtual ~InputBackend() = default;
    virtual void Sample(PointerSample& out) = 0;
};

// A backend driven by tests and the headless runner: the state set here is what the next
// frame reads.
class ScriptedInput final : public InputBackend {
public:
    void MoveTo(Vector2 pos) { state_.mousePosition = pos; }
    void Press(Vector2 pos) { state_.mousePosition = pos; state_.mouseHeld = true; }
    void Release() { state_.mouseHeld = false; }
    void SetFingers(std::vector<PointerSample::Finger> fingers) { state_.fingers = std::move(fingers); }
    const PointerSample& state() const { return state_; }
    void Sample(PointerSample& out) override { out = state_; }

private:
    PointerSample state_;
};

// The frame's input state, sampled at the start of each frame.
class InputState {
public:
    void BeginFrame(const PointerSample& sample);
    bool primaryDown() const { return primaryHeld_ && !primaryHeldBefore_; }
    bool primaryHeld() const { return primaryHeld_; }
    bool primaryUp() const { return !primaryHeld_ && primaryHeldBefore_; }
    Vector2 primaryPosition() const { return primaryPosition_; }
    Vector2 primaryDelta() const { return primaryDelta_; }
    const std::vector<Touch>& touches() const { return touches_; }
    Vector2 mousePosition() const { return mousePosition_; }
    bool mouseHeld() const { return mouseHeld_; }
    bool mouseDown() const { return mouseHeld_ && !mouseHeldBefore_; }
    bool mouseUp() const { return !mouseHeld_ && mouseHeldBefore_; }

private:
    bool mouseHeld_ = false, mouseHeldBefore_ = false;
    Vector2 mousePosition_;
    bool primaryHeld_ = false, primaryHeldBefore_ = false;
    Vector2 primaryPosition_, primaryDelta_;
    std::vector<Touch> touches_;
    std::vector<Touch> endedLastFrame_;
};

// Game-facing facade. The primary pointer is mouse button 0 or, when fingers are down,
// the first touch. Only button 0 exists.
namespace detail {
// The running launch's input state, filled in by the launch; the facade below reads it.
inline InputState* g_launchInput = nullptr;
}  // namespace detail

namespace Input {
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
Vector3 mousePosition();
int touchCount();
Touch GetTouch(int index);  // a default Touch when out of range
bool PrimaryDown();
bool PrimaryHeld();
bool PrimaryUp();
Vector2 PrimaryPosition();
}  // namespace Input

}  // namespace engine
