/*
 * Gives the storage tests temporary folders, raw file access, log matching and a SQLite file
 * system that counts and fails calls. FaultVfs registers a copy of the default VFS whose xOpen is
 * the local Open. That opens the real file in the memory behind a FaultFile and installs kMethods,
 * so later calls on the file land in the wrappers here, which reach the counters and fault
 * settings through the owner pointer and pass the rest on to the real methods.
 */
#include "tests/engine/storage/StorageTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::storagetest {

TempFolder::TempFolder() {
    std::string pattern = ::testing::TempDir() + "paw-storage-XXXXXX";
    // mkdtemp replaces the X characters in the string's own buffer, so pattern holds the real
    // folder name afterwards.
    char* made = mkdtemp(pattern.data());
    if (!made) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    root_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The overload with an error code does not throw, which matters in a destructor; a folder that
    // is already gone is fine too.
    std::filesystem::remove_all(root_, ec);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) {
    struct stat info;
    // lstat does not follow links, so a symbolic link counts as existing even when its target is
    // gone.
    return lstat(path.c_str(), &info) == 0;
}

::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // Ends at the shorter length when one is a prefix of the other: "abc" against "ab" reports
    // byte 2.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size()
                                         << ", first difference at byte " << at;
}

void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT only returns from this helper; the calling test is marked as failed but runs on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

int CountErrors(const LogCapture& log, std::initializer_list<std::string_view> parts) {
    int count = 0;
    for (const LogLine& line : log.lines()) {
        if (line.level != LogLevel::Error) continue;
        // Starts true, so an empty list of parts matches every error line.
        bool all = true;
        for (std::string_view part : parts) all = all && line.text.find(part) != std::string::npos;
        count += all;
    }
    return count;
}

namespace {

// SQLite allocates one block per file. This header sits at its start and the real VFS's file
// object follows at this + 1. base has to stay the first member, since SQLite's pointer to it is
// cast to FaultFile.
struct FaultFile {
    sqlite3_file base;
    FaultVfs* owner;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultFile* Wrap(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file); }
sqlite3_file* Real(sqlite3_file* file) { return Wrap(file)->real(); }
const sqlite3_io_methods* M(sqlite3_file* file) { return Real(file)->pMethods; }

int Close(sqlite3_file* f) { return M(f)->xClose(Real(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    ++Wrap(f)->owner->reads;
    return M(f)->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // Counted before the fault check, so a write that is made to fail still shows in the count.
    ++Wrap(f)->owner->writes;
    if (Wrap(f)->owner->failWrites != SQLITE_OK) return Wrap(f)->owner->failWrites;
    return M(f)->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return M(f)->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
    ++Wrap(f)->owner->syncs;
    if (Wrap(f)->owner->failSyncs != SQLITE_OK) return Wrap(f)->owner->failSyncs;
    return M(f)->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return M(f)->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return M(f)->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return M(f)->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return M(f)->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return M(f)->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return M(f)->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return M(f)->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return M(f)->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return M(f)->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { M(f)->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return M(f)->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    *out = nullptr;  // no memory-mapped reads: every read is counted
    (void)f, (void)offset, (void)amount;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 tells SQLite that the shared-memory methods, which a write-ahead log needs, and the
// two fetch methods are present.
const sqlite3_io_methods kMethods = {
    .iVersion = 3,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = ShmMap,
    .xShmLock = ShmLock,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = ShmUnmap,
    .xFetch = Fetch,
    .xUnfetch = Unfetch,
};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* owner = static_cast<FaultVfs*>(vfs->pAppData);
    Wrap(file)->owner = owner;
    // Only the main database is affected; its log and other files open as asked. Read-write and
    // create are cleared first because SQLite wants just one access mode.
    if (owner->readOnly && (flags & SQLITE_OPEN_MAIN_DB))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    if (!owner->redirectDatabaseTo.empty() && (flags & SQLITE_OPEN_MAIN_DB)) name = owner->redirectDatabaseTo.c_str();
    // The real VFS is passed, not ours, so that it finds its own pAppData rather than the FaultVfs
    // pointer.
    int rc = owner->real()->xOpen(owner->real(), name, Real(file), flags, outFlags);
    // SQLite calls xClose even after a failed open if pMethods is set, so it must be null then.
    file->pMethods = rc == SQLITE_OK ? &kMethods : nullptr;
    return rc;
}

}  // namespace

FaultVfs::FaultVfs() : real_(sqlite3_vfs_find(nullptr)) {
    vfs_ = *real_;
    vfs_.iVersion = real_->iVersion;
    // Room for both objects in the block SQLite allocates; with less, the real file would run past
    // its end.
    vfs_.szOsFile = static_cast<int>(sizeof(FaultFile)) + real_->szOsFile;
    vfs_.pNext = nullptr;
    vfs_.zName = "paw-fault";
    vfs_.pAppData = this;
    vfs_.xOpen = Open;
    sqlite3_vfs_register(&vfs_, 1);
}

// SQLite makes a remaining VFS the default again. Files opened through this one point to it, so
// their stores must be closed by now.
FaultVfs::~FaultVfs() { sqlite3_vfs_unregister(&vfs_); }

}  // namespace engine::storagetest
