#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The game's persistent progress: signed 32-bit integers by exact, case-sensitive key.
// An absent key reads 0. Keys are never deleted, and there is no flush: a backend that keeps
// its values on disk saves each write as it is made.
class ProgressStore {
public:
    ProgressStore() = default;
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;
    virtual ~ProgressStore();

    virtual int GetInt(std::string_view key) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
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

}  // namespace engine
