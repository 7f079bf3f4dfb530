#pragma once
#include <cstdint>
#include <string>

namespace engine {

enum class AudioEventKind { Play, Stop, Pause, UnPause, OneShot };

// One thing an audio source asked the sound output to do.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    uint64_t sourceId = 0;     // the same for every event of one AudioSource
    std::string source;        // name of the source's object
    std::string clip;          // "" for Stop, Pause and UnPause
    float length = 0;          // the clip's length, seconds
    float volume = 1;          // the source's volume, times the one-shot's scale
    bool loop = false;
    bool mute = false;
    bool music = false;        // the source belongs to the music (the music switch), else sounds
    double time = 0;           // game time when asked
    double realTime = 0;       // real time when asked (the clock audio plays by)
};

const char* AudioEventKindName(AudioEventKind kind);  // "Play", "Stop", ...

// Where audio events go: the recording stand-in, or a device in the windowed player.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Submit(const AudioEvent& event) = 0;
    // The player's music and sound switches: what they silence keeps playing unheard.
    virtual void SetSwitches(bool /*musicOn*/, bool /*soundOn*/) {}
};

}  // namespace engine
