#include "scenes/Scenes.h"

#include "engine/core/Runtime.h"

namespace pet {

void RegisterScenes(engine::Runtime& runtime) { (void)runtime; }

}  // namespace pet
