/*
 * Decides whether a path and the files SQLite keeps beside it can serve as a store, and deletes or
 * renames them as one set. No state is kept between calls: the file system is the state, so an
 * answer can go stale, and the code that moves files compares device and inode again after each
 * rename. The checks that return a string return a problem or an offending name, with empty
 * meaning none was found. Moving a store aside is the reverse: it returns the new name, and empty
 * means failure, with the reason in the error argument.
 */
#include "engine/storage/StoreFiles.h"

#include "engine/storage/StorePlatform.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace engine::storefiles {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Kind::Missing when nothing is there (or it cannot be looked at; opening reports that).
Kind Look(const std::string& path, struct stat* info = nullptr) {
    // lstat keeps a symbolic link visible as a link instead of reporting what it points to. On
    // Missing the caller's info is not filled in, so it may be read only after another kind came
    // back.
    struct stat local;
    struct stat* out = info ? info : &local;
    if (lstat(path.c_str(), out) != 0) return Kind::Missing;
    return KindOf(*out);
}

bool Exists(const std::string& path) {
    struct stat info;
    // Leans the other way from Look: a name that cannot be examined, say for lack of permission,
    // counts as existing, so MoveAside never takes it for free.
    return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

std::string NotAStoreFile(const std::string& path, Kind kind) {
    return Quoted(path) + " is " + KindName(kind) + ", not a store file";
}

using storeplatform::RenameNoReplace;

std::string Folder(const std::string& path) {
    // A bare name such as "save.db" has an empty parent path, which open would refuse; "." stands
    // for the current folder.
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Makes the renames survive a power cut.
void SyncFolder(const std::string& path) {
    int fd = open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the renames have already happened by now, so a folder that cannot be opened or
    // synced is not reported as a failed move.
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

std::uint32_t BigEndian32(const unsigned char* p) {
    // SQLite stores its header numbers high byte first whatever the machine. Bytes 00 00 01 02
    // give 256 + 2 = 258. Each byte is widened before its shift so that a high top byte does not
    // overflow a signed int.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::string Bytes(std::int64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// An empty regular file is how MoveAside claims a number before anything is moved to it.
bool IsReservation(const struct stat& info) { return S_ISREG(info.st_mode) && info.st_size == 0; }

}  // namespace

Kind KindOf(const struct stat& info) {
    switch (info.st_mode & S_IFMT) {
        case S_IFREG: return Kind::Regular;
        case S_IFDIR: return Kind::Folder;
        case S_IFIFO: return Kind::Fifo;
        case S_IFCHR: return Kind::CharDevice;
        case S_IFBLK: return Kind::BlockDevice;
        case S_IFSOCK: return Kind::Socket;
        case S_IFLNK: return Kind::Symlink;
        default: return Kind::Other;
    }
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Missing: return "missing";
        case Kind::Regular: return "a regular file";
        case Kind::Folder: return "a folder";
        case Kind::Fifo: return "a FIFO";
        case Kind::CharDevice: return "a character device";
        case Kind::BlockDevice: return "a block device";
        case Kind::Socket: return "a socket";
        case Kind::Symlink: return "a symbolic link";
        case Kind::Other: break;
    }
    return "not a regular file";
}

// Goes by names first, then by what is on disk. Missing files pass, since a store that is yet to
// be created has none.
std::string PathProblem(const std::string& path) {
    if (!path.empty() && path.back() == '/') return Quoted(path) + " ends in \"/\", so it names a folder, not a store file";
    for (const char* suffix : kCompanions) {
        const std::string_view name(path), tail(suffix);
        // With the suffix "-wal", "save.db-wal" is refused as belonging to the store "save.db".
        // Opening it as a store would mix its content with that store's log.
        if (name.size() > tail.size() && name.substr(name.size() - tail.size()) == tail)
            return Quoted(path) + " is the name SQLite gives the " + std::string(suffix + 1) + " file of the store \"" +
                   path.substr(0, path.size() - tail.size()) + "\", not a store file of its own";
    }
    if (Kind kind = Look(path); kind != Kind::Missing && kind != Kind::Regular) return NotAStoreFile(path, kind);
    for (const char* suffix : kCompanions)
        if (Kind kind = Look(path + suffix); kind != Kind::Missing && kind != Kind::Regular)
            return NotAStoreFile(path + suffix, kind);
    return {};
}

std::string HeaderProblem(const unsigned char* header, std::size_t headerBytes, std::int64_t size, bool liveLog) {
    static const char kMagic[] = "SQLite format 3";  // and its terminating zero
    // The length test comes first because the fields read below reach up to byte 95 of the header.
    if (headerBytes < 100 || std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return "not a database (" + Bytes(size) + " without an SQLite header)";
    const unsigned field = (unsigned{header[16]} << 8) | header[17];
    // The field has two bytes and cannot hold 65536, so the format writes that size as 1. Bytes 10
    // 00 give 4096 directly.
    const std::int64_t pageSize = field == 1 ? 65536 : field;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
    // 992 and is refused. This also keeps zero away from the remainder taken below.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return "not a database (page size " + std::to_string(field) + ")";
    // A live log holds pages the file does not yet have; SQLite settles the size from it.
    if (liveLog) return {};
    // SQLite reads only schema formats 1 to 4 (0 before any table exists) and refuses any
    // other with a plain error, which would leave the file in place and every launch in memory.
    const std::uint32_t format = BigEndian32(header + 44), cookie = BigEndian32(header + 40);
    // Format 0 passes only while the schema cookie is 0 too. A cookie of 7 with format 0 means a
    // schema was once written, so the header contradicts itself.
    if (format > 4 || (format == 0 && cookie != 0))
        return "damaged: its header gives schema format " + std::to_string(format) + ", not 1 to 4";
    // With 4096-byte pages, 12288 bytes is three whole pages; 10000 leaves a remainder of 1808 and
    // is reported as cut short.
    if (size % pageSize != 0)
        return "damaged: " + Bytes(size) + " is not a whole number of " + std::to_string(pageSize) +
               "-byte pages";
    // The page count is only kept by writers that also stamp "version valid for" with the
    // change counter; every SQLite since 2010 does.
    const std::uint32_t pages = BigEndian32(header + 28);
    // A count of 0, or stamps that differ, means the count cannot be relied on, so the size is not
    // judged by it. With equal stamps, 4 pages of 4096 need 16384 bytes, and a file of 12288 is
    // reported. The product is computed in 64 bits, so a large count does not wrap.
    if (pages != 0 && BigEndian32(header + 92) == BigEndian32(header + 24) && pages * pageSize != size)
        return "damaged: " + Bytes(size) + ", but its header counts " + std::to_string(pages) +
               " pages of " + std::to_string(pageSize) + " bytes";
    return {};
}

bool DeleteAll(const std::string& path, std::string* error) {
    if (std::string problem = PathProblem(path); !problem.empty()) {
        *error = problem + "; nothing was deleted";
        return false;
    }
    // A store another launch holds is never deleted: its lock is held while the names go.
    HeldFile held;
    // A missing main file gives no descriptor and no lock, yet its leftover companions are still
    // deleted below. O_NONBLOCK keeps the open from hanging if a FIFO has taken the name.
    if (int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); fd >= 0) {
        held = HeldFile(fd);
        switch (TakeLaunchLock(fd)) {
            case storeplatform::Lock::Taken: break;
            case storeplatform::Lock::Held:
                *error = Quoted(path) + " is in use by another launch; nothing was deleted";
                return false;
            case storeplatform::Lock::Failed:
                *error = "cannot lock " + Quoted(path) + ": " + std::strerror(errno) + "; nothing was deleted";
                return false;
        }
    }
    for (const std::string& name : {path, path + "-wal", path + "-shm", path + "-journal"}) {
        // A name that is already gone counts as deleted, so a call that stopped halfway can simply
        // be repeated. After a failure here, the names earlier in the list are already gone.
        if (unlink(name.c_str()) != 0 && errno != ENOENT) {
            *error = "cannot delete " + Quoted(name) + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// Returns the first companion that could matter to a database at this path, or empty. A "-wal" or
// "-shm" counts by its presence alone; a "-journal" is read first, because some leftovers of it
// are harmless.
std::string StrayCompanion(const std::string& path) {
    for (const char* suffix : {"-wal", "-shm"})
        if (Look(path + suffix) != Kind::Missing) return path + suffix;
    const std::string journal = path + "-journal";
    if (Look(journal) == Kind::Missing) return {};
    int fd = open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // From here on doubt counts against the journal: one that cannot be opened or read, or is not
    // a regular file, is returned as stray.
    if (fd < 0) return journal;
    unsigned char header[20] = {};
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const ssize_t got = regular ? pread(fd, header, sizeof header, 0) : -1;
    close(fd);
    if (got < 0) return journal;
    static const unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    // SQLite writes the journal's magic last and never rolls back a journal that does not start
    // with it; one whose header says the database was empty restores nothing.
    const bool unfinished = got == 0 || header[0] == 0;
    // Bytes 16 to 19 hold the database's size in pages when the transaction began. A value of 3
    // means there is content to roll back, so the journal is returned; 0 lets it pass.
    const bool startedEmpty = got == 20 && std::memcmp(header, kMagic, 8) == 0 && BigEndian32(header + 16) == 0;
    return unfinished || startedEmpty ? std::string() : journal;
}

bool HasLiveLog(const std::string& path) {
    for (const char* suffix : {"-wal", "-journal"}) {
        struct stat info;
        // An empty log holds nothing to replay. "-shm" is not asked about, since it is only an
        // index that SQLite rebuilds from the log.
        if (Look(path + suffix, &info) == Kind::Regular && info.st_size > 0) return true;
    }
    return false;
}

// Finds a whole database lying under a companion's name, by its first 16 bytes. Names that cannot
// be opened, are not regular files or are shorter than that are passed over.
std::string DatabaseAsCompanion(const std::string& path) {
    static const char kMagic[] = "SQLite format 3";  // and its terminating zero
    for (const char* suffix : kCompanions) {
        const std::string name = path + suffix;
        int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        char header[sizeof kMagic] = {};
        struct stat info {};
        const bool database = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                              pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header) &&
                              std::memcmp(header, kMagic, sizeof kMagic) == 0;
        close(fd);
        if (database) return name;
    }
    return {};
}

HeldFile::~HeldFile() {
    if (fd_ >= 0) close(fd_);
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
    // Without this test, self-assignment would close the descriptor and then keep its number.
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

storeplatform::Lock TakeLaunchLock(int fd) {
    // Long enough for a launch that is closing the store (its last commit and checkpoint);
    // a launch that is playing keeps it far longer.
    constexpr auto kWait = std::chrono::milliseconds(kLaunchLockWaitMs);
    const auto until = std::chrono::steady_clock::now() + kWait;
    for (;;) {
        storeplatform::Lock lock = storeplatform::TryLaunchLock(fd);
        // The lock is tried before the clock is looked at, so there is at least one attempt
        // however short the wait. Only Held is retried; Failed goes back at once, and Held is
        // returned once the time is up.
        if (lock != storeplatform::Lock::Held || std::chrono::steady_clock::now() >= until) return lock;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool Writable(const std::string& path, bool exists) {
    // SQLite creates and deletes its journal or log beside the database, so the folder must be
    // writable even when the file itself already is.
    if (!storeplatform::AccessibleAsEffectiveUser(Folder(path), W_OK | X_OK)) return false;
    return !exists || storeplatform::AccessibleAsEffectiveUser(path, W_OK);
}

// Checks everything first, claims a number with an empty file, moves the companions, and renames
// the database last, over that empty file. Failures along the way put back what was moved. Without
// withDatabase only the companions move, and the returned name is just the stem they now share.
std::string MoveAside(const std::string& path, bool withDatabase, std::string* error, int lockedFd) {
    std::vector<std::string> present;
    std::vector<struct stat> checked;  // what each present companion was when looked at
    for (const char* suffix : kCompanions) {
        struct stat info;
        Kind kind = Look(path + suffix, &info);
        if (kind == Kind::Missing) continue;
        if (kind != Kind::Regular) {
            *error = NotAStoreFile(path + suffix, kind);
            return {};
        }
        present.emplace_back(suffix);
        checked.push_back(info);
    }
    struct stat database {};
    if (withDatabase) {
        if (Kind kind = Look(path, &database); kind != Kind::Regular) {
            *error = kind == Kind::Missing ? Quoted(path) + " is gone" : NotAStoreFile(path, kind);
            return {};
        }
        struct stat locked {};
        // The lock belongs to the open file, not to the name. If the name now leads to another
        // file, moving it would take one this launch has not locked. Inode numbers repeat across
        // devices, so both are compared; a negative lockedFd skips the check.
        if (lockedFd >= 0 && (fstat(lockedFd, &locked) != 0 || locked.st_dev != database.st_dev ||
                              locked.st_ino != database.st_ino)) {
            *error = Quoted(path) + " changed while the store was being kept aside";
            return {};
        }
    }
    // Whether the name, now moved, is still the file looked at above; else something was put in
    // its place in between, and it goes back.
    auto same = [](const std::string& name, const struct stat& before) {
        struct stat now;
        return lstat(name.c_str(), &now) == 0 && now.st_dev == before.st_dev && now.st_ino == before.st_ino;
    };

    for (int n = 1; n < 100000; ++n) {
        const std::string target = path + ".corrupt-" + std::to_string(n);
        struct stat info;
        const bool taken = lstat(target.c_str(), &info) == 0 || errno != ENOENT;
        // An empty file may be left from a move that was interrupted. If "-wal" had already
        // reached ".corrupt-1", the next call reuses number 1, since it no longer moves a "-wal",
        // and the database ends up beside its own log again.
        const bool reserved = taken && IsReservation(info);
        if (taken && !reserved) continue;
        bool clash = false;
        for (const char* suffix : kCompanions) {
            const bool moving = std::find(present.begin(), present.end(), suffix) != present.end();
            // A free number needs all its names free; a reserved one only those this move makes.
            if ((moving || !reserved) && Exists(target + suffix)) clash = true;
        }
        if (clash) continue;
        if (!reserved) {
            int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            // Another process created the name after the look above. O_EXCL makes that visible,
            // and the next number is tried.
            if (fd < 0 && errno == EEXIST) continue;
            if (fd < 0) {
                *error = "cannot create " + Quoted(target) + ": " + std::strerror(errno);
                return {};
            }
            close(fd);
        }
        auto undo = [&](std::size_t movedCount) {
            // A log left beside a fresh file would be replayed into it, so every one goes back.
            for (std::size_t i = 0; i < movedCount; ++i) RenameNoReplace(target + present[i], path + present[i]);
            struct stat left;
            // Removes only a reservation made by this call, and only while it is still empty; one
            // found here earlier stays.
            if (!reserved && lstat(target.c_str(), &left) == 0 && IsReservation(left)) unlink(target.c_str());
        };
        for (std::size_t i = 0; i < present.size(); ++i) {
            if (int err = RenameNoReplace(path + present[i], target + present[i]); err != 0) {
                *error = "cannot move " + Quoted(path + present[i]) + ": " + std::strerror(err);
                // Entry i has not moved, so only the i before it go back. The mismatch below
                // passes i + 1, because by then entry i has moved as well.
                undo(i);
                return {};
            }
            if (!same(target + present[i], checked[i])) {
                *error = Quoted(path + present[i]) + " changed while the store was being kept aside";
                undo(i + 1);
                return {};
            }
        }
        if (withDatabase) {
            // Replaces only our own empty reservation.
            if (lstat(target.c_str(), &info) != 0 || !IsReservation(info)) {
                *error = Quoted(target) + " changed while the store was being kept aside";
                undo(present.size());
                return {};
            }
            // Plain rename, because the target exists as the reservation and a rename that refuses
            // to replace would fail.
            if (rename(path.c_str(), target.c_str()) != 0) {
                *error = std::strerror(errno);
                undo(present.size());
                return {};
            }
            if (!same(target, database)) {
                *error = Quoted(path) + " changed while the store was being kept aside";
                // The reservation is gone, so this cannot replace anything at the old name.
                RenameNoReplace(target, path);
                undo(present.size());
                return {};
            }
        } else if (lstat(target.c_str(), &info) == 0 && IsReservation(info)) {
            // With no database to take its place, the empty file has done its work of holding the
            // number.
            unlink(target.c_str());
        }
        SyncFolder(path);
        return target;
    }
    *error = "no free name to keep it under";
    return {};
}

}  // namespace engine::storefiles
