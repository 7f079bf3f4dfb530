#pragma once
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/storage/IntMap.h"
#include "engine/storage/ProgressStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The progress store kept in an SQLite file. Every key is loaded at open, so reads never touch
// the disk. Writes change the copy in memory and are saved by Commit, all of them in one
// transaction into the write-ahead log, without a sync: a killed process loses nothing
// committed. Persist has a background thread sync the log, after which a power cut loses
// nothing either; closing the store checkpoints and syncs before it returns. A writable file
// stays locked by this store for its whole life.
class SqliteProgressStore final : public ProgressStore {
public:
    enum class OpenError {
        None,
        Unavailable,  // nothing wrong with the file itself: no folder, in use, out of memory,
                      // not a regular file, an I/O error
        BadFile,      // the file exists but is not a sound progress store
        Strays,       // no store (or an empty file), but SQLite's files of another lie beside it
    };
    struct OpenResult {
        std::unique_ptr<SqliteProgressStore> store;  // null on failure
        OpenError error = OpenError::None;
        std::string problem;  // what went wrong, for the error line
    };

    // Opens the file, creating it and its folders when missing, checks it and loads every key.
    // Only a regular file is opened. On failure nothing has been written to the file;
    // repairing is the caller's choice. A store in a place this process may not write (a
    // read-only file or folder) is read from a private copy, so that SQLite needs to create
    // nothing beside it and still reads a leftover log; its changes stay in memory.
    static OpenResult Open(const std::string& path);

    ~SqliteProgressStore() override;

    int GetInt(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    // A failed commit is logged (once per key and value) and rolled back; its writes stay in
    // memory and are tried again at the next commit and once more when the store closes.
    bool Commit() override;
    void Persist() override;

    const std::string& path() const { return path_; }
    // Writes not yet committed (or whose commit failed).
    std::size_t pendingWrites() const { return pendingCount_; }
    // Waits until every Persist so far has reached the disk (tests and benchmarks); returns
    // the number of background syncs done.
    std::uint64_t WaitForPersist();

private:
    struct Failure {
        OpenError error;
        std::string problem;
    };

    SqliteProgressStore(std::string path, sqlite3* db);

    static OpenResult OpenCopy(const std::string& path, int fd, std::int64_t size);
    std::optional<Failure> Start();
    std::optional<Failure> CheckSqliteHoldsOurFile();
    bool SqliteLocksOurFile() const;
    std::optional<Failure> CheckAndLoad(bool* empty, std::vector<std::string>* badRows);
    std::optional<Failure> CreateSchema();
    void ChooseJournal();
    Failure FromCode(int rc) const;
    int Exec(const char* sql);
    int Step(sqlite3_stmt* statement);
    bool Save(std::string_view key, int value);
    void ReportFailure(const std::string& why);
    void SyncLoop();
    void StopSyncing();

    std::string path_;
    sqlite3* db_ = nullptr;  // null for a store read from a copy: nothing can be saved
    // The file as vetted before SQLite opened it, kept open until SQLite has closed it: closing
    // any descriptor of a file drops the process's locks on it, SQLite's included.
    int vettedFd_ = -1;
    bool copy_ = false;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    IntMap values_;
    // Keys whose latest value is not committed, in the order first written; kept small and
    // reused, so a frame's writes allocate nothing once the keys have been seen.
    std::vector<std::string> pending_;
    std::size_t pendingCount_ = 0;
    bool wal_ = false;
    // Key and value of each failed write already logged, so a disk that keeps failing logs each
    // value once and not every frame.
    std::vector<std::pair<std::string, int>> reported_;

    // The background sync: the main thread asks, the thread fsyncs the log and the folder.
    std::thread syncer_;
    std::mutex syncMutex_;
    std::condition_variable syncWake_, syncDone_;
    std::uint64_t syncsAsked_ = 0, syncsDone_ = 0;
    bool stopSyncing_ = false;
    std::string syncError_;  // from the thread, logged by the main thread
    int walFd_ = -1, folderFd_ = -1;
};

}  // namespace engine
