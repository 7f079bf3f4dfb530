/*
 * Fans each audio event out to an in-memory recording and, when one is set, a device backend, and
 * answers queries over the recording by kind and clip name.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/core/Runtime.h"

namespace engine {

const char* AudioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play: return "Play";
        case AudioEventKind::Stop: return "Stop";
        case AudioEventKind::Pause: return "Pause";
        case AudioEventKind::UnPause: return "UnPause";
        case AudioEventKind::OneShot: return "OneShot";
    }
    return "?";
}

void AudioOutput::Submit(const AudioEvent& event) {
    recording_.Submit(event);
    if (backend_) backend_->Submit(event);
}

void AudioOutput::SetSwitches(bool musicOn, bool soundOn) {
    // Kept even without a backend, because SetBackend hands the stored switches to a device
    // attached later.
    musicOn_ = musicOn;
    soundOn_ = soundOn;
    if (backend_) backend_->SetSwitches(musicOn, soundOn);
}

AudioOutput& AudioOutput::current() { return Runtime::current().Get<AudioOutput>(); }

std::vector<AudioEvent> RecordingAudio::Of(AudioEventKind kind, std::string_view clip) const {
    std::vector<AudioEvent> out;
    for (auto& e : events_)
        if (e.kind == kind && (clip.empty() || e.clip == clip)) out.push_back(e);
    return out;
}

// Counts by building Of's filtered copy, so both share one matching rule.
int RecordingAudio::Count(AudioEventKind kind, std::string_view clip) const {
    return static_cast<int>(Of(kind, clip).size());
}

}  // namespace engine
