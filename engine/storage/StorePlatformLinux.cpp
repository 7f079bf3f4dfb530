#include "engine/storage/StorePlatform.h"

#ifdef __linux__

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>

namespace engine::storeplatform {

int RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system lacks RENAME_NOREPLACE; a hard link refuses to replace just as well.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    return unlink(from.c_str()) == 0 ? 0 : errno;
}

bool AccessibleAsEffectiveUser(const std::string& path, int mode) {
    return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

bool HasWriterThread() { return true; }
void StoreWritten(bool) {}

Lock TryLaunchLock(int fd) {
    // flock, not fcntl: its lock is the descriptor's, so it holds against this process's own
    // second open too, and it never meets the byte-range locks SQLite takes on the same file.
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return Lock::Taken;
        if (errno == EINTR) continue;
        return errno == EWOULDBLOCK ? Lock::Held : Lock::Failed;
    }
}

int HoldsRecordLock(int fd, off_t start, off_t length) {
    // An open-file-description lock test through this descriptor sees the process's own record
    // locks as a conflict, but only when they are on the same file.
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    // A kernel without these locks (before Linux 3.15) cannot tell.
    if (fcntl(fd, F_OFD_GETLK, &probe) != 0) return errno == EINVAL ? -1 : 0;
    return probe.l_type != F_UNLCK && probe.l_pid == getpid() ? 1 : 0;
}

namespace {
std::atomic<int> quitSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Only notes the signal: nothing else is safe inside a handler.
void NoteQuit(int signal) { quitSignal.store(signal, std::memory_order_relaxed); }

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction previous[3];
int installed = 0;  // main thread only
}  // namespace

void QuitOnSignals(bool on) {
    if (on && installed++ == 0) {
        quitSignal.store(0, std::memory_order_relaxed);
        struct sigaction action {};
        action.sa_handler = NoteQuit;
        sigemptyset(&action.sa_mask);
        // Restarted, so that a read or write in progress is not cut short by the signal.
        action.sa_flags = SA_RESTART;
        for (int i = 0; i < 3; ++i) sigaction(kQuitSignals[i], &action, &previous[i]);
    } else if (!on && installed > 0 && --installed == 0) {
        for (int i = 0; i < 3; ++i) sigaction(kQuitSignals[i], &previous[i], nullptr);
    }
}

int QuitSignal() { return quitSignal.load(std::memory_order_relaxed); }

const char* SignalName(int signal) {
    switch (signal) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

}  // namespace engine::storeplatform

#endif
