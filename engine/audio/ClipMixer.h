#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Mixes clips' samples (mono floats) as the audio sources ask: a source's Play replaces its
// own clip, one-shots overlap whatever plays, loops start over at their end, Stop ends the
// source's clip and one-shots, Pause and UnPause hold and release its clip. Muted sources, and
// the music or the other sounds while their switch is off, play on silently, keeping their
// place. Not thread-safe: the device wrapper locks around Submit, SetSwitches and Mix.
class ClipMixer {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    void Submit(const AudioEvent& event, Samples samples);
    void SetSwitches(bool musicOn, bool soundOn) {
        musicOn_ = musicOn;
        soundOn_ = soundOn;
    }
    // Overwrites `frames` samples, clamped to -1..1, and moves every unpaused voice on.
    void Mix(float* out, int frames);
    int voiceCount() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        uint64_t source;
        bool main;  // the source's Play clip, as opposed to a one-shot
        Samples samples;
        float volume;
        bool mute;
        bool music;
        bool loop;
        bool paused;
        size_t position;
    };
    std::vector<Voice> voices_;
    bool musicOn_ = true, soundOn_ = true;
};

}  // namespace engine
