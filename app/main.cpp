#include <cstdio>

#include "engine/core/Runtime.h"
#include "scenes/Scenes.h"

int main() {
    engine::Runtime runtime;
    pet::RegisterScenes(runtime);
    std::puts("pawhouse: no scenes yet");
    return 0;
}
