#pragma once
#include "engine/core/Runtime.h"

namespace engine {

// Saves the progress at the moments that matter, through the store Prefs routes to: the
// frame's writes as one commit once the frame is over (a scene load included), and a sync to
// permanent storage when the game goes to the background or a scene has loaded. Quitting
// closes the store, which syncs before it returns. Installed by whoever opens the store.
class ProgressFrames final : public Subsystem {
public:
    ServiceOrder order() const override { return ServiceOrder::Progress; }
    void FrameDone() override;
    void SceneLoaded(int sceneHandle) override;
    void ApplicationPaused(bool paused) override;
};

}  // namespace engine
