#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Clips carry only a name and a length, so each one sounds as a short beep of its own pitch
// followed by silence for the rest of its length; a looping clip beeps once per repeat. The
// voices follow the sources' Play, Stop, Pause, UnPause and one-shot events. Mono floats.
// Not thread-safe: the device wrapper locks around Submit and Mix.
class ToneMixer {
public:
    static constexpr float kBeepSeconds = 0.12f;
    static constexpr float kLevel = 0.2f;  // a full-volume beep's peak

    explicit ToneMixer(int sampleRate);

    void Submit(const AudioEvent& event);
    // Overwrites `frames` samples, clamped to -1..1, and moves every unpaused voice on.
    void Mix(float* out, int frames);

    int voiceCount() const { return static_cast<int>(voices_.size()); }
    int sampleRate() const { return sampleRate_; }
    // The beep's pitch for a clip name: the same name always gives the same pitch, 220-880 Hz.
    static float PitchFor(std::string_view clipName);

private:
    struct Voice {
        uint64_t source;
        bool main;       // the source's Play clip, as opposed to a one-shot
        float pitch;
        float volume;
        bool mute;
        bool loop;
        bool paused;
        int64_t length;  // samples in one repeat
        int64_t position;
    };
    float SampleAt(const Voice& v) const;

    int sampleRate_;
    std::vector<Voice> voices_;
};

}  // namespace engine
