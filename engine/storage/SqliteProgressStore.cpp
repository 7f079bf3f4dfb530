#include "engine/storage/SqliteProgressStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/StoreFiles.h"

namespace engine {

namespace {

// Tells our files apart from other programs' databases, which must never be taken for an
// empty store and reused.
constexpr int kApplicationId = 0x50617748;  // "PawH"
constexpr int kFormatVersion = 1;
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

bool IsInUse(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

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

std::string Errno() { return std::strerror(errno); }

// Only these say that the file's content is wrong; any other failure (no permission, an I/O
// error, a full disk) says nothing about the file, which must then stay where it is.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

struct Descriptor {
    explicit Descriptor(int opened) : fd(opened) {}
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Release() { return std::exchange(fd, -1); }
    int fd;
};

// The path with its folder resolved (empty when that fails); the file's own name is kept.
std::string ResolvedPath(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string folder = p.parent_path().empty() ? std::string(".") : p.parent_path().string();
    char resolved[PATH_MAX];
    if (!realpath(folder.c_str(), resolved)) return {};
    return std::string(resolved) + "/" + p.filename().string();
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
    Descriptor out(open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.fd < 0) return false;
    char buffer[1 << 16];
    for (off_t at = 0;;) {
        ssize_t got = pread(from, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(out.fd, buffer + done, static_cast<std::size_t>(got - done));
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

SqliteProgressStore::SqliteProgressStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqliteProgressStore::OpenResult SqliteProgressStore::Open(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec)
            return {nullptr, OpenError::Unavailable,
                    "cannot create the folder " + Quoted(folder.string()) + ": " + ec.message()};
    }
    if (std::string problem = storefiles::PathProblem(path); !problem.empty())
        return {nullptr, OpenError::Unavailable, problem};

    // SQLITE_OPEN_NOFOLLOW refuses a symbolic link anywhere in the path; with the folder
    // resolved first it judges only the file's own name.
    const std::string resolved = ResolvedPath(path);
    if (resolved.empty()) return {nullptr, OpenError::Unavailable, "cannot resolve its folder: " + Errno()};

    // The first open: never follows a link, never waits on a FIFO, never takes a terminal.
    Descriptor vetted(open(resolved.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (vetted.fd < 0 && errno != ENOENT) {
        if (errno == ELOOP) return {nullptr, OpenError::Unavailable, Quoted(path) + " is a symbolic link, not a store file"};
        return {nullptr, OpenError::Unavailable, "cannot be read: " + Errno()};
    }
    const bool exists = vetted.fd >= 0;
    if (exists) {
        if (fstat(vetted.fd, &info) != 0) return {nullptr, OpenError::Unavailable, "cannot be read: " + Errno()};
        if (auto kind = storefiles::KindOf(info); kind != storefiles::Kind::Regular)
            return {nullptr, OpenError::Unavailable,
                    Quoted(path) + " is " + storefiles::KindName(kind) + ", not a store file"};
    }
    const bool empty = !exists || info.st_size == 0;
    if (!empty) {
        unsigned char header[100] = {};
        ssize_t got = pread(vetted.fd, header, sizeof header, 0);
        if (got < 0) return {nullptr, OpenError::Unavailable, "cannot be read: " + Errno()};
        std::string problem = storefiles::HeaderProblem(header, static_cast<std::size_t>(got), info.st_size,
                                                        storefiles::HasLiveLog(path));
        if (!problem.empty()) return {nullptr, OpenError::BadFile, problem};
    } else {
        // SQLite would delete a log it finds beside an empty file: keep it instead.
        if (std::string stray = storefiles::StrayCompanion(path); !stray.empty())
            return {nullptr, OpenError::Strays, Quoted(stray) + " lies there without its database"};
    }

    if (!storefiles::Writable(resolved, exists)) {
        if (empty) return {nullptr, OpenError::Unavailable, "the place is read-only and holds no store yet"};
        return OpenCopy(path, vetted.fd, info.st_size);
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(resolved.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    if (!db) return {nullptr, OpenError::Unavailable, sqlite3_errstr(rc)};
    std::unique_ptr<SqliteProgressStore> store(new SqliteProgressStore(path, db));
    std::optional<Failure> failure;
    if (rc != SQLITE_OK) {
        failure = Failure{IsDamage(rc) ? OpenError::BadFile : OpenError::Unavailable,
                          std::string("cannot be opened: ") + sqlite3_errmsg(db)};
    } else {
        // SQLite has just created the file: vet what it created.
        if (!exists) vetted.fd = open(resolved.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        store->vettedFd_ = vetted.Release();
        failure = store->CheckSqliteHoldsOurFile();
        if (!failure) failure = store->Start();
    }
    if (failure) {
        // Closing normally would checkpoint a write-ahead log into the file we just rejected.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return {nullptr, failure->error, failure->problem};
    }
    return {std::move(store), OpenError::None, {}};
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
        Descriptor log(open((path + suffix).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (log.fd < 0 && errno == ENOENT) continue;
        struct stat info {};
        if (log.fd < 0 || fstat(log.fd, &info) != 0)
            return {nullptr, OpenError::Unavailable, "cannot read " + Quoted(path + suffix) + ": " + Errno()};
        if (!S_ISREG(info.st_mode) || info.st_size > kMaxCopyBytes)
            return {nullptr, OpenError::Unavailable, "cannot read " + Quoted(path + suffix) + ": not a regular log file"};
        if (!CopyFile(log.fd, copy.db + suffix))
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
        lstat(ResolvedPath(path_).c_str(), &now) != 0 || now.st_dev != vetted.st_dev || now.st_ino != vetted.st_ino)
        return Failure{OpenError::Unavailable, "changed while it was being opened"};
    return std::nullopt;
}

bool SqliteProgressStore::SqliteLocksOurFile() const {
    // SQLite's locks are POSIX record locks on the file it holds, in the byte range its file
    // format reserves. An open-file-description lock test through the vetted descriptor sees
    // them only when both are the same file.
    if (copy_ || vettedFd_ < 0) return true;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kSharedFirstByte;
    probe.l_len = kSharedBytes;
    // A kernel without these locks (before Linux 3.15) leaves the check made right after open.
    if (fcntl(vettedFd_, F_OFD_GETLK, &probe) != 0) return errno == EINVAL;
    return probe.l_type != F_UNLCK && probe.l_pid == getpid();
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

std::optional<SqliteProgressStore::Failure> SqliteProgressStore::CreateSchema() {
    const std::string sql =
        "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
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
    if (IsInUse(rc)) return {OpenError::Unavailable, "in use by another process (" + message + ")"};
    return {IsDamage(rc) ? OpenError::BadFile : OpenError::Unavailable, message};
}

int SqliteProgressStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

SqliteProgressStore::~SqliteProgressStore() {
    Commit();
    StopWriter();
    TakeThreadNews();
    std::vector<std::string> unsaved = std::move(unsavedAtStop_);
    for (std::size_t i = 0; i < pendingCount_; ++i) unsaved.push_back(pending_[i]);
    if (!unsaved.empty()) {
        std::string keys;
        for (auto& key : unsaved) keys += (keys.empty() ? "" : ", ") + Quoted(key);
        Log::Error("Progress store " + Quoted(path_) + ": the latest values of " + keys + " could not be saved");
    }
    for (sqlite3_stmt* statement : {upsert_, begin_, commit_, rollback_}) sqlite3_finalize(statement);
    // Closing checkpoints the log into the file and syncs both before it returns.
    sqlite3_close_v2(db_);
    for (int fd : {walFd_, folderFd_, vettedFd_})
        if (fd >= 0) close(fd);
}

int SqliteProgressStore::GetInt(std::string_view key) const {
    const int* value = values_.Find(key);
    return value ? *value : 0;
}

void SqliteProgressStore::SetInt(std::string_view key, int value) {
    if (int* stored = values_.Find(key)) {
        if (*stored == value) return;
        *stored = value;
    } else {
        if (value == 0) return;  // reads 0 already
        values_.Add(std::string(key), value);
    }
    for (std::size_t i = 0; i < pendingCount_; ++i)
        if (pending_[i] == key) return;
    // The slots outlive a commit, so a key written again reuses its string's storage.
    if (pendingCount_ < pending_.size())
        pending_[pendingCount_].assign(key);
    else
        pending_.emplace_back(key);
    ++pendingCount_;
}

namespace {
// Sets the key's value in the first `count` entries, or adds an entry, reusing a slot's storage.
template <class Entry>
void Put(std::vector<Entry>& entries, std::size_t& count, std::string_view key, int value) {
    for (std::size_t i = 0; i < count; ++i)
        if (entries[i].key == key) {
            entries[i].value = value;
            return;
        }
    if (count < entries.size()) {
        entries[count].key.assign(key);
        entries[count].value = value;
    } else {
        entries.push_back({std::string(key), value});
    }
    ++count;
}
}  // namespace

bool SqliteProgressStore::Commit() {
    TakeThreadNews();
    if (pendingCount_ == 0) return !failing_;
    if (!upsert_) {
        for (std::size_t i = 0; i < pendingCount_; ++i) Report(pending_[i], GetInt(pending_[i]), "the store is read-only");
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < pendingCount_; ++i) Put(queued_, queuedCount_, pending_[i], GetInt(pending_[i]));
        ++handed_;
#ifndef __EMSCRIPTEN__
        if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
#endif
    }
    pendingCount_ = 0;
    wake_.notify_one();
    WriteWithoutThread(false);
    return !failing_;
}

void SqliteProgressStore::Persist() {
    Commit();
    if (!db_) return;
    {
        std::lock_guard lock(mutex_);
        ++persistsAsked_;
#ifndef __EMSCRIPTEN__
        if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
#endif
    }
    wake_.notify_one();
    WriteWithoutThread(true);
}

// A build without threads (the browser's) writes on the caller's thread instead: the writer
// runs as if told to stop, so it returns once it has nothing left, with the same bookkeeping.
// The file is in memory there, so this costs the frame little; the page copies it to the
// browser's storage (Module.pawStoreWritten hears of each write, and whether it was a Persist).
void SqliteProgressStore::WriteWithoutThread([[maybe_unused]] bool persist) {
#ifdef __EMSCRIPTEN__
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        stop_ = true;
    }
    WriterLoop();
    {
        std::lock_guard lock(mutex_);
        stop_ = false;
        unsavedAtStop_.clear();  // kept for the real stop; a failed batch stays in batch_
    }
    EM_ASM({ if (Module["pawStoreWritten"]) Module["pawStoreWritten"]($0); }, persist ? 1 : 0);
#endif
}

std::uint64_t SqliteProgressStore::batchesHanded() {
    std::lock_guard lock(mutex_);
    return handed_;
}

std::uint64_t SqliteProgressStore::batchesCommitted() {
    std::lock_guard lock(mutex_);
    return committed_;
}

bool SqliteProgressStore::WaitForCommit() {
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return dealt_ == handed_ && !busy_; });
    }
    TakeThreadNews();
    return !failing_ && pendingCount_ == 0;
}

std::uint64_t SqliteProgressStore::WaitForPersist() {
    std::uint64_t done;
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return persistsDone_ == persistsAsked_ && dealt_ == handed_ && !busy_; });
        done = persistsDone_;
    }
    TakeThreadNews();
    return done;
}

void SqliteProgressStore::Report(const std::string& key, int value, const std::string& why) {
    auto seen = std::find_if(reported_.begin(), reported_.end(), [&](auto& r) { return r.first == key; });
    if (seen != reported_.end() && seen->second == value) return;
    Log::Error("Progress store " + Quoted(path_) + ": could not save " + Quoted(key) + " = " + std::to_string(value) +
               " (" + why + "); keeping it in memory");
    if (seen != reported_.end())
        seen->second = value;
    else
        reported_.emplace_back(key, value);
}

// What the store's thread has to tell, logged here: the log is the main thread's.
void SqliteProgressStore::TakeThreadNews() {
    if (!db_) return;
    std::vector<std::pair<Entry, std::string>> failures;
    std::string syncError;
    bool allCommitted;
    {
        std::lock_guard lock(mutex_);
        failures.swap(failures_);
        syncError.swap(syncError_);
        allCommitted = committed_ == dealt_;
    }
    for (auto& [entry, why] : failures) Report(entry.key, entry.value, why);
    if (!syncError.empty()) Log::Error("Progress store " + Quoted(path_) + ": " + syncError);
    failing_ = !allCommitted;
    if (allCommitted) reported_.clear();
}

bool SqliteProgressStore::WriteBatch(const std::vector<Entry>& batch, std::size_t count, std::string* why) {
    bool ok = Step(begin_) == SQLITE_DONE;
    for (std::size_t i = 0; ok && i < count; ++i) ok = Save(batch[i].key, batch[i].value);
    if (ok) ok = Step(commit_) == SQLITE_DONE;
    if (!ok) {
        *why = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) Step(rollback_);
    }
    return ok;
}

void SqliteProgressStore::SyncLog(std::string* error) {
    if (!wal_) return;  // a rollback journal syncs every commit
    if (walFd_ < 0) {
        // The log is SQLite's, opened here only to be synced: never followed, never written.
        const std::string wal = ResolvedPath(path_) + "-wal";
        int fd = open(wal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat info {};
        if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
            close(fd);
            fd = -1;
        }
        // No log yet: nothing has been committed since the open, whose file SQLite synced.
        if (fd < 0) return;
        walFd_ = fd;
        folderFd_ = open(std::filesystem::path(wal).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    // The log's content and length, then the folder that holds its name (a new log).
    if (fdatasync(walFd_) != 0) *error = "cannot sync the write-ahead log: " + Errno();
    if (folderFd_ >= 0 && fsync(folderFd_) != 0 && error->empty()) *error = "cannot sync its folder: " + Errno();
}

void SqliteProgressStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || queuedCount_ > 0 || persistsDone_ < persistsAsked_; });
        const bool last = stop_ && queuedCount_ == 0 && persistsDone_ == persistsAsked_;
        // A failed batch stays in batch_; newer values of its keys replace its own.
        for (std::size_t i = 0; i < queuedCount_; ++i) Put(batch_, batchCount_, queued_[i].key, queued_[i].value);
        queuedCount_ = 0;
        const std::uint64_t batch = handed_, persists = persistsAsked_;
        busy_ = true;
        lock.unlock();

