#pragma once
#include <string_view>

#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/UrlOpener.h"

namespace engine {

// The application's state for one launch (a service: Runtime::current().Get<ApplicationState>()).
class ApplicationState {
public:
    bool paused = false;
    bool focused = true;
    bool quitRequested = false;
    // Where OpenURL goes; null means the recording stand-in. Not owned.
    UrlOpener* urlOpener = nullptr;
    RecordingUrlOpener recordingOpener;

    UrlOpener& opener() { return urlOpener ? *urlOpener : recordingOpener; }
};

// Game-facing facade over the running launch's application state.
namespace Application {
// Going to the background and back: every live component gets OnApplicationPause. A call
// that does not change the state sends nothing.
void Pause(bool paused);
void Focus(bool focused);
// Background: focus lost, then paused. Foreground: unpaused, then focus regained.
void EnterBackground();
void EnterForeground();
bool isPaused();
bool isFocused();
// Asks the program to end after the current frame; the main loop reads quitRequested().
void Quit();
bool quitRequested();
// Opens a web page in the browser. Anything but a plain http(s) address is refused with an
// error line and opens nothing. Returns whether it was handed on.
bool OpenURL(std::string_view url);
// The opener OpenURL uses from now on in this launch; null restores the recording stand-in.
void SetUrlOpener(UrlOpener* opener);
RecordingUrlOpener& recordingUrlOpener();
}  // namespace Application

}  // namespace engine
