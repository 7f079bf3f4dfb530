#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/LaunchStatic.h"

namespace pet {

// Plays short sounds by name for every scene. The first one created stays for the whole run;
// copies in later scenes (and reloads of "Pet") destroy their own object at creation.
class AudioManager : public engine::Component {
public:
    struct Sound {
        std::string name;  // exact, case-sensitive
        engine::AudioClip clip;
        float volume = 1;
    };

    static inline engine::LaunchStatic<engine::Ref<AudioManager>> Instance{};

    std::vector<Sound> sounds;                        // set in the scene
    std::unordered_map<std::string, Sound> soundDict;  // built from sounds at creation
    engine::Ref<engine::AudioSource> audioSource;     // added at creation; every sound plays on it

    void Awake() override;
    // Once, overlapping whatever plays. An unknown name is a warning line and plays nothing.
    void Play(std::string soundName);

    static void Operations(engine::OperationTable<AudioManager>& ops);
};

}  // namespace pet
