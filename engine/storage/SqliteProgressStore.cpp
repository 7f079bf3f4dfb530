/*
 * Keeps the store's values in memory and passes changes on to a writer thread. SetInt alters the
 * map and notes the key as pending; Commit looks up the current value of each pending key, merges
 * it into the queue shared under the mutex and wakes the thread. News travels back through
 * TakeThreadNews, so a failed batch shows in the result of a later Commit. Close runs the same
 * path one last time before the database handle goes.
 */
#include "engine/storage/SqliteProgressStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/storage/SqliteDetail.h"

// The values in memory: reads, writes, and handing each frame's writes to the store's thread.
namespace engine {

using sqlitestore::Put;
using sqlitestore::Quoted;

SqliteProgressStore::SqliteProgressStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqliteProgressStore::~SqliteProgressStore() {
    Close();
    for (int fd : {walFd_, folderFd_, vettedFd_})
        if (fd >= 0) close(fd);
}

bool SqliteProgressStore::Close() {
    // The destructor calls this again after an explicit Close, and then it just repeats the first
    // answer.
    if (closed_) return unsavedAtClose_.empty();
    Commit();
    StopWriter();
    // Must come while db_ is still set, since it returns at once on a null handle, and after
    // StopWriter, so that the thread's last failures are logged too.
    TakeThreadNews();
    std::vector<std::string> unsaved = std::move(unsavedAtStop_);
    // Commit has left keys pending here only if there is no upsert_ statement: these are the
    // changes of a store that cannot write.
    for (std::size_t i = 0; i < pendingCount_; ++i) unsaved.push_back(pending_[i]);
    pendingCount_ = 0;
    if (!unsaved.empty()) {
        std::string keys;
        for (auto& key : unsaved) keys += (keys.empty() ? "" : ", ") + Quoted(key);
        Log::Error("Progress store " + Quoted(path_) + ": the latest values of " + keys + " could not be saved");
    }
    for (sqlite3_stmt** statement : {&upsert_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    // Closing checkpoints the log into the file and syncs both before it returns. The launch
    // lock (vettedFd_) stays until the store is destroyed, after SQLite has let go of the file.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    closed_ = true;
    unsavedAtClose_ = std::move(unsaved);
    return unsavedAtClose_.empty();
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
    // A key is listed once however often it changes: set to 5 and then to 7 before a Commit, it is
    // handed over once, as 7.
    for (std::size_t i = 0; i < pendingCount_; ++i)
        if (pending_[i] == key) return;
    // The slots outlive a commit, so a key written again reuses its string's storage.
    if (pendingCount_ < pending_.size())
        pending_[pendingCount_].assign(key);
    else
        pending_.emplace_back(key);
    ++pendingCount_;
}


bool SqliteProgressStore::Commit() {
    TakeThreadNews();
    if (pendingCount_ == 0) return !failing_;
    if (closed_) return false;
    if (!upsert_) {
        for (std::size_t i = 0; i < pendingCount_; ++i) Report(pending_[i], GetInt(pending_[i]), "the store is read-only");
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < pendingCount_; ++i) Put(queued_, queuedCount_, pending_[i], GetInt(pending_[i]));
        ++handed_;
        StartWriter();
    }
    pendingCount_ = 0;
    wake_.notify_one();
    WriteOnCallersThread(false);
    return !failing_;
}

void SqliteProgressStore::Persist() {
    Commit();
    if (!db_) return;
    {
        std::lock_guard lock(mutex_);
        ++persistsAsked_;
        StartWriter();
    }
    wake_.notify_one();
    WriteOnCallersThread(true);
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
        // Swapped out under the lock and logged after its release, so that logging does not hold
        // up the thread.
        std::lock_guard lock(mutex_);
        failures.swap(failures_);
        syncError.swap(syncError_);
        allCommitted = committed_ == dealt_;
    }
    for (auto& [entry, why] : failures) Report(entry.key, entry.value, why);
    if (!syncError.empty()) Log::Error("Progress store " + Quoted(path_) + ": " + syncError);
    // With 3 batches dealt with and 2 committed the store counts as failing; before the first
    // batch both are 0 and it does not.
    failing_ = !allCommitted;
    // Once all is committed the memory of logged failures goes, so the same value failing later is
    // logged anew.
    if (allCommitted) reported_.clear();
}

}  // namespace engine
