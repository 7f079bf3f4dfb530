#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace pet {

// Plays its clips in order, each followed by playDuration seconds of silence, forever. It
// starts at its first enabling; disabling it later stops neither the cycle nor the clip.
class MusicPlaylist : public engine::Component {
public:
    std::vector<engine::AudioClip> musicTracks;
    float playDuration = 10;                        // silence after each clip, seconds
    engine::Ref<engine::AudioSource> audioSource;  // added to this object before the first frame
    int currentTrackIndex = 0;                      // the clip playing or last played

    void Start() override;

private:
    engine::Sequence PlayPlaylist();
};

}  // namespace pet
