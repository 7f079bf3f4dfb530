/*
 * Tracks what a source plays by timestamps on the unscaled clock: no device reports back, so
 * whether a clip has ended is worked out from its start time and length at each query. The
 * playback calls announce what they did through Emit, which sends an event to the current
 * AudioOutput. The main clip has a single slot with its own pause state, while one-shots are just
 * a list of end times.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
// NaN is caught first because std::clamp would pass it through.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

double AudioSource::Now() { return Runtime::current().time().unscaledTime; }

uint64_t AudioSource::id() {
    // Zero means not yet assigned; NextSourceId increments before returning, so the first id is 1.
    if (id_ == 0) id_ = AudioOutput::current().NextSourceId();
    return id_;
}

void AudioSource::Emit(AudioEventKind kind, const AudioClip& c, float vol, bool looping) {
    auto& rt = Runtime::current();
    AudioEvent e;
    e.kind = kind;
    e.sourceId = id();
    e.source = gameObject()->name();
    e.clip = c.name();
    e.length = c.length();
    e.volume = vol;
    e.loop = looping;
    e.mute = mute;
    e.music = music;
    e.time = rt.time().time;
    e.realTime = rt.time().unscaledTime;
    AudioOutput::current().Submit(e);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on " + name() + ": can't play a disabled audio source");
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource on " + name() + ": Play without a clip");
        return;
    }
    // The clip and loop flag are copied, so changing either field later leaves the current
    // playback alone.
    playing_ = clip;
    mainOn_ = true;
    paused_ = false;
    playingLoop_ = loop;
    mainStart_ = Now();
    Emit(AudioEventKind::Play, playing_, Clamp01(volume), playingLoop_);
}

void AudioSource::Stop() {
    // Worked out before the state is cleared. isPlaying ignores a paused main clip, so that case
    // is added.
    bool sounding = isPlaying() || (mainOn_ && paused_);
    mainOn_ = false;
    paused_ = false;
    playing_ = {};
    oneShotEnds_.clear();
    if (sounding) Emit(AudioEventKind::Stop, {}, 0, false);
}

void AudioSource::Pause() {
    if (!mainOn_ || paused_) return;
    double now = Now();
    if (!playingLoop_ && now - mainStart_ >= playing_.length()) return;  // already over
    paused_ = true;
    pausedAt_ = now;
    Emit(AudioEventKind::Pause, {}, 0, false);
}

// Started at 2, paused at 5 and resumed at 9, the start becomes 6 and time() still gives 3.
void AudioSource::UnPause() {
    if (!paused_) return;
    // Shifting the start by the pause keeps time() where Pause left it.
    mainStart_ += Now() - pausedAt_;
    paused_ = false;
    Emit(AudioEventKind::UnPause, {}, 0, false);
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
    if (!shot) {
        Log::Error("AudioSource on " + name() + ": PlayOneShot was called without a clip");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource on " + name() + ": can't play a disabled audio source");
        return;
    }
    double now = Now();
    // Dropping finished entries here keeps the list from growing with every shot.
    std::erase_if(oneShotEnds_, [now](double end) { return end <= now; });
    oneShotEnds_.push_back(now + shot.length());
    Emit(AudioEventKind::OneShot, shot, Clamp01(volume * volumeScale), false);
}

bool AudioSource::isPlaying() const {
    double now = Now();
    bool main = mainOn_ && !paused_ && (playingLoop_ || now - mainStart_ < playing_.length());
    return main || playingOneShots() > 0;
}

int AudioSource::playingOneShots() const {
    double now = Now();
    return static_cast<int>(std::count_if(oneShotEnds_.begin(), oneShotEnds_.end(),
                                          [now](double end) { return end > now; }));
}

float AudioSource::time() const {
    if (!mainOn_) return 0;
    double elapsed = (paused_ ? pausedAt_ : Now()) - mainStart_;
    double length = playing_.length();
    if (length <= 0) return 0;
    // A 4-second loop that began 10 seconds ago gives 2.
    if (playingLoop_) return static_cast<float>(std::fmod(elapsed, length));
    return elapsed < length ? static_cast<float>(elapsed) : 0.0f;
}

void AudioSource::OnEnable() {
    // Only the main clip is tested, so a sounding one-shot does not hold back playOnAwake.
    bool mainPlaying = mainOn_ && !paused_ && (playingLoop_ || Now() - mainStart_ < playing_.length());
    if (playOnAwake && clip && !mainPlaying) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
