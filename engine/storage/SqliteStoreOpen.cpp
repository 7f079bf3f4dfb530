#include "engine/storage/SqliteProgressStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/SqliteDetail.h"
#include "engine/storage/StoreFiles.h"
#include "engine/storage/StorePlatform.h"

// Opening a store: checking what is at the path, the file's format and rows, and loading them.
namespace engine {

using sqlitestore::Errno;
using sqlitestore::IsInUse;
using sqlitestore::Quoted;
using sqlitestore::ResolvedPath;

namespace {

// Tells our files apart from other programs' databases, which must never be taken for an
// empty store and reused.
constexpr int kApplicationId = 0x50617748;  // "PawH"
constexpr int kFormatVersion = 1;
// The store's one table, as SQLite keeps its definition.
constexpr const char* kTable =
    "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID";
// Enough for a previous run that is still closing the file; another live run keeps its lock.
constexpr int kBusyTimeoutMs = 100;

class Statement {
public:
    Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return rc_ == SQLITE_OK; }
    int rc() const { return rc_; }
    int Step() { return rc_ = sqlite3_step(stmt_); }
    int Type(int column) const { return sqlite3_column_type(stmt_, column); }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

const char* TypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "integer";
        case SQLITE_FLOAT: return "real";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "blob";
        default: return "null";
    }
}

// A store read from a copy is copied whole; a real one holds a few kilobytes.
constexpr std::int64_t kMaxCopyBytes = 64 << 20;
// The bytes SQLite's unix file locks cover for readers and the exclusive writer (its file
// format's lock-byte page: the pending byte at 1 GiB, the reserved byte, then 510 shared bytes).
constexpr off_t kSharedFirstByte = 0x40000000 + 2;
constexpr off_t kSharedBytes = 510;

// Only these say that the file's content is wrong; any other failure (no permission, an I/O
// error, a full disk) says nothing about the file, which must then stay where it is.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A private folder for a copy of a read-only store, removed with the copy.
struct TempCopy {
    std::string folder, db;
    bool Make() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/pawhouse-store-XXXXXX";
        if (!mkdtemp(pattern.data())) return false;
        folder = pattern;
        db = folder + "/progress.db";
        return true;
    }
    ~TempCopy() {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

// Copies everything readable from the descriptor into a new file.
bool CopyFile(int from, const std::string& to) {
    storefiles::HeldFile out(open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.fd() < 0) return false;
    char buffer[1 << 16];
    for (off_t at = 0;;) {
        ssize_t got = pread(from, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(out.fd(), buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) return false;
            done += put;
        }
        at += got;
        if (at > kMaxCopyBytes) {
            errno = EFBIG;
            return false;
        }
    }
}

std::string Hex(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08x", static_cast<unsigned>(value));
    return buffer;
}

}  // namespace

