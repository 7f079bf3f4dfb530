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
#include "engine/storage/StoreFiles.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The progress store kept in an SQLite file. Every key is loaded at open, so reads never touch
// the disk. Writes change the copy in memory; Commit hands them, as one batch, to the store's
// own thread, which writes each batch as one transaction into the write-ahead log without a
// sync: from then on a killed process loses none of it. Persist has that thread also sync the
// log, after which a power cut loses nothing either; closing the store drains the batches,
// checkpoints and syncs before it returns. The file stays locked by this store for its whole
// life: the launch lock (storefiles::TakeLaunchLock) keeps every other launch out, SQLite's
// exclusive lock every other program.
class SqliteProgressStore final : public ProgressStore {
public:
    enum class OpenError {
        None,
        Unavailable,  // nothing wrong with the file itself: no folder, out of memory, not a
                      // regular file, an I/O error
        InUse,        // another launch (or another program) holds the store
        BadFile,      // the file exists but is not a sound progress store
        Strays,       // no store (or an empty file), but SQLite's files of another lie beside it
    };
    struct OpenResult {
        OpenResult(std::unique_ptr<SqliteProgressStore> opened, OpenError why, std::string text,
                   storefiles::HeldFile lock = {})
            : store(std::move(opened)), error(why), problem(std::move(text)), held(std::move(lock)) {}
        std::unique_ptr<SqliteProgressStore> store;  // null on failure
        OpenError error = OpenError::None;
        std::string problem;  // what went wrong, for the error line
        // For BadFile and Strays: the file, still holding the launch lock, so that it can be
        // kept aside before any other launch takes it.
        storefiles::HeldFile held;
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
    std::vector<std::pair<std::string, int>> Values() const override { return values_.NonZero(); }
    // Hands the writes since the last commit to the store's thread and returns at once. A
    // failed transaction is rolled back and logged (at a later Commit, once per key and value);
    // its writes are tried again with the next batch and once more when the store closes.
    // False once a batch has failed, until one succeeds again.
    bool Commit() override;
    void Persist() override;
    bool Close() override;
    bool saving() const override { return upsert_ && !failing_ && !closed_; }

    const std::string& path() const { return path_; }
    // Writes not yet handed to the store's thread.
    std::size_t pendingWrites() const { return pendingCount_; }
    // Batches handed over, and how many of them are committed (a batch is acknowledged once its
    // transaction has returned; a batch handed while the thread was busy joins the next one).
    std::uint64_t batchesHanded();
    std::uint64_t batchesCommitted();
    // Waits until the thread has dealt with every batch; true when all of them are committed.
    bool WaitForCommit();
    // Waits until every Persist so far has been carried out; returns how many have.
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
    std::optional<Failure> CheckSchema();
    bool StillAtItsPath() const;
    std::optional<Failure> CreateSchema();
    void ChooseJournal();
    Failure FromCode(int rc) const;
    int Exec(const char* sql);
    struct Entry {
        std::string key;
        int value = 0;
    };
    int Step(sqlite3_stmt* statement);
    bool Save(std::string_view key, int value);
    bool WriteBatch(const std::vector<Entry>& batch, std::size_t count, std::string* why);
    void SyncLog(std::string* error);
    void Report(const std::string& key, int value, const std::string& why);
    void TakeThreadNews();
    void WriterLoop();
    void StartWriter();  // under mutex_
    void WriteOnCallersThread(bool persisted);
    void StopWriter();

    std::string path_;
    std::string resolved_;  // the path with its folder resolved, as SQLite opened it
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
    // Main thread. Keys written since the last commit, in the order first written; the slots are
    // reused, so a frame's writes allocate nothing once the keys have been seen.
    std::vector<std::string> pending_;
    std::size_t pendingCount_ = 0;
    bool wal_ = false;
    bool failing_ = false;
    bool closed_ = false;
    // Key and value of each failed write already logged, so a disk that keeps failing logs each
    // value once and not every frame.
    std::vector<std::pair<std::string, int>> reported_;

    // Shared with the store's thread, under mutex_.
    std::thread writer_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<Entry> queued_;  // handed over, not yet taken; one entry per key
    std::size_t queuedCount_ = 0;
    std::uint64_t handed_ = 0, committed_ = 0, dealt_ = 0;
    std::uint64_t persistsAsked_ = 0, persistsDone_ = 0;
    bool stop_ = false, busy_ = false;
    std::vector<std::pair<Entry, std::string>> failures_;  // for the main thread to log
    std::vector<std::string> unsavedAtStop_;
    std::vector<std::string> unsavedAtClose_;  // main thread, once closed
    std::string syncError_;

    // The store's thread only (and the destructor once it has ended).
    std::vector<Entry> batch_;
    std::size_t batchCount_ = 0;
    int walFd_ = -1, folderFd_ = -1;
};

}  // namespace engine
