#pragma once
#include <sys/types.h>

#include <string>

// What the progress store needs from the operating system beyond POSIX files: replacing
// nothing on a rename, access checks as the effective user, a thread to write on, the launch
// lock, SQLite's lock test, and quitting on a signal. Linux has all of it
// (StorePlatformLinux.cpp); elsewhere (the web build: emscripten, in node or a browser) each
// has a plain stand-in (StorePlatformOther.cpp) that says what it cannot do.
namespace engine::storeplatform {

// Renames without ever replacing an existing name: 0, or an errno value (EEXIST when taken).
int RenameNoReplace(const std::string& from, const std::string& to);

// Whether the effective user may use `path` as `mode` (access's W_OK, X_OK, ...) says.
bool AccessibleAsEffectiveUser(const std::string& path, int mode);

// Whether the store writes on a thread of its own. Without one (a build with no threads) the
// store writes each batch on the thread that hands it over, and calls StoreWritten after.
bool HasWriterThread();
// Told after each write made on the caller's thread; `persisted` when it was a Persist (the
// web page copies the file to the browser's storage then).
void StoreWritten(bool persisted);

enum class Lock { Taken, Held, Failed };
// Takes the launch lock on an open descriptor of the store file without waiting. The lock
// belongs to the descriptor (not the process): a second descriptor of the same file, in this
// process or another, finds it Held. It is apart from SQLite's own byte-range locks and goes
// when the descriptor closes.
Lock TryLaunchLock(int fd);

// Whether this process holds a record lock on the bytes [start, start + length) of the file the
// descriptor is open on: 1 yes, 0 no, -1 this system cannot tell.
int HoldsRecordLock(int fd, off_t start, off_t length);

// While a launch runs (between QuitOnSignals(true) and the matching QuitOnSignals(false);
// calls nest) SIGTERM, SIGINT and SIGHUP only note that the program should quit; the frame loop
// reads QuitSignal() and quits as the player would, so that the store commits, checkpoints
// and syncs before the program ends. The last matching call puts back what was there before.
void QuitOnSignals(bool on);
// The signal that asked to quit since the handlers went in, or 0.
int QuitSignal();
// "SIGTERM" and so on, for the log.
const char* SignalName(int signal);

}  // namespace engine::storeplatform
