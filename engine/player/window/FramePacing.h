#pragma once
#include <cstdint>

namespace engine {

// The player loop's real clock: the length of each frame (capped, so that a stall or a dragged
// window counts as one long frame), a smoothed frame time for the overlay, and the wait that
// keeps a loop whose swaps do not wait for the display from spinning.
class FramePacing {
public:
    // `vsync`: swaps wait for the display, so frames need only be kept under 240 a second;
    // without, the clock holds them to 60.
    explicit FramePacing(bool vsync);

    // Starts a run of frames: the first frame's length counts from here.
    void Start();
    // Begins a frame of the run; returns its length in seconds, at most `maxFrameTime`.
    double BeginFrame(double maxFrameTime);
    // Waits out what remains of the shortest frame since BeginFrame.
    void EndFrame();
    double secondsSinceStart() const { return SecondsSince(start_); }

    // A frame measured apart from a run (a script's fixed step): its real cost goes into the
    // smoothed frame time.
    uint64_t Now() const;
    double SecondsSince(uint64_t counter) const;
    void Record(double seconds) { frameSeconds_ = frameSeconds_ * 0.9 + seconds * 0.1; }

    double frameSeconds() const { return frameSeconds_; }  // smoothed

private:
    double frequency_;
    double shortestFrame_;
    uint64_t start_ = 0;
    uint64_t last_ = 0;
    double frameSeconds_ = 0;
};

}  // namespace engine
