#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace engine::storagetest {

// A fresh folder under the test temp dir, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(std::string_view name) const { return root_ + "/" + std::string(name); }

private:
    std::string root_;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// Compares file contents without printing them.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected);

// Runs SQL on the file through a plain connection; fails the test on an SQLite error.
void RunSql(const std::string& path, const std::string& sql);

// The error lines that contain every one of the parts.
int CountErrors(const LogCapture& log, std::initializer_list<std::string_view> parts);

// Wraps the default SQLite file system and stands in as the default while alive, so a test can
// count what a store does on disk and make its writes fail.
class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    int failWrites = SQLITE_OK;  // returned by every write while set
    int failSyncs = SQLITE_OK;   // returned by every sync while set
    bool readOnly = false;       // database files opened from now on are read-only
    // When set, a database file opened from now on is this file instead of the one asked for,
    // as if its name had been pointed elsewhere between a check and SQLite's open.
    std::string redirectDatabaseTo;
    int reads = 0;
    int writes = 0;
    int syncs = 0;

    void ResetCounts() { reads = writes = syncs = 0; }
    sqlite3_vfs* real() const { return real_; }

private:
    sqlite3_vfs vfs_;
    sqlite3_vfs* real_;
};

}  // namespace engine::storagetest
