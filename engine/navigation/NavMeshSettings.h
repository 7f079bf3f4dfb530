#pragma once
#include "engine/core/Component.h"
#include "engine/navigation/NavMeshBuildSettings.h"

namespace engine {

// The scene's bake settings. The scene-load bake uses the first active one; without one it
// uses NavigationWorld::settings.
class NavMeshSettings : public Component {
public:
    NavMeshBuildSettings build;
};

}  // namespace engine
