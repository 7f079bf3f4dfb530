/*
 * Measures frames with SDL's performance counter and sleeps away what is left of the shortest
 * frame.
 */
#include "engine/player/window/FramePacing.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

FramePacing::FramePacing(bool vsync)
    : frequency_(static_cast<double>(SDL_GetPerformanceFrequency())), shortestFrame_(vsync ? 1.0 / 240 : 1.0 / 60) {}

uint64_t FramePacing::Now() const { return SDL_GetPerformanceCounter(); }

double FramePacing::SecondsSince(uint64_t counter) const {
    return static_cast<double>(SDL_GetPerformanceCounter() - counter) / frequency_;
}

void FramePacing::Start() { start_ = last_ = Now(); }

double FramePacing::BeginFrame(double maxFrameTime) {
    uint64_t now = Now();
    // Only the returned length is capped; `last_` takes the real time, so the excess is dropped,
    // not carried over.
    double dt = std::min(static_cast<double>(now - last_) / frequency_, maxFrameTime);
    last_ = now;
    Record(dt);
    return dt;
}

void FramePacing::EndFrame() {
    double spent = SecondsSince(last_);
    // Truncated to whole milliseconds: with vsync, 1 ms spent of 4.17 waits 3.
    if (spent < shortestFrame_) SDL_Delay(static_cast<Uint32>((shortestFrame_ - spent) * 1000.0));
}

}  // namespace engine
