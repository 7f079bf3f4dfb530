#include "engine/storage/StorePlatform.h"

#ifndef __linux__

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::storeplatform {

int RenameNoReplace(const std::string& from, const std::string& to) {
    // The web build's file systems have neither a no-replace rename nor hard links, and the page
    // (or the runner under node) is the only process that touches its files: looking first
    // cannot race anyone.
    struct stat taken {};
    if (lstat(to.c_str(), &taken) == 0) return EEXIST;
    if (errno != ENOENT) return errno;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The browser's and node's file systems know one user, and faccessat takes no flags there.
bool AccessibleAsEffectiveUser(const std::string& path, int mode) { return access(path.c_str(), mode) == 0; }

// The web build has no threads: the store writes on the frame's thread. Its file is in memory
// there, so that costs the frame little.
bool HasWriterThread() { return false; }

void StoreWritten([[maybe_unused]] bool persisted) {
#ifdef __EMSCRIPTEN__
    // The page hears of each write (Module.pawStoreWritten) and copies the file to IndexedDB.
    EM_ASM({ if (Module["pawStoreWritten"]) Module["pawStoreWritten"]($0); }, persisted ? 1 : 0);
#endif
}

// One page holds one game: nothing else can open its files.
Lock TryLaunchLock(int) { return Lock::Taken; }

int HoldsRecordLock(int, off_t, off_t) { return -1; }

// No signals reach a program here; it quits through its page.
void QuitOnSignals(bool) {}
int QuitSignal() { return 0; }
const char* SignalName(int) { return "a signal"; }

}  // namespace engine::storeplatform

#endif
