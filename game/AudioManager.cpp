#include "game/AudioManager.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace pet {

void AudioManager::Operations(engine::OperationTable<AudioManager>& ops) { ops.Add("Play", &AudioManager::Play); }

void AudioManager::Awake() {
    if (Instance.get()) {
        // The first sound player stays; this copy never gets a source and never plays.
        engine::Destroy(gameObject());
        return;
    }
    Instance = engine::Ref<AudioManager>(this);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    audioSource = gameObject()->AddComponent<engine::AudioSource>();
    audioSource->playOnAwake = false;
    // A later entry with the same name replaces an earlier one.
    for (const Sound& s : sounds) soundDict[s.name] = s;
}

void AudioManager::Play(std::string soundName) {
    auto it = soundDict.find(soundName);
    if (it == soundDict.end()) {
        engine::Log::Warning("Sound " + soundName + " not found!");
        return;
    }
    if (audioSource) audioSource->PlayOneShot(it->second.clip, it->second.volume);
}

}  // namespace pet
