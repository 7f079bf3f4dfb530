#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <utility>

#include "engine/storage/StorePlatform.h"

// The files of a progress store on disk: the database and the companions SQLite keeps beside
// it. Only regular files (or names where nothing exists yet) are ever opened, moved or deleted
// here; anything else at a store's name is refused before it is touched.
namespace engine::storefiles {

// SQLite keeps part of a database in these files; they move with it or not at all.
inline constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// What a name of the store holds, told from lstat or fstat.
enum class Kind { Missing, Regular, Folder, Fifo, CharDevice, BlockDevice, Socket, Symlink, Other };
Kind KindOf(const struct stat& info);
// "a folder", "a FIFO", "a character device", ... for the error line.
const char* KindName(Kind kind);

// Empty when the store's name and each companion's is a regular file or holds nothing; else
// why not, such as "\"/x/progress.db\" is a FIFO, not a store file". A name that ends in "/"
// (a folder) or in a companion's suffix (another store's log, index or journal) is refused as
// well. Looks without opening.
std::string PathProblem(const std::string& path);

// Empty when the first bytes of a database file of `size` bytes (`header` holds the first
// `headerBytes` of them) describe a whole SQLite file; else what is wrong. Without a live log
// (a non-empty -wal or -journal) the size must be a whole number of pages and agree with the
// page count in the header, so a file cut short is not read as a shorter store.
std::string HeaderProblem(const unsigned char* header, std::size_t headerBytes, std::int64_t size, bool liveLog);

// An open descriptor that closes with this object (and so lets go of the launch lock it holds).
class HeldFile {
public:
    HeldFile() = default;
    explicit HeldFile(int fd) : fd_(fd) {}
    ~HeldFile();
    HeldFile(HeldFile&& other) noexcept : fd_(other.Release()) {}
    HeldFile& operator=(HeldFile&& other) noexcept;
    int fd() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

// How long a launch waits for another to let go of a store before it counts as in use.
inline constexpr int kLaunchLockWaitMs = 100;
// Takes the launch lock on a descriptor of the store file, waiting up to kLaunchLockWaitMs
// for a launch that is closing it.
storeplatform::Lock TakeLaunchLock(int fd);

// Deletes the store file and its companions; refuses, deleting nothing, when any of them is not
// a regular file or another launch holds the store. False with *error set on failure.
bool DeleteAll(const std::string& path, std::string* error);

// Keeps the store's files aside as "<path>.corrupt-N" and "<path>.corrupt-N-wal" and so on.
// N is chosen so that every name this move creates is free, or is the one a killed earlier move
// reserved (its empty "<path>.corrupt-N" stands there), so the files of one store always end up
// under one number. The companions move first and the database last, over the reservation, so a
// kill between two renames never leaves a log beside the database's old name without its
// database. With `withDatabase` false only the companions move (the database is missing or
// empty and will be reused). With `lockedFd` (the descriptor holding the launch lock), the
// database moved must be that file. Returns the kept name, or empty with *error set.
std::string MoveAside(const std::string& path, bool withDatabase, std::string* error, int lockedFd = -1);

// Beside a missing or empty database: the first companion that may hold another store's data
// (SQLite would delete it when the new store starts), or empty when there is none. A rollback
// journal that is empty, unfinished (no magic yet), or records that the database was empty before its transaction
// is what a killed first start of a store leaves; it holds nothing and does not count.
std::string StrayCompanion(const std::string& path);

// The first companion name that holds a database of its own (a store made at "P-wal" by an
// older build, say), or empty. SQLite would take it for the store's log or journal and
// overwrite it, so the store is not opened while it is there.
std::string DatabaseAsCompanion(const std::string& path);

// A non-empty regular companion file (a log SQLite would read) beside the path.
bool HasLiveLog(const std::string& path);

// Whether this process may create, rename and write files in the store's folder, and write the
// store itself when it exists (root may; a read-only mount refuses even root).
bool Writable(const std::string& path, bool exists);

}  // namespace engine::storefiles
