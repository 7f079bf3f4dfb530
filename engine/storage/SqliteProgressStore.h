#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/storage/IntMap.h"
#include "engine/storage/ProgressStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The progress store kept in an SQLite file. Every key is loaded at open, so reads never touch
// the disk; every write that changes a value is committed and synced before SetInt returns. A
// writable file stays locked by this store for its whole life.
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
    // A failed write is logged and kept in memory; it is retried after the next write succeeds
    // and once more when the store closes.
    void SetInt(std::string_view key, int value) override;

    const std::string& path() const { return path_; }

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
    std::optional<Failure> CheckAndLoad(bool* empty);
    std::optional<Failure> CreateSchema();
    void ChooseJournal();
    Failure FromCode(int rc) const;
    int Exec(const char* sql);
    bool Save(std::string_view key, int value);
    void RetryUnsaved();

    std::string path_;
    sqlite3* db_ = nullptr;  // null for a store read from a copy: nothing can be saved
    // The file as vetted before SQLite opened it, kept open until SQLite has closed it: closing
    // any descriptor of a file drops the process's locks on it, SQLite's included.
    int vettedFd_ = -1;
    bool copy_ = false;
    sqlite3_stmt* upsert_ = nullptr;
    IntMap values_;
    std::set<std::string, std::less<>> unsaved_;  // keys whose latest value is not on disk
};

}  // namespace engine
