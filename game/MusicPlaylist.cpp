#include "game/MusicPlaylist.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace pet {

void MusicPlaylist::Start() {
    audioSource = gameObject()->AddComponent<engine::AudioSource>();
    audioSource->loop = false;
    audioSource->music = true;  // the player's music switch covers the playlists
    audioSource->playOnAwake = false;
    if (musicTracks.empty()) return;
    if (currentTrackIndex < 0 || currentTrackIndex >= static_cast<int>(musicTracks.size())) {
        engine::Log::Error("MusicPlaylist on " + name() + ": currentTrackIndex " + std::to_string(currentTrackIndex) +
                           " is not a track index; starting from 0");
        currentTrackIndex = 0;
    }
    StartSequence(PlayPlaylist());
}

engine::Sequence MusicPlaylist::PlayPlaylist() {
    for (;;) {
        // The scene may have shortened the list since the last clip.
        if (musicTracks.empty()) co_return;
        if (currentTrackIndex >= static_cast<int>(musicTracks.size())) currentTrackIndex = 0;
        const engine::AudioClip clip = musicTracks[static_cast<size_t>(currentTrackIndex)];
        if (audioSource) {
            audioSource->clip = clip;
            audioSource->Play();
        }
        co_await engine::WaitForSeconds(clip.length());
        co_await engine::WaitForSeconds(playDuration);  // read after the clip: the scene may retune it
        currentTrackIndex = (currentTrackIndex + 1) % static_cast<int>(musicTracks.size());
    }
}

}  // namespace pet
