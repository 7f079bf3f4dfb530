#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips on its object. Playback follows real time (the time scale does not slow it, as
// in mainstream engines); the headless runner's real time is simulated, so it is deterministic.
//
// playOnAwake: the main clip starts each time the source becomes enabled on an active object
// (first wake included) unless it is already playing. That is what mainstream engines do, and
// what lets a scene switch a looping sound on and off by enabling its source. Becoming disabled
// or inactive stops everything the source plays.
class AudioSource : public Component {
public:
    AudioClip clip;            // the main clip, for Play()
    float volume = 1;          // 0..1 (clamped when playing)
    bool loop = false;         // read by Play(): the main clip repeats until stopped
    bool playOnAwake = true;
    bool mute = false;         // still plays (and isPlaying), silently
    bool music = false;        // belongs to the music, which the player's music switch silences

    // Starts the main clip from the beginning, replacing a main clip that plays. Without a
    // clip, or on a disabled or inactive source, it is a warning line and nothing plays.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();     // holds the main clip where it is (one-shots play on)
    void UnPause();
    // Plays a clip once, overlapping whatever else plays, at volume × volumeScale. A missing
    // clip is an error line; a disabled or inactive source a warning line.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);

    // True while the main clip plays (not paused) or any one-shot has not reached its end.
    bool isPlaying() const;
    // Seconds into the main clip (within the current repeat when looping); 0 when stopped.
    float time() const;
    int playingOneShots() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Emit(AudioEventKind kind, const AudioClip& c, float vol, bool looping);
    static double Now();
    uint64_t id();

    AudioClip playing_;
    bool mainOn_ = false;
    bool paused_ = false;
    bool playingLoop_ = false;
    double mainStart_ = 0;     // real time the clip started, shifted by time spent paused
    double pausedAt_ = 0;
    std::vector<double> oneShotEnds_;
    uint64_t id_ = 0;
};

}  // namespace engine
