#include "engine/platform/SystemUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"

extern char** environ;

namespace engine {

SystemUrlOpener::~SystemUrlOpener() { Reap(); }

void SystemUrlOpener::Reap() {
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                    children_.end());
}

bool SystemUrlOpener::Open(std::string_view url) {
    Reap();
    std::string reason;
    if (!IsOpenableUrl(url, &reason)) {
        Log::Error("OpenURL refused an address: " + reason);
        return false;
    }
    std::string address(url);
#ifdef __EMSCRIPTEN__
    // The browser opens it in a new tab, apart from the game's page.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, address.c_str());
    ++spawnCount_;
    return true;
#endif
    // argv is char* const[] by the POSIX signature; posix_spawnp does not write through it.
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::Error("OpenURL couldn't start " + program + ": " + std::strerror(err));
        return false;
    }
    children_.push_back(pid);
    ++spawnCount_;
    return true;
}

}  // namespace engine
