#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudio.h"

namespace engine {

// The launch's sound output (a service: Runtime::current().Get<AudioOutput>()). Every event
// is recorded; when a device backend is set it gets them too.
class AudioOutput {
public:
    // Not owned; null removes the device. The backend must outlive its use here.
    void SetBackend(AudioBackend* backend) {
        backend_ = backend;
        if (backend_) backend_->SetSwitches(musicOn_, soundOn_);
    }
    AudioBackend* backend() const { return backend_; }
    RecordingAudio& recording() { return recording_; }

    void Submit(const AudioEvent& event);

    // The player's switches (settings): off, the music's or the other sources keep playing,
    // silently, so every wait on a clip keeps its timing. Passed on to the device.
    void SetSwitches(bool musicOn, bool soundOn);
    bool musicOn() const { return musicOn_; }
    bool soundOn() const { return soundOn_; }
    uint64_t NextSourceId() { return ++lastSourceId_; }

    // The running launch's output.
    static AudioOutput& current();

private:
    RecordingAudio recording_;
    AudioBackend* backend_ = nullptr;
    uint64_t lastSourceId_ = 0;
    bool musicOn_ = true, soundOn_ = true;
};

}  // namespace engine
