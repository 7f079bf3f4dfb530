/*
 * Finds, checks, deletes and opens the progress file, and decides what a launch plays on when the
 * file fails it. Opening tries the SQLite store; an unusable file or stray companions are moved
 * aside and the open is tried once more, while other failures end in a memory store. A launch
 * therefore gets a store in each case, along with an outcome and a reason. The integrity check is
 * separate: it takes the launch lock itself and reads the file without replacing it.
 */
#include "engine/storage/ProgressStore.h"

#include <fcntl.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/SqliteDetail.h"
#include "engine/storage/SqliteProgressStore.h"
#include "engine/storage/StoreFiles.h"

namespace engine {

ProgressStore::~ProgressStore() = default;

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::unique_ptr<ProgressStore> InMemory(const std::string& reason) {
    Log::Error(reason + "; progress will not be saved this run");
    return std::make_unique<MemoryProgressStore>();
}

// Unset, empty and relative values all come back as an empty string, so callers need a single
// test.
std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::string DefaultProgressStorePath() {
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    if (std::string data = AbsoluteEnv("XDG_DATA_HOME"); !data.empty()) return data + "/pawhouse/progress.db";
    if (std::string home = AbsoluteEnv("HOME"); !home.empty()) return home + "/.local/share/pawhouse/progress.db";
    return {};
}

std::string ProgressStorePathProblem(const std::string& path) { return storefiles::PathProblem(path); }

bool DeleteProgressStoreFiles(const std::string& path, std::string* error) { return storefiles::DeleteAll(path, error); }

// Drops the outcome and the problem; a caller that must tell the player uses OpenStoreForLaunch.
std::unique_ptr<ProgressStore> OpenProgressStore(const std::string& pathOrEmpty) {
    return OpenStoreForLaunch(pathOrEmpty).store;
}

std::string ProgressStoreIntegrityProblem(const std::string& path, bool* inUse) {
    *inUse = false;
    if (std::string problem = storefiles::PathProblem(path); !problem.empty()) return problem;
    // The path may change after the check above, so the flags guard the open itself: a symbolic
    // link is refused, and a FIFO cannot make the call wait. The descriptor stays in scope until
    // the function returns, after the database is closed.
    storefiles::HeldFile file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0) return std::string("cannot be read: ") + std::strerror(errno);
    switch (storefiles::TakeLaunchLock(file.fd())) {
        case storeplatform::Lock::Taken: break;
        case storeplatform::Lock::Held: *inUse = true; return "in use by another launch";
        case storeplatform::Lock::Failed: return std::string("cannot be locked: ") + std::strerror(errno);
    }
    sqlite3* db = nullptr;
    std::string problem;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    sqlite3_stmt* check = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        // SQLite answers with a single row "ok" or with one row per problem; the problems are
        // joined with "; ".
        while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            std::string row = text ? text : "";
            if (row != "ok") problem += (problem.empty() ? "" : "; ") + row;
        }
        // A finished statement reports SQLITE_DONE. Folding it into SQLITE_OK lets the tests below
        // treat what remains as a failure, which then replaces any rows gathered so far.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (sqlitestore::IsInUse(rc)) {
        *inUse = true;
        problem = "in use by another program";
    } else if (rc != SQLITE_OK) {
        // If SQLite could not even allocate the connection, db is null and the message must come
        // from the code alone. The text is copied here because the connection owns it and is
        // closed below.
        problem = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    }
    // The statement must go before its connection, or sqlite3_close refuses to close. Both calls
    // accept null, so the failed paths need no branches.
    sqlite3_finalize(check);
    sqlite3_close(db);
    return problem;
}

OpenedStore OpenStoreForLaunch(const std::string& pathOrEmpty) {
    const std::string path = pathOrEmpty.empty() ? DefaultProgressStorePath() : pathOrEmpty;
    // Takes two texts: the line goes to the log, the problem to the player.
    auto inMemory = [](StoreOutcome outcome, const std::string& line, std::string problem) {
        return OpenedStore{InMemory(line), outcome, std::move(problem)};
    };
    if (path.empty())
        return inMemory(StoreOutcome::Unusable, "Progress store: no home folder (HOME and XDG_DATA_HOME are unset)",
                        "there is no home folder to keep it in");

    auto opened = SqliteProgressStore::Open(path);
    if (opened.store) return {std::move(opened.store), StoreOutcome::OnFile, {}};
    const std::string name = "Progress store " + Quoted(path);
    std::string moveError, aside;
    // The bad file is kept aside while this launch still holds its lock, so that no other
    // launch can have made it its store in between.
    switch (opened.error) {
        case SqliteProgressStore::OpenError::BadFile:
            // Passes the descriptor still held from the failed open, so the lock covers the move.
            aside = storefiles::MoveAside(path, true, &moveError, opened.held.fd());
            if (aside.empty())
                return inMemory(StoreOutcome::Unusable,
                                name + " is unusable (" + opened.problem + ") and could not be moved aside (" + moveError + ")",
                                opened.problem);
            Log::Error(name + " is unusable (" + opened.problem + "); kept it as " + Quoted(aside) +
                       " and started an empty store");
            break;
        case SqliteProgressStore::OpenError::Strays:
            // Here the companions are in the way rather than the store file, and no held
            // descriptor is passed.
            aside = storefiles::MoveAside(path, false, &moveError);
            if (aside.empty())
                return inMemory(StoreOutcome::Unusable,
                                name + ": " + opened.problem + " and could not be moved aside (" + moveError + ")",
                                opened.problem);
            Log::Error(name + ": " + opened.problem + "; kept it under " + Quoted(aside) + " and started an empty store");
            break;
        case SqliteProgressStore::OpenError::InUse:
            // The file belongs to a running launch, so it is neither moved nor retried.
            return inMemory(StoreOutcome::InUse, name + " is " + opened.problem, opened.problem);
        default:
            return inMemory(StoreOutcome::Unusable, name + " cannot be opened (" + opened.problem + ")", opened.problem);
    }
    // Let go only once the move is over, and before the path is opened again.
    opened.held = {};

    // The single retry. If it fails too, for whatever reason, the launch goes on in memory instead
    // of moving files again.
    auto fresh = SqliteProgressStore::Open(path);
    if (fresh.store) return {std::move(fresh.store), StoreOutcome::OnFile, {}};
    const StoreOutcome outcome =
        fresh.error == SqliteProgressStore::OpenError::InUse ? StoreOutcome::InUse : StoreOutcome::Unusable;
    return inMemory(outcome, name + ": cannot start an empty store (" + fresh.problem + ")", fresh.problem);
}

}  // namespace engine
