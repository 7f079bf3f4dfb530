#pragma once
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/runner/Options.h"
#include "app/runner/Script.h"
#include "engine/input/Input.h"

namespace pet::runner {

// Writes a session as a runner script that replays it frame for frame: the launch's options
// (as a comment with the command that replays it), its starting progress and settings
// (`store`, `setting`), then per frame the application's trips away and back, the ads the
// player closed, the pointer when it changed (`mouse`, `fingers`) and the frame's exact length
// (`step`). End adds `expect digest` of the final state, so the replay checks itself.
//
// It stands between the launch and the real pointer: the runtime samples it, it samples
// `inner` and passes the sample on unchanged.
class Recorder final : public engine::InputBackend {
public:
    Recorder(engine::InputBackend& inner, std::ostream& out) : inner_(inner), out_(out) {}

    // Before the first frame. `width` and `height` are the screen in engine pixels.
    void Begin(const Options& options, int width, int height, const std::vector<std::pair<std::string, int>>& progress,
               const std::map<std::string, bool, std::less<>>& settings);
    // The window sent the game to the background (true) or brought it back, before a frame.
    void ApplicationEvent(bool background);
    // The player closed the full-screen ad on screen, before a frame.
    void AdClosed();
    // A script's command that reaches the game other than through the pointer and the frames
    // (`set`, `call`, the ad verbs, `background`), before it runs; others are left out.
    void ScriptCommand(const Command& c);
    // The length of the frame about to run, in real seconds.
    void FrameStarts(double dt) { dt_ = dt; }
    // At the start of the frame: the pointer as `inner` has it, written when it changed, and
    // the frame's step.
    void Sample(engine::PointerSample& out) override;
    void End(const std::string& digest);

    long long frames() const { return frames_; }

private:
    void TrackApplication();

    engine::InputBackend& inner_;
    std::ostream& out_;
    double dt_ = 0;
    long long frames_ = 0;
    bool paused_ = false;
    engine::PointerSample last_;  // what a replay's scripted pointer holds now
};

// The shortest text that reads back as exactly `v` (a script number: fixed notation).
std::string ExactNumber(double v);

}  // namespace pet::runner
