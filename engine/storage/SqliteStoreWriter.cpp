#include "engine/storage/SqliteProgressStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/SqliteDetail.h"
#include "engine/storage/StorePlatform.h"

// The store's own thread: each batch as one transaction, and the syncs Persist asks for.
namespace engine {

using sqlitestore::Errno;
using sqlitestore::Put;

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
        const std::string wal = resolved_ + "-wal";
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
        bool ok = batchCount_ == 0 || WriteBatch(batch_, batchCount_, &why);
        // A file whose name is gone (its folder deleted or moved) takes every commit and keeps
        // none for the next launch: the batch counts as failed and is tried again with the next.
        if (ok && batchCount_ > 0 && !StillAtItsPath()) {
            ok = false;
            why = "the file is no longer at its path; its folder was moved or deleted";
        }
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

void SqliteProgressStore::StartWriter() {
    if (storeplatform::HasWriterThread() && !writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
}

// Without a thread of its own the store writes on the caller's: the writer runs as if told to
// stop, so it returns once it has nothing left, with the same bookkeeping as the thread's.
void SqliteProgressStore::WriteOnCallersThread(bool persisted) {
    if (storeplatform::HasWriterThread()) return;
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        stop_ = true;
    }
    WriterLoop();
    {
        std::lock_guard lock(mutex_);
        stop_ = false;
        unsavedAtStop_.clear();  // only the real stop's count; a failed batch stays in batch_
    }
    storeplatform::StoreWritten(persisted);
}

void SqliteProgressStore::StopWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (!storeplatform::HasWriterThread())
        WriterLoop();
    else if (writer_.joinable())
        writer_.join();
}

bool SqliteProgressStore::StillAtItsPath() const {
    struct stat held {}, named {};
    return fstat(vettedFd_, &held) == 0 && lstat(resolved_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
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
