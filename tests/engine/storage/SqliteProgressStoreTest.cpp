#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/SqliteProgressStore.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

using storagetest::CountErrors;
using storagetest::FaultVfs;
using storagetest::TempFolder;

const std::vector<std::string> kGameKeys = {"TotalCash", "Checker", "MissnNo", "MapMiss", "IsDraggingItem",
                                            "FridgeDoor", "Oven", "Tap", "Juicer", "Dustbin", "Null", "PoolWater",
                                            "Cloud"};

class SqliteProgressStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqliteProgressStore> Open() {
        auto opened = SqliteProgressStore::Open(path_);
        EXPECT_TRUE(opened.store) << opened.problem;
        return std::move(opened.store);
    }

    void Fill() {
        auto store = Open();
        for (std::size_t i = 0; i < kGameKeys.size(); ++i) store->SetInt(kGameKeys[i], static_cast<int>(i) + 1);
    }

    TempFolder folder_;
    std::string path_ = folder_.Path("progress.db");
};

TEST_F(SqliteProgressStoreTest, ReadsAfterOpenNeverTouchTheDisk) {
    Fill();
    FaultVfs vfs;
    auto store = Open();
    ASSERT_GT(vfs.reads, 0);  // the wrapper does see the store's file
    vfs.ResetCounts();
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < kGameKeys.size(); ++i) EXPECT_EQ(store->GetInt(kGameKeys[i]), static_cast<int>(i) + 1);
        EXPECT_EQ(store->GetInt("NeverWritten"), 0);
    }
    EXPECT_EQ(vfs.reads, 0);
    EXPECT_EQ(vfs.writes, 0);
}

// One sync per change is the cost of durability; a rollback journal would need more.
TEST_F(SqliteProgressStoreTest, AChangeCostsOneSyncBeforeSetIntReturnsAndARepeatCostsNothing) {
    struct Case {
        const char* name;
        int before;
        int after;
        bool touchesDisk;
    };
    const Case cases[] = {
        {"new value", 1, 2, true},
        {"back to zero", 1, 0, true},
        {"same value", 1, 1, false},
        {"zero on an absent key", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(path_.c_str());
        FaultVfs vfs;
        auto store = Open();
        if (c.before != 0) store->SetInt("Oven", c.before);
        vfs.ResetCounts();
        store->SetInt("Oven", c.after);
        EXPECT_EQ(vfs.writes > 0, c.touchesDisk) << vfs.writes << " writes";
        EXPECT_EQ(vfs.syncs, c.touchesDisk ? 1 : 0);
    }
}

TEST_F(SqliteProgressStoreTest, FailedWritesAreKeptAndSavedOnceTheDiskRecovers) {
    struct Case {
        const char* name;
        int failWrites;
        int failSyncs;
        const char* message;
    };
    const Case cases[] = {
        {"disk full", SQLITE_FULL, SQLITE_OK, "full"},
        {"sync fails", SQLITE_OK, SQLITE_IOERR_FSYNC, "I/O error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.Path("progress.db");
        {
            FaultVfs vfs;
            auto store = SqliteProgressStore::Open(path).store;
            ASSERT_TRUE(store);
            store->SetInt("TotalCash", 50);

            LogCapture log;
            vfs.failWrites = c.failWrites;
            vfs.failSyncs = c.failSyncs;
            store->SetInt("TotalCash", 45);
            store->SetInt("Checker", 1);
            EXPECT_EQ(CountErrors(log, {path, "\"TotalCash\" = 45", c.message}), 1) << ::testing::PrintToString(log.Texts());
            EXPECT_EQ(CountErrors(log, {path, "\"Checker\" = 1", c.message}), 1);
            EXPECT_EQ(store->GetInt("TotalCash"), 45);
            EXPECT_EQ(store->GetInt("Checker"), 1);

            vfs.failWrites = vfs.failSyncs = SQLITE_OK;
            log.Clear();
            store->SetInt("MissnNo", 3);
            EXPECT_TRUE(log.lines().empty());
        }
        LogCapture log;
        auto store = SqliteProgressStore::Open(path).store;
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("TotalCash"), 45);
        EXPECT_EQ(store->GetInt("Checker"), 1);
        EXPECT_EQ(store->GetInt("MissnNo"), 3);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(SqliteProgressStoreTest, AWriteThatNeverSucceedsIsReportedAtCloseAndTheOldValueStays) {
    {
        auto store = Open();
        store->SetInt("TotalCash", 50);
    }
    LogCapture log;
    {
        FaultVfs vfs;
        auto store = Open();
        vfs.failWrites = SQLITE_FULL;
        store->SetInt("TotalCash", 150);
        store.reset();
    }
    EXPECT_EQ(CountErrors(log, {path_, "could not be saved", "\"TotalCash\""}), 1) << ::testing::PrintToString(log.Texts());
    log.Clear();
    auto store = Open();
    EXPECT_EQ(store->GetInt("TotalCash"), 50);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqliteProgressStoreTest, AReadOnlyFileStillLoadsAndKeepsChangesInMemory) {
    Fill();
    LogCapture log;
    {
        FaultVfs vfs;
        vfs.readOnly = true;
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(CountErrors(log, {path_, "read-only"}), 1) << ::testing::PrintToString(log.Texts());
        EXPECT_EQ(store->GetInt("TotalCash"), 1);
        store->SetInt("TotalCash", 99);
        EXPECT_EQ(store->GetInt("TotalCash"), 99);
        EXPECT_EQ(CountErrors(log, {path_, "\"TotalCash\" = 99"}), 1);
    }
    log.Clear();
    auto store = Open();
    EXPECT_EQ(store->GetInt("TotalCash"), 1);
    EXPECT_EQ(CountErrors(log, {}), 0);
}

TEST_F(SqliteProgressStoreTest, ASecondOpenWhileInUseFailsWithoutTouchingTheFile) {
    auto first = Open();
    first->SetInt("TotalCash", 50);
    auto second = SqliteProgressStore::Open(path_);
    EXPECT_FALSE(second.store);
    EXPECT_EQ(second.error, SqliteProgressStore::OpenError::Unavailable);
    EXPECT_NE(second.problem.find("in use"), std::string::npos) << second.problem;
    first->SetInt("TotalCash", 55);
    first.reset();
    EXPECT_EQ(Open()->GetInt("TotalCash"), 55);
}

}  // namespace
}  // namespace engine
