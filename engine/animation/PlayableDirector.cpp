/*
 * Runs a cutscene's clock on game time and calls the operations of the markers it passes. Advance
 * moves the clock, and the queries, Pause and SetTime call it as well as Update, so even asking
 * for the time can fire markers. Both started_ and playing_ set means playing, started_ alone
 * means paused, and neither means stopped.
 */
#include "engine/animation/PlayableDirector.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

double PlayableDirector::Now() { return Runtime::current().time().time; }

void PlayableDirector::FireMarkers(double upTo) {
    // Markers added during a pass start out unfired.
    fired_.resize(markers.size(), false);
    std::vector<size_t> due;
    for (size_t i = 0; i < markers.size(); ++i)
        if (!fired_[i] && markers[i].time <= upTo) due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) { return markers[a].time < markers[b].time; });
    // Marked before any operation runs, so one that calls back into Advance cannot fire the same
    // markers again.
    for (size_t i : due) fired_[i] = true;
    // Copies: a marker's operation may change the list or destroy this director.
    std::vector<TimelineMarker> calls;
    for (size_t i : due) calls.push_back(markers[i]);
    for (auto& m : calls) {
        Component* target = m.target.get();
        if (!target) continue;
        const Operation* op = target->classInfo().Find(m.operation);
        std::string error;
        if (!op) {
            Log::Error("PlayableDirector marker: " + target->classInfo().name + " on " + target->name() +
                       " has no operation '" + m.operation + "'");
        } else if (!CallOperation(*target, *op, m.argument, &error)) {
            Log::Error("PlayableDirector marker: " + m.operation + " on " + target->name() + " " + error);
        }
    }
}

void PlayableDirector::Advance() {
    if (!playing_) return;
    double now = Now();
    double t = time_ + (now - lastNow_);
    // Moved on before markers run, so a nested Advance does not count this span twice.
    lastNow_ = now;
    Ref<PlayableDirector> self(this);
    if (t < duration || wrapMode == DirectorWrapMode::Hold) {
        time_ = wrapMode == DirectorWrapMode::Hold ? std::min(t, std::max(duration, 0.0)) : t;
        FireMarkers(std::min(t, std::max(duration, 0.0)));
        return;
    }
    FireMarkers(duration);
    if (!self || !playing_) return;
    // A duration of 0 has to stop instead, since the loop below would never end.
    if (wrapMode == DirectorWrapMode::Loop && duration > 0) {
        // One long frame may cover several passes: with duration 2 and t 5, t becomes 3, then 1,
        // with the markers rearmed each time.
        while (t >= duration) {
            t -= duration;
            fired_.assign(markers.size(), false);
            FireMarkers(t);
            if (!self || !playing_) return;
        }
        time_ = t;
        return;
    }
    Stop();
}

void PlayableDirector::Play() {
    if (playing_) return;
    if (started_) {
        Resume();
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("PlayableDirector on " + name() + ": can't play while disabled or inactive");
        return;
    }
    started_ = true;
    playing_ = true;
    time_ = 0;
    lastNow_ = Now();
    fired_.assign(markers.size(), false);
    ++playCount_;
    // Markers at time 0 fire inside this call, not at the next Update.
    FireMarkers(0);
}

void PlayableDirector::Pause() {
    // Counts the time up to this moment first; if that ends the cutscene, it stays stopped, not
    // paused.
    Advance();
    playing_ = false;
}

void PlayableDirector::Resume() {
    if (!started_ || playing_) return;
    playing_ = true;
    // Leaves the paused time out of the clock.
    lastNow_ = Now();
}

void PlayableDirector::Stop() {
    started_ = false;
    playing_ = false;
    time_ = 0;
}

PlayState PlayableDirector::state() {
    Advance();
    return playing_ ? PlayState::Playing : PlayState::Paused;
}

bool PlayableDirector::stopped() {
    Advance();
    return !started_;
}

double PlayableDirector::time() {
    Advance();
    return time_;
}

void PlayableDirector::SetTime(double seconds) {
    Advance();
    time_ = std::max(seconds, 0.0);
    lastNow_ = Now();
    fired_.resize(markers.size(), false);
    // With markers at 1 and 3, moving to 2 leaves only the second to fire; moving back rearms
    // those passed.
    for (size_t i = 0; i < markers.size(); ++i) fired_[i] = markers[i].time <= time_;
}

void PlayableDirector::OnEnable() {
    if (!playOnAwake) return;
    // Play would only resume a cutscene already started.
    Stop();
    Play();
}

void PlayableDirector::OnDisable() { Stop(); }

void PlayableDirector::Update() { Advance(); }

}  // namespace engine
