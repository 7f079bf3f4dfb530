#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The game's persistent progress: signed 32-bit integers by exact, case-sensitive key.
// An absent key reads 0. Keys are never deleted. Game code never flushes: a write is seen by
// every later read at once, and the engine saves the frame's writes together (ProgressFrames):
// Commit at the end of every frame, Persist when the game goes to the background or loads a
// scene, and closing the store at quit.
class ProgressStore {
public:
    ProgressStore() = default;
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;
    virtual ~ProgressStore();

    virtual int GetInt(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    // Every key that reads other than 0, with its value, sorted by key (for digests and tools;
    // a key holding 0 and an absent key are the same).
    virtual std::vector<std::pair<std::string, int>> Values() const = 0;

    // Saves every write made since the last commit as one transaction. A backend on disk has
    // them safe from a killed process once this returns (not yet from a power cut). False when
    // some could not be saved; they are kept and tried again at the next commit.
    virtual bool Commit() { return true; }
    // Commits, then has everything committed reach permanent storage without waiting for it
    // (a power cut after that loses nothing). Closing the store does the same and waits.
    virtual void Persist() { Commit(); }
    // Commits, waits until everything reached the file, checkpoints and syncs; true when every
    // write of the launch is saved. The store still reads afterwards but saves nothing more.
    // Destroying a store closes it.
    virtual bool Close() { return Commit(); }
    // False while the launch's writes are not reaching permanent storage (a file that cannot be
    // written, a store whose file has gone from its folder), so that the player can be told.
    virtual bool saving() const { return true; }
};

// $XDG_DATA_HOME/pawhouse/progress.db when XDG_DATA_HOME is an absolute path, else
// $HOME/.local/share/pawhouse/progress.db; empty when no home folder can be found.
std::string DefaultProgressStorePath();

// Empty when the path (and the names SQLite keeps beside it) may be used as a store: each is a
// regular file or holds nothing. Else why not, for an error line: a folder, FIFO, device,
// socket or symbolic link is never opened, moved or deleted. Looks without opening anything.
std::string ProgressStorePathProblem(const std::string& path);

// Deletes the store file and its -wal, -shm and -journal companions (for a fresh start in
// tests); deletes nothing and returns false with *error set when any of them is not a regular
// file or cannot be deleted.
bool DeleteProgressStoreFiles(const std::string& path, std::string* error);

// Opens the progress file at the path (empty: the default path) and never fails. A file that
// cannot be used as it is gets an error line and is kept aside as "<path>.corrupt-N" (with its
// -wal, -shm and -journal companions) before an empty store starts in its place; when no file
// can be used at all (or the path is not a regular file), the store lives in memory for this
// run, again with an error line, and nothing at the path is touched.
std::unique_ptr<ProgressStore> OpenProgressStore(const std::string& pathOrEmpty);

// What a launch got when it opened its store.
enum class StoreOutcome {
    OnFile,    // the file (read-only ones included: their writes fail, and say so, at commit)
    InUse,     // another launch holds the file: in memory, the file untouched
    Unusable,  // no file can be used (the path, the folder, a file that cannot be opened or moved
               // aside): in memory
};
struct OpenedStore {
    std::unique_ptr<ProgressStore> store;  // never null
    StoreOutcome outcome = StoreOutcome::OnFile;
    std::string problem;  // why not on a file, for the player
};
// SQLite's integrity check of the store file, read-only, under the launch lock: empty when it
// passes, else what it found; or, with *inUse set and nothing checked, that another launch
// (or program) holds the file.
std::string ProgressStoreIntegrityProblem(const std::string& path, bool* inUse);

// As OpenProgressStore, telling a launch whether its progress will be kept.
OpenedStore OpenStoreForLaunch(const std::string& pathOrEmpty);

}  // namespace engine
