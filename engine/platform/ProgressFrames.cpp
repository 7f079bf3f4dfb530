/*
 * Drives the preference store from the runtime's frame, scene and pause callbacks, and turns a
 * noted signal into an ordinary quit request.
 */
#include "engine/platform/ProgressFrames.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StorePlatform.h"

namespace engine {

ProgressFrames::ProgressFrames() { storeplatform::QuitOnSignals(true); }

ProgressFrames::~ProgressFrames() { storeplatform::QuitOnSignals(false); }

void ProgressFrames::FrameDone() {
    // Committed before the signal check, so the last frame's writes are included.
    Prefs::store()->Commit();
    // The handler only noted the signal; the quit itself happens here, between frames.
    if (int signal = storeplatform::QuitSignal(); signal != 0 && !Application::quitRequested()) {
        // Reached once per quit, since the request made below stops later frames from logging
        // again.
        Log::Info(std::string(storeplatform::SignalName(signal)) + " received: quitting");
        Application::Quit();
    }
}

void ProgressFrames::SceneLoaded(int) { Prefs::store()->Persist(); }

void ProgressFrames::ApplicationPaused(bool paused) {
    if (paused) Prefs::store()->Persist();
}

}  // namespace engine
