/*
 * Feeds hand-made SDL events to SdlInput and checks the pointer sample a frame would get from it.
 * Events change its state as they arrive; taking a sample closes the frame, so two samples in a
 * row can differ with no event between them. Positions go in as window points, or as fractions for
 * touches, from the top left, and come out in pixels from the bottom left. SetMetrics comes before
 * the events because that conversion needs the window's sizes.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/window/SdlInput.h"

using namespace engine;

namespace {

// A 640x360-point window drawn at twice the density.
constexpr WindowMetrics kHiDpi{640, 360, 1280, 720};

// SDL_Event is a union, so the fields have to be written through the member that belongs to the
// type. The which value is the mouse's id, by which SDL marks mouse events it made from touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// The position is a fraction of the window, 0 to 1, not points. The default touch id merely has to
// differ from SDL_MOUSE_TOUCHID.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Counts as one frame, so a test must call it exactly once for each frame it means to let pass.
PointerSample SampleOf(SdlInput& in) {
    PointerSample s;
    in.Sample(s);
    return s;
}

TEST(WindowToScreen, FlipsYAndScalesPointsToPixels) {
    EXPECT_EQ(WindowToScreen(0, 0, kHiDpi), (Vector2{0, 720}));
    EXPECT_EQ(WindowToScreen(640, 360, kHiDpi), (Vector2{1280, 0}));
    // x is 100 x 2 = 200; y is turned over first, (360 - 90) x 2 = 540.
    EXPECT_EQ(WindowToScreen(100, 90, kHiDpi), (Vector2{200, 540}));
    EXPECT_EQ(TouchToScreen(0.25f, 0.25f, kHiDpi), (Vector2{320, 540}));
}

TEST(SdlInput, ReportsTheMouseInEnginePixelsAndKeepsAQuickClickForOneFrame) {
    SdlInput in;
    in.SetMetrics(kHiDpi);
    in.HandleEvent(Mouse(SDL_MOUSEMOTION, 100, 90));
    PointerSample s = SampleOf(in);
    EXPECT_FALSE(s.mouseHeld);
    EXPECT_EQ(s.mousePosition, (Vector2{200, 540}));

    // Down and up between two frames: the game still sees one frame held.
    in.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    in.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
    s = SampleOf(in);
    EXPECT_TRUE(s.mouseHeld);
    EXPECT_EQ(s.mousePosition, (Vector2{20, 700}));
    EXPECT_FALSE(SampleOf(in).mouseHeld);

    in.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    // Without a release the button stays held over any further frames, unlike the quick click
    // above.
    EXPECT_TRUE(SampleOf(in).mouseHeld);
    EXPECT_TRUE(SampleOf(in).mouseHeld);
    in.ReleaseAll();  // focus lost mid-drag
    EXPECT_FALSE(SampleOf(in).mouseHeld);
}

TEST(SdlInput, IgnoresTheMouseSdlMakesFromTouchesAndOtherButtons) {
    SdlInput in;
    in.SetMetrics(kHiDpi);
    // SDL may report one touch as a mouse event as well. Taking both would count it twice, so
    // events carrying the marker ids are dropped in either direction.
    in.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    in.HandleEvent(Mouse(SDL_MOUSEMOTION, 300, 300, SDL_TOUCH_MOUSEID));
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    right.button.button = SDL_BUTTON_RIGHT;
    in.HandleEvent(right);
    in.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    PointerSample s = SampleOf(in);
    EXPECT_FALSE(s.mouseHeld);
    // Still at the start value: neither the ignored motion nor the right button's press may move
    // the pointer.
    EXPECT_EQ(s.mousePosition, (Vector2{0, 0}));
    EXPECT_TRUE(s.fingers.empty());
}

TEST(SdlInput, NumbersFingersFromZeroReusingFreedIdsAndKeepsAQuickTapForOneFrame) {
    SdlInput in;
    in.SetMetrics(kHiDpi);
    in.HandleEvent(Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f));
    in.HandleEvent(Finger(SDL_FINGERDOWN, 1002, 0.25f, 0.75f));
    PointerSample s = SampleOf(in);
    ASSERT_EQ(s.fingers.size(), 2u);
    EXPECT_EQ(s.fingers[0].id, 0);
    EXPECT_EQ(s.fingers[0].position, (Vector2{640, 360}));
    EXPECT_EQ(s.fingers[1].id, 1);
    EXPECT_EQ(s.fingers[1].position, (Vector2{320, 180}));

    in.HandleEvent(Finger(SDL_FINGERMOTION, 1002, 0.5f, 0.75f));
    in.HandleEvent(Finger(SDL_FINGERUP, 1001, 0.5f, 0.5f));
    s = SampleOf(in);
    ASSERT_EQ(s.fingers.size(), 1u);
    // This finger keeps id 1 although 0 has become free; an id must not change while its finger is
    // down.
    EXPECT_EQ(s.fingers[0].id, 1);
    EXPECT_EQ(s.fingers[0].position, (Vector2{640, 180}));

    // A new finger takes the lowest free id; one that touches and lifts between frames is
    // still seen once.
    in.HandleEvent(Finger(SDL_FINGERDOWN, 1003, 0.1f, 0.1f));
    in.HandleEvent(Finger(SDL_FINGERUP, 1003, 0.1f, 0.1f));
    s = SampleOf(in);
    ASSERT_EQ(s.fingers.size(), 2u);
    // The list follows the order of touching, not the ids: the new finger comes second with id 0.
    EXPECT_EQ(s.fingers[1].id, 0);
    EXPECT_EQ(SampleOf(in).fingers.size(), 1u);
}

TEST(SdlInput, PressesTakenByTheOverlayNeverReachTheGameNorDoTheirReleases) {
    SdlInput in;
    in.SetMetrics(kHiDpi);
    std::vector<Vector2> offered;
    // Called with the converted position, so the test can compare in pixels from the bottom:
    // window point (50, 10) arrives as (100, 700), above 600, and is claimed.
    in.claimPress = [&](Vector2 p) {
        offered.push_back(p);
        return p.y > 600;  // a banner along the top
    };
    in.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 50, 10));
    EXPECT_FALSE(SampleOf(in).mouseHeld);
    // Let go outside the banner, yet still swallowed, because its press had been claimed.
    in.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 50, 200));
    EXPECT_FALSE(SampleOf(in).mouseHeld);
    in.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 50, 200));
    EXPECT_TRUE(SampleOf(in).mouseHeld);
    // Two presses and one release so far, and only the presses were offered.
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], (Vector2{100, 700}));

    in.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.05f));  // on the banner
    in.HandleEvent(Finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f));
    PointerSample s = SampleOf(in);
    ASSERT_EQ(s.fingers.size(), 1u);
    // The claimed finger uses up no id, so the game's first finger is still number 0.
    EXPECT_EQ(s.fingers[0].id, 0);
    // Sliding off the banner does not hand a claimed finger to the game.
    in.HandleEvent(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f));
    in.HandleEvent(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    EXPECT_EQ(SampleOf(in).fingers.size(), 1u);
}

}  // namespace