        std::string why, syncError;
        const bool ok = batchCount_ == 0 || WriteBatch(batch_, batchCount_, &why);
        if (persists > persistsDone_) SyncLog(&syncError);

        lock.lock();
        busy_ = false;
        dealt_ = batch;
        if (ok) {
            committed_ = batch;
            batchCount_ = 0;
        } else {
            for (std::size_t i = 0; i < batchCount_; ++i) failures_.push_back({batch_[i], why});
        }
        if (!syncError.empty()) syncError_ = syncError;
        persistsDone_ = persists;
        done_.notify_all();
        if (last || (stop_ && queuedCount_ == 0 && persistsDone_ == persistsAsked_)) break;
    }
    for (std::size_t i = 0; i < batchCount_; ++i) unsavedAtStop_.push_back(batch_[i].key);
}

void SqliteProgressStore::StopWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
#ifdef __EMSCRIPTEN__
    WriterLoop();
#else
    if (writer_.joinable()) writer_.join();
#endif
}

int SqliteProgressStore::Step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc;
}

bool SqliteProgressStore::Save(std::string_view key, int value) {
    // The key is bound without a copy; it is rebound before every step, so the pointer left
    // behind after this call is never read.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    return Step(upsert_) == SQLITE_DONE;
}

}  // namespace engine
