#pragma once

namespace pet::build {

// The settings gear in the bottom-right corner of the scene's first root canvas (the banners take
// the other corners) and its panel: "SettingsGear" opens "SettingsPanel", whose "MusicSwitch"
// and "SoundSwitch" turn the music and the sounds on and off and "SettingsClose" shuts it.
// Last in each scene, so that it is drawn over the scene's own screens.
void BuildSettings();

}  // namespace pet::build
