#include "engine/storage/SqliteProgressStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/base/Log.h"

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
    const bool existed = fs::symlink_status(path, ec).type() != fs::file_type::not_found;

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (!db) return {nullptr, OpenError::Unavailable, sqlite3_errstr(rc)};
    std::unique_ptr<SqliteProgressStore> store(new SqliteProgressStore(path, db));
    std::optional<Failure> failure;
    if (rc != SQLITE_OK)
        failure = Failure{existed ? OpenError::BadFile : OpenError::Unavailable,
                          std::string("cannot be opened: ") + sqlite3_errmsg(db)};
    else
        failure = store->Start();
    if (failure) {
        // Closing normally would checkpoint a write-ahead log into the file we just rejected.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return {nullptr, failure->error, failure->problem};
    }
    return {std::move(store), OpenError::None, {}};
}

std::optional<SqliteProgressStore::Failure> SqliteProgressStore::Start() {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    // The copy in memory is only right while nobody else writes the file, so the lock taken by
    // the first transaction is kept until the store closes. Must precede the first read. A
    // read-only descriptor cannot hold a write lock, and such a store writes nothing anyway.
    if (!readOnly) Exec("PRAGMA locking_mode=EXCLUSIVE");
    int rc = Exec(readOnly ? "BEGIN" : "BEGIN EXCLUSIVE");
    if (rc != SQLITE_OK) return FromCode(rc);

    bool empty = false;
    std::optional<Failure> failure = CheckAndLoad(&empty);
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
    if (!failure && (rc = Exec("COMMIT")) != SQLITE_OK) failure = FromCode(rc);
    if (failure) {
        Exec("ROLLBACK");
        return failure;
    }
    if (readOnly)
        Log::Error("Progress store " + Quoted(path_) + " is read-only; changes this run will not be saved");
    else
        ChooseJournal();
    return std::nullopt;
}

std::optional<SqliteProgressStore::Failure> SqliteProgressStore::CheckAndLoad(bool* empty) {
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

    Statement load(db_, "SELECT key, value FROM progress");
    if (!load.prepared()) return Failure{OpenError::BadFile, std::string("unexpected schema: ") + sqlite3_errmsg(db_)};
    while (load.Step() == SQLITE_ROW) {
        if (load.Type(0) != SQLITE_TEXT)
            return Failure{OpenError::BadFile, std::string("a key is stored as ") + TypeName(load.Type(0)) + ", not text"};
        std::string key = load.Text(0);
        if (load.Type(1) != SQLITE_INTEGER)
            return Failure{OpenError::BadFile,
                           "key " + Quoted(key) + " holds a " + TypeName(load.Type(1)) + " value, not an integer"};
        std::int64_t value = load.Int(1);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return Failure{OpenError::BadFile,
                           "key " + Quoted(key) + " holds " + std::to_string(value) + ", outside the 32-bit range"};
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
    if (mode != "wal")
        Log::Warning("Progress store " + Quoted(path_) + " keeps a rollback journal (write-ahead log refused: " + mode + ")");
    // FULL syncs every commit, so a write survives a power cut and not only a killed process.
    Exec("PRAGMA synchronous=FULL");
}

SqliteProgressStore::Failure SqliteProgressStore::FromCode(int rc) const {
    std::string message = sqlite3_errmsg(db_);
    if (IsInUse(rc)) return {OpenError::Unavailable, "in use by another process (" + message + ")"};
    if ((rc & 0xff) == SQLITE_NOMEM) return {OpenError::Unavailable, message};
    return {OpenError::BadFile, message};
}

int SqliteProgressStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

SqliteProgressStore::~SqliteProgressStore() {
    RetryUnsaved();
    if (!unsaved_.empty()) {
        std::string keys;
        for (auto& key : unsaved_) keys += (keys.empty() ? "" : ", ") + Quoted(key);
        Log::Error("Progress store " + Quoted(path_) + ": the latest values of " + keys + " could not be saved");
    }
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

int SqliteProgressStore::GetInt(std::string_view key) const {
    const int* value = values_.Find(key);
    return value ? *value : 0;
}

void SqliteProgressStore::SetInt(std::string_view key, int value) {
    const bool unsaved = !unsaved_.empty() && unsaved_.count(key) > 0;
    if (int* stored = values_.Find(key)) {
        if (*stored == value && !unsaved) return;
        *stored = value;
    } else {
        if (value == 0) return;  // reads 0 already
        values_.Add(std::string(key), value);
    }
    if (!Save(key, value)) {
        Log::Error("Progress store " + Quoted(path_) + ": could not save " + Quoted(key) + " = " + std::to_string(value) +
                   " (" + sqlite3_errmsg(db_) + "); keeping it in memory");
        if (!unsaved) unsaved_.emplace(key);
        return;
    }
    if (unsaved) unsaved_.erase(unsaved_.find(key));
    RetryUnsaved();
}

bool SqliteProgressStore::Save(std::string_view key, int value) {
    // The key is bound without a copy; it is rebound before every step, so the pointer left
    // behind after this call is never read.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, value);
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    return rc == SQLITE_DONE;
}

void SqliteProgressStore::RetryUnsaved() {
    while (!unsaved_.empty()) {
        auto it = unsaved_.begin();
        if (!Save(*it, GetInt(*it))) return;
        unsaved_.erase(it);
    }
}

}  // namespace engine
