#pragma once

namespace engine {
class SoundBank;
}

namespace pet {

// The game's sounds, made by the project's own synthesis: one recipe per clip name of the
// scenes (and families by word for clips to come: "water", "slice", ...).
void AddSounds(engine::SoundBank& bank);

}  // namespace pet
