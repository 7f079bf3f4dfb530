#pragma once

namespace engine {
class Runtime;
}

namespace pet {

// Registers the game's scenes with the runtime, in build order.
void RegisterScenes(engine::Runtime& runtime);

}  // namespace pet
