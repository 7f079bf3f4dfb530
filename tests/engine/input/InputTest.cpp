/*
 * Feeds scripted mouse and finger states to the runtime and checks what Input reports after each
 * frame. A scripted change becomes visible through the frame that follows it, so every check comes
 * after a call to Frame. State carries over from one step to the next, which makes the order of
 * the steps part of the test.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using namespace engine;

TEST(Input, PrimaryPointerFollowsMouseOrFirstTouch) {
    Runtime rt;
    auto& in = rt.scriptedInput();
    struct Step {
        std::function<void()> act;
        bool down, held, up;
        Vector2 pos;
        int touches;
    };
    // Down and up last a single frame, while held spans the press. After a release the position
    // stays at its last value: (30, 20) for the mouse, (6, 5) for the first finger. A second
    // finger raises the count to 2 without moving the primary pointer.
    std::vector<Step> steps = {
        {[&] { in.Press({10, 20}); }, true, true, false, {10, 20}, 0},
        {[&] { in.MoveTo({30, 20}); }, false, true, false, {30, 20}, 0},
        {[&] { in.Release(); }, false, false, true, {30, 20}, 0},
        {[] {}, false, false, false, {30, 20}, 0},
        {[&] { in.SetFingers({{3, {5, 5}}}); }, true, true, false, {5, 5}, 1},
        {[&] { in.SetFingers({{3, {6, 5}}, {4, {50, 50}}}); }, false, true, false, {6, 5}, 2},
        {[&] { in.SetFingers({}); }, false, false, true, {6, 5}, 2},  // lifted fingers reported once more
        {[] {}, false, false, false, {6, 5}, 0},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act();
        rt.Frame(1 / 60.0);
        SCOPED_TRACE(i);
        EXPECT_EQ(Input::GetMouseButtonDown(0), steps[i].down);
        EXPECT_EQ(Input::GetMouseButton(0), steps[i].held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), steps[i].up);
        EXPECT_FALSE(Input::GetMouseButton(1));
        EXPECT_EQ(Input::PrimaryPosition(), steps[i].pos);
        EXPECT_EQ(Input::touchCount(), steps[i].touches);
    }
}

TEST(Input, TouchPhases) {
    Runtime rt;
    auto& in = rt.scriptedInput();
    in.SetFingers({{1, {0, 0}}});
    rt.Frame(0.02);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // No new fingers are set, so the same finger is seen again at the same place and turns from
    // Began to Stationary.
    rt.Frame(0.02);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    in.SetFingers({{1, {4, 3}}});
    rt.Frame(0.02);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the previous frame: (4, 3) - (0, 0).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{4, 3}));
    in.SetFingers({});
    rt.Frame(0.02);
    // The lifted finger can still be read at index 0 in this frame, which is how a script learns
    // that it ended.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}
