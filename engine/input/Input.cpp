/*
 * Turns one pointer sample per frame into press and release edges, touch phases and a primary
 * pointer shared by mouse and fingers. BeginFrame compares the sample with what the previous call
 * stored, so it should run once per frame: a second call with the same sample would erase the
 * edges. The functions in Input read the result through g_launchInput, which must be set before
 * they need it.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cassert>

namespace engine {

void InputState::BeginFrame(const PointerSample& s) {
    mouseHeldBefore_ = mouseHeld_;
    mouseHeld_ = s.mouseHeld;
    bool mouseMoved = !(s.mousePosition == mousePosition_);
    mousePosition_ = s.mousePosition;

    std::vector<Touch> next;
    for (auto& f : s.fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        // Ended touches don't match, so an id reused right after a lift starts again with Began.
        auto prev = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& p) {
            return p.fingerId == f.id && p.phase != TouchPhase::Ended && p.phase != TouchPhase::Canceled;
        });
        if (prev == touches_.end()) {
            t.phase = TouchPhase::Began;
        } else {
            t.deltaPosition = f.position - prev->position;
            t.phase = t.deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        next.push_back(t);
    }
    // A finger that lifted is reported once more, as ended, in the frame it lifted.
    for (auto& p : touches_) {
        // Already reported as ended last frame; skipping it makes Ended last exactly one frame.
        if (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled) continue;
        bool still = std::any_of(s.fingers.begin(), s.fingers.end(), [&](auto& f) { return f.id == p.fingerId; });
        if (!still) {
            Touch t = p;
            t.phase = TouchPhase::Ended;
            t.deltaPosition = {};
            next.push_back(t);
        }
    }
    // Replaced only now, because both loops above compare against last frame's touches.
    touches_ = std::move(next);

    primaryHeldBefore_ = primaryHeld_;
    Vector2 before = primaryPosition_;
    // Either source holds the pointer, so passing from finger to mouse without a gap gives no new
    // press.
    primaryHeld_ = s.mouseHeld || !s.fingers.empty();
    // The primary position follows whichever pointer acted last.
    if (!s.fingers.empty()) primaryPosition_ = s.fingers.front().position;
    else if (s.mouseHeld || mouseMoved) primaryPosition_ = s.mousePosition;
    primaryDelta_ = primaryPosition_ - before;
}

namespace Input {
static InputState& State() {
    assert(detail::g_launchInput && "no launch is running");
    return *detail::g_launchInput;
}
bool GetMouseButtonDown(int button) { return button == 0 && State().primaryDown(); }
bool GetMouseButton(int button) { return button == 0 && State().primaryHeld(); }
bool GetMouseButtonUp(int button) { return button == 0 && State().primaryUp(); }
Vector3 mousePosition() {
    Vector2 p = State().primaryPosition();
    return {p.x, p.y, 0};
}
// Touches that ended this frame are counted, so the count can be 1 while PrimaryHeld is already
// false.
int touchCount() { return static_cast<int>(State().touches().size()); }
Touch GetTouch(int index) {
    auto& t = State().touches();
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<size_t>(index)] : Touch{};
}
bool PrimaryDown() { return State().primaryDown(); }
bool PrimaryHeld() { return State().primaryHeld(); }
bool PrimaryUp() { return State().primaryUp(); }
Vector2 PrimaryPosition() { return State().primaryPosition(); }
}  // namespace Input

}  // namespace engine
