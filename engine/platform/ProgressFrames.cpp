#include "engine/platform/ProgressFrames.h"

#include "engine/storage/Prefs.h"

namespace engine {

void ProgressFrames::FrameDone() { Prefs::store()->Commit(); }

void ProgressFrames::SceneLoaded(int) { Prefs::store()->Persist(); }

void ProgressFrames::ApplicationPaused(bool paused) {
    if (paused) Prefs::store()->Persist();
}

}  // namespace engine