SqliteProgressStore::OpenResult SqliteProgressStore::Open(const std::string& path) {
    namespace fs = std::filesystem;
    // Refused before anything is made on the way to it.
    if (std::string problem = storefiles::PathProblem(path); !problem.empty())
        return {nullptr, OpenError::Unavailable, problem};
    // SQLite's file layer takes full paths up to its own limit only (512 bytes on Unix), its
    // companions' names ("-journal") included.
    std::size_t longest = std::numeric_limits<std::size_t>::max();
    if (const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr))
        longest = static_cast<std::size_t>(vfs->mxPathname) - std::strlen("-journal");
    auto tooLong = [longest](std::size_t length) {
        return "its full path is " + std::to_string(length) + " bytes long, and SQLite opens at most " +
               std::to_string(longest);
    };
    std::error_code ec;
    if (const std::string absolute = fs::absolute(path, ec).lexically_normal().string(); !ec && absolute.size() > longest)
        return {nullptr, OpenError::Unavailable, tooLong(absolute.size())};
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec)
            return {nullptr, OpenError::Unavailable,
                    "cannot create the folder " + Quoted(folder.string()) + ": " + ec.message()};
    }

    // SQLITE_OPEN_NOFOLLOW refuses a symbolic link anywhere in the path; with the folder
    // resolved first it judges only the file's own name.
    const std::string resolved = ResolvedPath(path);
    if (resolved.empty()) return {nullptr, OpenError::Unavailable, "cannot resolve its folder: " + Errno()};
    if (resolved.size() > longest) return {nullptr, OpenError::Unavailable, tooLong(resolved.size())};

    // The first open: never follows a link, never waits on a FIFO, never takes a terminal. A
    // missing file is created here, empty, so that the launch lock can be taken on it before
    // SQLite starts a store there: of two launches starting at once, exactly one gets it.
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    storefiles::HeldFile vetted;
    struct stat info {};
    for (int attempt = 0;; ++attempt) {
        if (attempt == 8) return {nullptr, OpenError::Unavailable, "changed while it was being opened"};
        vetted = {};
        vetted = storefiles::HeldFile(open(resolved.c_str(), kFlags));
        if (vetted.fd() < 0 && errno == ENOENT) {
            if (!storefiles::Writable(resolved, false)) {
                if (std::string stray = storefiles::StrayCompanion(path); !stray.empty())
                    return {nullptr, OpenError::Strays, Quoted(stray) + " lies there without its database"};
                return {nullptr, OpenError::Unavailable, "the place is read-only and holds no store yet"};
            }
            vetted = storefiles::HeldFile(open(resolved.c_str(), kFlags | O_CREAT | O_EXCL, 0644));
            if (vetted.fd() < 0 && errno == EEXIST) continue;  // another launch made it first
        }
        if (vetted.fd() < 0) {
            if (errno == ELOOP) return {nullptr, OpenError::Unavailable, Quoted(path) + " is a symbolic link, not a store file"};
            return {nullptr, OpenError::Unavailable, "cannot be read: " + Errno()};
        }
        if (fstat(vetted.fd(), &info) != 0) return {nullptr, OpenError::Unavailable, "cannot be read: " + Errno()};
        if (auto kind = storefiles::KindOf(info); kind != storefiles::Kind::Regular)
            return {nullptr, OpenError::Unavailable,
                    Quoted(path) + " is " + storefiles::KindName(kind) + ", not a store file"};
        switch (storefiles::TakeLaunchLock(vetted.fd())) {
            case storeplatform::Lock::Taken: break;
            case storeplatform::Lock::Held: return {nullptr, OpenError::InUse, "in use by another launch"};
            case storeplatform::Lock::Failed: return {nullptr, OpenError::Unavailable, "cannot be locked: " + Errno()};
        }
        // The lock counts only if the name still holds the file locked: a launch that held it
        // may have kept it aside or deleted it meanwhile.
        struct stat now {};
        if (lstat(resolved.c_str(), &now) == 0 && now.st_dev == info.st_dev && now.st_ino == info.st_ino) break;
    }
    if (std::string other = storefiles::DatabaseAsCompanion(path); !other.empty())
        return {nullptr, OpenError::Unavailable,
                Quoted(other) + " holds a database of its own, which SQLite would overwrite as this store's " +
                    other.substr(path.size() + 1) + " file; move it elsewhere"};
    const bool empty = info.st_size == 0;
    if (!empty) {
        unsigned char header[100] = {};
        ssize_t got = pread(vetted.fd(), header, sizeof header, 0);
        if (got < 0) return {nullptr, OpenError::Unavailable, "cannot be read: " + Errno()};
        std::string problem = storefiles::HeaderProblem(header, static_cast<std::size_t>(got), info.st_size,
                                                        storefiles::HasLiveLog(path));
        if (!problem.empty()) return {nullptr, OpenError::BadFile, problem, std::move(vetted)};
    } else {
        // SQLite would delete a log it finds beside an empty file: keep it instead.
        if (std::string stray = storefiles::StrayCompanion(path); !stray.empty())
            return {nullptr, OpenError::Strays, Quoted(stray) + " lies there without its database", std::move(vetted)};
    }

    if (!storefiles::Writable(resolved, true)) {
        if (empty) return {nullptr, OpenError::Unavailable, "the file is read-only and holds no store yet"};
        OpenResult copy = OpenCopy(path, vetted.fd(), info.st_size);
        // The copy's store keeps the lock too: no launch writes the file while it is being read.
        if (copy.store) copy.store->vettedFd_ = vetted.Release();
        return copy;
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(resolved.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    if (!db) return {nullptr, OpenError::Unavailable, sqlite3_errstr(rc)};
    std::unique_ptr<SqliteProgressStore> store(new SqliteProgressStore(path, db));
    store->resolved_ = resolved;
    store->vettedFd_ = vetted.Release();
    std::optional<Failure> failure;
    if (rc != SQLITE_OK) {
        failure = Failure{IsDamage(rc) ? OpenError::BadFile : OpenError::Unavailable,
                          std::string("cannot be opened: ") + sqlite3_errmsg(db)};
    } else {
        failure = store->CheckSqliteHoldsOurFile();
        if (!failure) failure = store->Start();
    }
    if (failure) {
        // Closing normally would checkpoint a write-ahead log into the file we just rejected.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // The lock outlives the store, so that the file can be kept aside before anyone else
        // takes it; SQLite's handle closes first.
        storefiles::HeldFile lock(std::exchange(store->vettedFd_, -1));
        store.reset();
        return {nullptr, failure->error, failure->problem, std::move(lock)};
    }
    return {std::move(store), OpenError::None, {}, {}};
}

SqliteProgressStore::OpenResult SqliteProgressStore::OpenCopy(const std::string& path, int fd, std::int64_t size) {
    if (size > kMaxCopyBytes)
        return {nullptr, OpenError::Unavailable,
                "it is read-only and, at " + std::to_string(size) + " bytes, too large to be read from a copy"};
    TempCopy copy;
    if (!copy.Make()) return {nullptr, OpenError::Unavailable, "it is read-only and no private copy can be made: " + Errno()};
    if (!CopyFile(fd, copy.db)) return {nullptr, OpenError::Unavailable, "cannot be read: " + Errno()};
    // The logs come along so that SQLite replays the commits they hold; the wal-index is rebuilt.
    for (const char* suffix : {"-wal", "-journal"}) {
        storefiles::HeldFile log(open((path + suffix).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (log.fd() < 0 && errno == ENOENT) continue;
        struct stat info {};
        if (log.fd() < 0 || fstat(log.fd(), &info) != 0)
            return {nullptr, OpenError::Unavailable, "cannot read " + Quoted(path + suffix) + ": " + Errno()};
        if (!S_ISREG(info.st_mode) || info.st_size > kMaxCopyBytes)
            return {nullptr, OpenError::Unavailable, "cannot read " + Quoted(path + suffix) + ": not a regular log file"};
        if (!CopyFile(log.fd(), copy.db + suffix))
            return {nullptr, OpenError::Unavailable, "cannot read " + Quoted(path + suffix) + ": " + Errno()};
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(copy.db.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (!db) return {nullptr, OpenError::Unavailable, sqlite3_errstr(rc)};
    std::unique_ptr<SqliteProgressStore> store(new SqliteProgressStore(path, db));
    store->copy_ = true;
    std::optional<Failure> failure;
    if (rc != SQLITE_OK)
        failure = Failure{IsDamage(rc) ? OpenError::BadFile : OpenError::Unavailable,
                          std::string("cannot be opened: ") + sqlite3_errmsg(db)};
    else
        failure = store->Start();
    // Everything is loaded; the copy goes before the store is handed out.
    for (sqlite3_stmt** statement : {&store->upsert_, &store->begin_, &store->commit_, &store->rollback_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db);
    store->db_ = nullptr;
    if (failure) return {nullptr, failure->error, failure->problem};
    return {std::move(store), OpenError::None, {}};
}

std::optional<SqliteProgressStore::Failure> SqliteProgressStore::CheckSqliteHoldsOurFile() {
    // SQLite opens by name, so the name could have been pointed elsewhere since the first open.
    // It tells whether the file it holds is still the one at the name, and the name must still
    // be the file vetted above.
    int moved = 0;
    struct stat vetted {}, now {};
    if (vettedFd_ < 0 || fstat(vettedFd_, &vetted) != 0 || !S_ISREG(vetted.st_mode))
        return Failure{OpenError::Unavailable, "changed while it was being opened"};
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved ||
        lstat(resolved_.c_str(), &now) != 0 || now.st_dev != vetted.st_dev || now.st_ino != vetted.st_ino)
        return Failure{OpenError::Unavailable, "changed while it was being opened"};
    return std::nullopt;
}

bool SqliteProgressStore::SqliteLocksOurFile() const {
    // SQLite's locks are POSIX record locks on the file it holds, in the byte range its file
    // format reserves; a lock test through the vetted descriptor sees them only when both are
    // the same file. A system that cannot tell leaves the check made right after the open.
    if (copy_ || vettedFd_ < 0) return true;
    return storeplatform::HoldsRecordLock(vettedFd_, kSharedFirstByte, kSharedBytes) != 0;
}

std::optional<SqliteProgressStore::Failure> SqliteProgressStore::Start() {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A copy is read like a read-only file; nothing is ever written to it.
    const bool readOnly = copy_ || sqlite3_db_readonly(db_, "main") == 1;
    // The copy in memory is only right while nobody else writes the file, so the lock taken by
    // the first transaction is kept until the store closes. Must precede the first read. A
    // read-only descriptor cannot hold a write lock, and such a store writes nothing anyway.
    if (!readOnly) Exec("PRAGMA locking_mode=EXCLUSIVE");
    int rc = Exec(readOnly ? "BEGIN" : "BEGIN EXCLUSIVE");
    if (rc != SQLITE_OK) return FromCode(rc);

    bool empty = false;
    std::vector<std::string> badRows;
    std::optional<Failure> failure = CheckAndLoad(&empty, &badRows);
    // Before anything is written: the file SQLite locked must be the one vetted at open.
    if (!failure && !SqliteLocksOurFile()) failure = Failure{OpenError::Unavailable, "changed while it was being opened"};
    if (!failure && empty && readOnly)
        failure = Failure{OpenError::Unavailable, "the file is read-only and holds no store yet"};
    if (!failure && empty) failure = CreateSchema();
    if (!failure) {
        rc = sqlite3_prepare_v3(db_,
                                "INSERT INTO progress(key, value) VALUES(?1, ?2) "
                                "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
        if (rc != SQLITE_OK) failure = Failure{OpenError::BadFile, std::string("unexpected schema: ") + sqlite3_errmsg(db_)};
    }
    const std::pair<const char*, sqlite3_stmt**> transaction[] = {
        {"BEGIN", &begin_}, {"COMMIT", &commit_}, {"ROLLBACK", &rollback_}};
    for (auto [sql, statement] : transaction)
        if (!failure && (rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr)) != SQLITE_OK)
            failure = FromCode(rc);
    if (!failure && (rc = Exec("COMMIT")) != SQLITE_OK) failure = FromCode(rc);
    if (failure) {
        Exec("ROLLBACK");
        return failure;
    }
    for (const std::string& row : badRows)
        Log::Error("Progress store " + Quoted(path_) + ": " + row + "; it reads as 0 and stays in the file as it is");
    if (readOnly)
        Log::Error("Progress store " + Quoted(path_) + " is read-only; changes this run will not be saved");
    else
        ChooseJournal();
    return std::nullopt;
}

std::optional<SqliteProgressStore::Failure> SqliteProgressStore::CheckAndLoad(bool* empty,
                                                                               std::vector<std::string>* badRows) {
    {
        Statement check(db_, "PRAGMA integrity_check(1)");
        if (!check.prepared() || check.Step() != SQLITE_ROW) return FromCode(check.rc());
        std::string verdict = check.Text(0);
        if (verdict != "ok") {
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // keep the log entry on one line
            return Failure{OpenError::BadFile, "failed the integrity check: " + verdict};
        }
    }
    std::int64_t header[3] = {};
    const char* headerQueries[3] = {"PRAGMA application_id", "PRAGMA user_version", "SELECT count(*) FROM sqlite_schema"};
    for (int i = 0; i < 3; ++i) {
        Statement query(db_, headerQueries[i]);
        if (!query.prepared() || query.Step() != SQLITE_ROW) return FromCode(query.rc());
        header[i] = query.Int(0);
    }
    const auto [applicationId, version, objects] = header;
    if (objects == 0 && (applicationId == 0 || applicationId == kApplicationId)) {
        *empty = true;
        return std::nullopt;
    }
    if (applicationId != kApplicationId)
        return Failure{OpenError::BadFile,
                       "not a progress store (application id " + Hex(static_cast<int>(applicationId)) + ")"};
    if (version != kFormatVersion)
        return Failure{OpenError::BadFile, "unknown format version " + std::to_string(version)};

    if (std::optional<Failure> failure = CheckSchema()) return failure;

    // A row the game could not have written is skipped, not held against the whole file: it
    // reads as absent, and it stays as it is unless the game writes that key.
    Statement load(db_, "SELECT key, value, hex(key) FROM progress");
    if (!load.prepared()) return Failure{OpenError::BadFile, std::string("unexpected schema: ") + sqlite3_errmsg(db_)};
    while (load.Step() == SQLITE_ROW) {
        if (load.Type(0) != SQLITE_TEXT) {
            badRows->push_back(std::string("a key stored as ") + TypeName(load.Type(0)) + " (x'" + load.Text(2) +
                               "'), not text, is skipped");
            continue;
        }
        std::string key = load.Text(0);
        if (load.Type(1) != SQLITE_INTEGER) {
            badRows->push_back("key " + Quoted(key) + " holds a " + TypeName(load.Type(1)) + " value, not an integer");
            continue;
        }
        std::int64_t value = load.Int(1);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            badRows->push_back("key " + Quoted(key) + " holds " + std::to_string(value) + ", outside the 32-bit range");
            continue;
        }
        values_.Add(std::move(key), static_cast<int>(value));
    }
    if (load.rc() != SQLITE_DONE) return FromCode(load.rc());
    return std::nullopt;
}

std::optional<SqliteProgressStore::Failure> SqliteProgressStore::CheckSchema() {
    // Exactly the table the store creates, as it creates it: a column of another type, another
    // key, or a trigger, view or index on it could change what a write leaves in the file.
    Statement schema(db_, "SELECT type, name, sql FROM sqlite_schema ORDER BY type = 'table' DESC, name");
    if (!schema.prepared()) return FromCode(schema.rc());
    std::string found;
    bool ours = false;
    int objects = 0;
    while (schema.Step() == SQLITE_ROW) {
        ++objects;
        const std::string type = schema.Text(0), name = schema.Text(1);
        if (type == "table" && name == "progress" && schema.Text(2) == kTable) {
            ours = true;
            continue;
        }
        found += (found.empty() ? "" : ", ") + type + " " + Quoted(name);
    }
    if (schema.rc() != SQLITE_DONE) return FromCode(schema.rc());
    if (ours && objects == 1) return std::nullopt;
    if (!ours) return Failure{OpenError::BadFile, "unexpected schema: no table \"progress\" as the store makes it (found " + found + ")"};
    return Failure{OpenError::BadFile, "unexpected schema: " + found + " beside the table \"progress\""};
}

std::optional<SqliteProgressStore::Failure> SqliteProgressStore::CreateSchema() {
    const std::string sql = std::string(kTable) + ";"
        "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
        "PRAGMA user_version=" + std::to_string(kFormatVersion) + ";";
    int rc = Exec(sql.c_str());
    if (rc != SQLITE_OK) return FromCode(rc);
    return std::nullopt;
}

void SqliteProgressStore::ChooseJournal() {
    // A write-ahead log commits with one append and one fsync; a rollback journal needs a
    // journal file created, synced and removed around every write. Either is atomic.
    std::string mode;
    {
        Statement wal(db_, "PRAGMA journal_mode=WAL");
        mode = wal.prepared() && wal.Step() == SQLITE_ROW ? wal.Text(0) : sqlite3_errmsg(db_);
    }
    if (mode != "wal") {
        Log::Warning("Progress store " + Quoted(path_) + " keeps a rollback journal (write-ahead log refused: " + mode + ")");
        // Without a log to sync later, every commit is synced.
        Exec("PRAGMA synchronous=FULL");
        return;
    }
    // NORMAL: a commit is an append to the log, which a killed process cannot undo; the log is
    // synced before every checkpoint, by Persist and at close, and a power cut can lose only
    // what was committed since the last of those.
    Exec("PRAGMA synchronous=NORMAL");
    wal_ = true;
}

SqliteProgressStore::Failure SqliteProgressStore::FromCode(int rc) const {
    std::string message = sqlite3_errmsg(db_);
    if (IsInUse(rc)) return {OpenError::InUse, "in use by another program (" + message + ")"};
    return {IsDamage(rc) ? OpenError::BadFile : OpenError::Unavailable, message};
}

int SqliteProgressStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

}  // namespace engine
