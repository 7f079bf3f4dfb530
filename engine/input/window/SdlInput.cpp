/*
 * Gathers SDL mouse and finger events into a pointer state that is handed over once a frame.
 * HandleEvent converts positions to engine pixels and records presses and lifts; Sample copies the
 * result out and then drops what was due for one report only. Presses taken by claimPress are
 * tracked until their release, so that the release stays hidden from the game too.
 */
#include "engine/input/window/SdlInput.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

Vector2 WindowToScreen(float x, float y, const WindowMetrics& m) {
    // A window size of 0 counts as 1 to avoid dividing by zero. With an 800x600 window and a
    // 1600x1200 drawable, the point (100, 50) becomes (200, 1100).
    float sx = static_cast<float>(m.drawableWidth) / static_cast<float>(std::max(m.windowWidth, 1));
    float sy = static_cast<float>(m.drawableHeight) / static_cast<float>(std::max(m.windowHeight, 1));
    return {x * sx, static_cast<float>(m.drawableHeight) - y * sy};
}

Vector2 TouchToScreen(float x, float y, const WindowMetrics& m) {
    // Finger positions are fractions, so the window size in points plays no part: (0.25, 0.25) on
    // 1600x1200 gives (400, 900).
    return {x * static_cast<float>(m.drawableWidth), (1.0f - y) * static_cast<float>(m.drawableHeight)};
}

// Lifted fingers waiting for a sample are passed over, so a new touch with the same SDL id gets
// its own entry.
SdlInput::Finger* SdlInput::FindFinger(int64_t sdlId) {
    for (auto& f : fingers_)
        if (f.sdlId == sdlId && !f.ended) return &f;
    return nullptr;
}

int SdlInput::FreeFingerId() const {
    // The lowest id not in use, as phones number their touches.
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; })) return id;
}

void SdlInput::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // SDL also turns touches into mouse events; the fingers already stand for those.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            mouse_ = WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), metrics_);
            return;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            mouse_ = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), metrics_);
            // A repeated down only updates the position; claimPress is not asked again.
            if (mouseHeld_ || mouseClaimed_) return;
            if (claimPress && claimPress(mouse_)) {
                mouseClaimed_ = true;
                return;
            }
            mouseHeld_ = true;
            // Remembers the press in case the release arrives before the next sample; the
            // button-up case leaves this flag set on purpose.
            pressedSinceSample_ = true;
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            mouse_ = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), metrics_);
            mouseHeld_ = false;
            mouseClaimed_ = false;
            return;
        case SDL_FINGERDOWN: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            Vector2 p = TouchToScreen(e.tfinger.x, e.tfinger.y, metrics_);
            if (Finger* f = FindFinger(e.tfinger.fingerId)) {
                f->position = p;  // a repeated down for a finger already down
                return;
            }
            // Decided once, at touch down, and kept until the lift. Claimed fingers get -1 and so
            // use up no id: the first unclaimed one is still 0.
            bool claimed = claimPress && claimPress(p);
            fingers_.push_back({e.tfinger.fingerId, claimed ? -1 : FreeFingerId(), p, claimed, false, false});
            return;
        }
        case SDL_FINGERMOTION:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            if (Finger* f = FindFinger(e.tfinger.fingerId)) f->position = TouchToScreen(e.tfinger.x, e.tfinger.y, metrics_);
            return;
        case SDL_FINGERUP:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            if (Finger* f = FindFinger(e.tfinger.fingerId)) {
                f->position = TouchToScreen(e.tfinger.x, e.tfinger.y, metrics_);
                // Only marked here; the entry must survive until Sample has had the chance to
                // report it.
                f->ended = true;
            }
            return;
        default:
            return;
    }
}

void SdlInput::ReleaseAll() {
    mouseHeld_ = false;
    mouseClaimed_ = false;
    // Fingers are ended rather than erased, so one not yet sampled still gets its single report.
    for (auto& f : fingers_) f.ended = true;
}

void SdlInput::Sample(PointerSample& out) {
    // After a quick click the first sample says held and the next one not held, which gives the
    // game both a down and an up.
    out.mouseHeld = mouseHeld_ || pressedSinceSample_;
    out.mousePosition = mouse_;
    pressedSinceSample_ = false;
    out.fingers.clear();
    for (auto& f : fingers_) {
        if (f.claimed) continue;
        // A lifted finger that was already reported is gone; one never reported gets a frame.
        if (f.ended && f.reported) continue;
        out.fingers.push_back({f.id, f.position});
        f.reported = true;
    }
    // A finger lifted and reported in this same call goes now. Its absence from the next sample is
    // what makes InputState report it as Ended.
    std::erase_if(fingers_, [](const Finger& f) { return f.ended && (f.reported || f.claimed); });
}

}  // namespace engine
