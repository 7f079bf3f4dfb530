#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"

namespace engine::Application {

namespace {
ApplicationState& State() { return Runtime::current().Get<ApplicationState>(); }

// The refused address goes into the log line, so bytes that would break the line, and every
// byte outside ASCII (it may be invalid UTF-8 or a character that reorders the line), are escaped.
std::string Printable(std::string_view url) {
    constexpr size_t kShown = 200;
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < url.size() && i < kShown; ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c >= 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (url.size() > kShown) out += "...";
    return out;
}
}  // namespace

void Pause(bool paused) {
    auto& s = State();
    if (s.paused == paused) return;
    s.paused = paused;
    Runtime::current().SendApplicationPause(paused);
}

void Focus(bool focused) {
    auto& s = State();
    if (s.focused == focused) return;
    s.focused = focused;
    Runtime::current().SendApplicationFocus(focused);
}

void EnterBackground() {
    Focus(false);
    Pause(true);
}

void EnterForeground() {
    Pause(false);
    Focus(true);
}

bool isPaused() { return State().paused; }
bool isFocused() { return State().focused; }
void Quit() { State().quitRequested = true; }
bool quitRequested() { return State().quitRequested; }

bool OpenURL(std::string_view url) {
    std::string reason;
    if (!IsOpenableUrl(url, &reason)) {
        Log::Error("OpenURL refused \"" + Printable(url) + "\": " + reason);
        return false;
    }
    return State().opener().Open(url);
}

void SetUrlOpener(UrlOpener* opener) { State().urlOpener = opener; }
RecordingUrlOpener& recordingUrlOpener() { return State().recordingOpener; }

}  // namespace engine::Application
