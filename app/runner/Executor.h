#pragma once
#include <functional>
#include <string>

#include "app/runner/AdsWatch.h"
#include "app/runner/Script.h"
#include "app/runner/Transcript.h"
#include "engine/math/Vector.h"

namespace engine {
class Image;
class Runtime;
}  // namespace engine

namespace pet::runner {

// What a window gives a script: its frames (drawn and shown) and pictures of them. Without
// them a frame is Runtime::Frame and there is nothing to take a picture of.
struct ExecutorHooks {
    std::function<void(double dt)> frame;
    std::function<bool(const std::string& path, std::string& error)> screenshot;
    // Told of each command just before it runs (a recording of the session writes some down).
    std::function<void(const Command&)> command;
};

// Plays a validated script against a running launch, one frame of 1/fps real seconds at a time.
class Executor {
public:
    Executor(engine::Runtime& runtime, Transcript& out, int fps, ExecutorHooks hooks = {});

    // 0 when every line ran, 1 at the first failed expectation or failed command (which is
    // reported on the transcript), 3 when the stop test (StopWhen) ended it. `quit` ends early
    // with 0.
    int Run(const Script& script);

    enum class Result { Next, Quit, Failed };
    // One command, as Run plays it.
    Result RunCommand(const Command& c) { return Execute(c); }
    // Tested after every frame; once it answers true no further frame runs.
    void StopWhen(std::function<bool()> stop) { stop_ = std::move(stop); }
    bool stopped() const { return stopped_; }
    // The game asked to quit (or the stop test answered true): no further frame runs.
    bool ended() const { return quitting_; }

private:

    Result Execute(const Command& c);
    Result Fail(const Command& c, const std::string& message);
    Result ExpectFailed(const Command& c, const std::string& message);
    void Step();
    void Step(double dt);
    void Steps(long long frames);
    engine::Vector2 ScreenPoint(double x, double y) const;  // top-left pixels to bottom-left
    bool ObjectPoint(const std::string& name, engine::Vector2& out, std::string& error) const;
    // The centre of an active UI element on screen.
    bool UiPoint(const std::string& name, engine::Vector2& out, std::string& error) const;
    engine::Image* ImageNamed(const std::string& name, std::string& error) const;
    void PressFor(engine::Vector2 point, bool release);
    // The printed value of `pos`, `parent`, `children` or `material` for the named object.
    bool ObjectFact(Verb verb, const std::string& name, std::string& value, std::string& error) const;
    // Moves the drawing camera to NAME's SIDE, saves the frame, and puts the camera back.
    bool CloseUp(const std::string& name, const std::string& side, const std::string& path, std::string& error);
    // Moves the held pointer in a straight line to `to`, one step a frame.
    void Glide(engine::Vector2 to, int frames);
    Result WalkTo(const Command& c);
    // Puts finger `id` at `at` (down if it was not), lifts it with no point.
    void PlaceFinger(int id, engine::Vector2 at);
    void LiftFinger(int id);
    engine::Vector2 FingerAt(int id) const;
    engine::ads::Network& Ads() const;
    std::vector<std::string> TakeAdsLog();  // the entries since the last look, each printed

    engine::Runtime& rt_;
    Transcript& out_;
    int fps_;
    double dt_;
    ExecutorHooks hooks_;
    bool quitting_ = false;
    bool stopped_ = false;
    std::function<bool()> stop_;
    AdsWatch ads_;
};

}  // namespace pet::runner
