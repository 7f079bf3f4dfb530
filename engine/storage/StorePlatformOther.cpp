#include "engine/storage/StorePlatform.h"

#ifndef __linux__

#include <unistd.h>

#include <cerrno>

namespace engine::storeplatform {

int RenameNoReplace(const std::string& from, const std::string& to) {
    // A hard link refuses to replace an existing name, as the rename flag would.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    return unlink(from.c_str()) == 0 ? 0 : errno;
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
