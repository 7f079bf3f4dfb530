#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace engine {

enum class PlayState { Paused, Playing };

// What happens when the cutscene reaches its end: stop (time back to 0, paused), hold the
// last moment (keeps playing at the end), or start over.
enum class DirectorWrapMode { None, Hold, Loop };

// A named operation that the cutscene runs when its time passes `time`.
struct TimelineMarker {
    double time = 0;
    Ref<Component> target;
    std::string operation;
    OpArg argument;
};

// The cutscene player. With playOnAwake it plays from the start each time it becomes enabled
// on an active object; becoming disabled or inactive stops it. Its time runs on game time
// (scaled), so time scale 0 freezes it.
class PlayableDirector : public Component {
public:
    double duration = 0;                        // seconds
    bool playOnAwake = true;
    DirectorWrapMode wrapMode = DirectorWrapMode::None;
    std::vector<TimelineMarker> markers;        // each fires once per pass over its time

    // From the start when stopped; continues a paused cutscene; nothing while playing.
    void Play();
    void Pause();    // holds the time where it is; nothing unless playing
    void Resume();   // continues a paused cutscene; nothing when playing or stopped
    void Stop();     // back to time 0, paused
    PlayState state();
    bool stopped();  // not started since the last Stop (or ever)
    double time();   // seconds into the cutscene
    // Moves the time; markers between the old and new time do not fire.
    void SetTime(double seconds);
    int playCount() const { return playCount_; }  // starts from the beginning so far

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Advance();
    void FireMarkers(double upTo);
    static double Now();

    bool started_ = false;
    bool playing_ = false;
    double time_ = 0;        // at lastNow_
    double lastNow_ = 0;
    std::vector<bool> fired_;  // per marker, this pass
    int playCount_ = 0;
};

}  // namespace engine
