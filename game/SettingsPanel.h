#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Operations.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace pet {

// The settings every phone game has (ours, beyond the original game): a gear in a corner of
// every scene opens a panel with a music and a sound switch. The switches are remembered in the
// settings file beside the progress store (never in the progress store) and given to the sound
// output: off, the music or the sounds play on silently, keeping their timing.
class SettingsPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel;  // shown by OpenSettings
    engine::Ref<engine::Text> MusicLabel;   // "Music: on" / "Music: off"
    engine::Ref<engine::Text> SoundLabel;

    static constexpr const char* kMusicKey = "music";
    static constexpr const char* kSoundKey = "sound";

    void Start() override;
    void OpenSettings();
    void CloseSettings();
    void ToggleMusic();
    void ToggleSound();
    static void Operations(engine::OperationTable<SettingsPanel>& ops);

private:
    void Apply();
};

}  // namespace pet
