#pragma once
#include "engine/core/Runtime.h"

namespace engine {

// Saves the progress at the moments that matter, through the store Prefs routes to: the
// frame's writes as one commit once the frame is over (a scene load included), and a sync to
// permanent storage when the game goes to the background or a scene has loaded. Quitting
// closes the store, which syncs before it returns. Installed by whoever opens the store.
//
// While it is installed SIGTERM, SIGINT and SIGHUP end the launch as a quit would: the frame
// that sees the signal is the last, and the store closes as at any quit.
class ProgressFrames final : public Subsystem {
public:
    ProgressFrames();
    ~ProgressFrames() override;
    ProgressFrames(const ProgressFrames&) = delete;
    ProgressFrames& operator=(const ProgressFrames&) = delete;
    ServiceOrder order() const override { return ServiceOrder::Progress; }
    void FrameDone() override;
    void SceneLoaded(int sceneHandle) override;
    void ApplicationPaused(bool paused) override;
};

}  // namespace engine
