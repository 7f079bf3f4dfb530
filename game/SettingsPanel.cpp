/*
 * Keeps two stored on/off switches, the audio output and two labels in step. Start and both
 * toggles end in Apply, which reads the settings again, so the stored values decide and the
 * component holds no copy of them. Opening and closing change only whether the panel is shown.
 */
#include "game/SettingsPanel.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/SettingsFile.h"
#include "engine/ui/Text.h"

namespace pet {

namespace {
engine::SettingsFile& Settings() { return engine::Runtime::current().Get<engine::SettingsFile>(); }
}  // namespace

void SettingsPanel::Start() { Apply(); }

void SettingsPanel::Apply() {
    bool music = Settings().GetBool(kMusicKey, true), sound = Settings().GetBool(kSoundKey, true);
    engine::AudioOutput::current().SetSwitches(music, sound);
    if (MusicLabel) MusicLabel->text = music ? "Music: on" : "Music: off";
    if (SoundLabel) SoundLabel->text = sound ? "Sound: on" : "Sound: off";
}

void SettingsPanel::OpenSettings() {
    if (Panel) Panel->SetActive(true);
}

void SettingsPanel::CloseSettings() {
    if (Panel) Panel->SetActive(false);
}

void SettingsPanel::ToggleMusic() {
    // A key never stored reads as true, so the first toggle stores false. This default must match
    // the one in Apply, or that first toggle would seem to do nothing.
    Settings().SetBool(kMusicKey, !Settings().GetBool(kMusicKey, true));
    Apply();
}

void SettingsPanel::ToggleSound() {
    Settings().SetBool(kSoundKey, !Settings().GetBool(kSoundKey, true));
    Apply();
}

void SettingsPanel::Operations(engine::OperationTable<SettingsPanel>& ops) {
    ops.Add("OpenSettings", &SettingsPanel::OpenSettings);
    ops.Add("CloseSettings", &SettingsPanel::CloseSettings);
    ops.Add("ToggleMusic", &SettingsPanel::ToggleMusic);
    ops.Add("ToggleSound", &SettingsPanel::ToggleSound);
}

}  // namespace pet
