/*
 * Runs SqliteProgressStore on real files in a temporary folder and checks what reaches the disk,
 * what is logged and what a reopened store reads. SetInt changes memory, Commit hands the changes
 * over as a batch, and WaitForCommit tells whether they were written; Persist and WaitForPersist
 * do the like for the sync. FaultVfs takes the place of SQLite's default file system to count or
 * fail file calls, so it has to be in place before a store opens and outlive it. LogCapture
 * collects the log lines, and CountErrors picks out the errors by parts of their text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/ProgressStore.h"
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

    // Gives each key its index plus one, from TotalCash = 1 to Cloud = 13, so that none holds 0,
    // which is also what an absent key reads. The store closes on return, so a later Open gets the
    // values from the file.
    void Fill() {
        auto store = Open();
        for (std::size_t i = 0; i < kGameKeys.size(); ++i) store->SetInt(kGameKeys[i], static_cast<int>(i) + 1);
    }

    // Has to stay ahead of path_, whose initialiser calls it: members are initialised in the order
    // of declaration.
    TempFolder folder_;
    std::string path_ = folder_.Path("progress.db");
};

TEST_F(SqliteProgressStoreTest, ReadsAfterOpenNeverTouchTheDisk) {
    Fill();
    // Declared ahead of the store: locals are destroyed in reverse order, so the store closes its
    // files while the wrapper still exists.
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

// A frame's writes are one transaction, appended to the log without a sync; the sync comes
// later, off the frame (Persist) or at close.
TEST_F(SqliteProgressStoreTest, AFramesWritesAreOneCommitWithoutASyncAndARepeatCostsNothing) {
    struct Case {
        const char* name;
        int before;
        std::vector<int> writes;  // to "Oven" within one frame
        bool touchesDisk;
    };
    // "Changed and changed back" is the odd one: its 2 differs from the old 1, so a batch is
    // handed over, yet the value ends at 1 and no file write may follow.
    const Case cases[] = {
        {"new value", 1, {2}, true},
        {"back to zero", 1, {0}, true},
        {"many changes in one frame", 1, {2, 3, 4, 5}, true},
        {"same value", 1, {1}, false},
        {"changed and changed back", 1, {2, 1}, false},
        {"zero on an absent key", 0, {0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an absent "Oven"; a file left by the case before would give the
        // last one a stored value to overwrite.
        std::remove(path_.c_str());
        FaultVfs vfs;
        auto store = Open();
        if (c.before != 0) store->SetInt("Oven", c.before);
        // Gives the setup commit something to write even when before is 0. Waiting for it keeps
        // its writes out of the counts reset below.
        store->SetInt("Tap", 1);
        store->Commit();
        ASSERT_TRUE(store->WaitForCommit());
        vfs.ResetCounts();
        for (int value : c.writes) store->SetInt("Oven", value);
        EXPECT_EQ(vfs.writes, 0) << "SetInt only changes memory";
        EXPECT_EQ(store->GetInt("Oven"), c.writes.back());
        const std::uint64_t handed = store->batchesHanded();
        const bool changed = std::any_of(c.writes.begin(), c.writes.end(), [&](int v) { return v != c.before; });
        store->Commit();
        // Pending means not yet handed over, so this is 0 straight after Commit, before the batch
        // is known to be written.
        EXPECT_EQ(store->pendingWrites(), 0u);
        EXPECT_TRUE(store->WaitForCommit());
        EXPECT_EQ(store->batchesCommitted(), store->batchesHanded());
        EXPECT_EQ(store->batchesHanded(), handed + (changed ? 1 : 0)) << "one batch for the frame";
        EXPECT_EQ(vfs.writes > 0, c.touchesDisk) << vfs.writes << " writes";
        EXPECT_EQ(vfs.syncs, 0);
        const int frameWrites = vfs.writes;
        vfs.ResetCounts();
        store->Commit();
        EXPECT_TRUE(store->WaitForCommit());
        EXPECT_EQ(store->batchesHanded(), handed + (changed ? 1 : 0));
        EXPECT_EQ(vfs.writes, 0) << "a frame without writes commits nothing";
        if (c.touchesDisk) {
            // The case with four values puts this bound to the test: a commit for each would take
            // at least four writes.
            EXPECT_LE(frameWrites, 3) << "one transaction, not one per write";
        }
    }
}

TEST_F(SqliteProgressStoreTest, PersistSyncsOffTheFrameAndEverythingCommittedIsInTheFile) {
    auto store = Open();
    store->SetInt("TotalCash", 50);
    store->Persist();
    EXPECT_EQ(store->pendingWrites(), 0u);
    EXPECT_EQ(store->WaitForPersist(), 1u);
    store->SetInt("TotalCash", 55);
    store->Persist();
    store->Persist();
    // Every Persist counts, even one with nothing new to save: one before and two here make 3.
    EXPECT_EQ(store->WaitForPersist(), 3u);
    // What a reader finds after a power cut is what the synced log and file hold: copy both
    // while the store is still open and read the copy.
    TempFolder copy;
    storagetest::WriteBytes(copy.Path("progress.db"), storagetest::ReadBytes(path_));
    // The newest value may still be only in SQLite's write-ahead log, so the database file alone
    // could read 50. The shared-memory file can be left out, as SQLite rebuilds it from the log.
    storagetest::WriteBytes(copy.Path("progress.db-wal"), storagetest::ReadBytes(path_ + "-wal"));
    auto reopened = SqliteProgressStore::Open(copy.Path("progress.db"));
    ASSERT_TRUE(reopened.store) << reopened.problem;
    EXPECT_EQ(reopened.store->GetInt("TotalCash"), 55);
}

TEST_F(SqliteProgressStoreTest, FailedWritesAreKeptAndSavedOnceTheDiskRecovers) {
    TempFolder folder;
    const std::string path = folder.Path("progress.db");
    {
        FaultVfs vfs;
        auto store = SqliteProgressStore::Open(path).store;
        ASSERT_TRUE(store);
        store->SetInt("TotalCash", 50);
        store->Commit();
        ASSERT_TRUE(store->WaitForCommit());

        LogCapture log;
        // Set only after 50 is in the file, so the failures below hit a store that has already
        // saved once.
        vfs.failWrites = SQLITE_FULL;
        store->SetInt("TotalCash", 45);
        store->SetInt("Checker", 1);
        // Enough frames that an auto-checkpoint or a cache spill would have written something.
        for (int frame = 0; frame < 3; ++frame) {
            store->Commit();
            EXPECT_FALSE(store->WaitForCommit());
            EXPECT_FALSE(store->Commit()) << "a commit after a failed one says so";
        }
        // Three failed frames with two commits each still give one line for a key and its value.
        // With the 40 written below, the log ends at three lines: 45, 1 and 40.
        EXPECT_EQ(CountErrors(log, {path, "\"TotalCash\" = 45", "full"}), 1) << ::testing::PrintToString(log.Texts());
        EXPECT_EQ(CountErrors(log, {path, "\"Checker\" = 1", "full"}), 1);
        store->SetInt("TotalCash", 40);
        store->Commit();
        EXPECT_FALSE(store->WaitForCommit());
        EXPECT_EQ(CountErrors(log, {path, "\"TotalCash\" = 40", "full"}), 1) << "a new value is reported again";
        EXPECT_EQ(log.lines().size(), 3u) << ::testing::PrintToString(log.Texts());
        EXPECT_EQ(store->GetInt("TotalCash"), 40);
        EXPECT_EQ(store->GetInt("Checker"), 1);

        vfs.failWrites = SQLITE_OK;
        log.Clear();
        // Only this key is new, but the commit must also carry the values that failed before: the
        // reopened store has to read 40 and 1 as well as 3.
        store->SetInt("MissnNo", 3);
        store->Commit();
        EXPECT_TRUE(store->WaitForCommit());
        EXPECT_TRUE(log.lines().empty());
    }
    LogCapture log;
    auto store = SqliteProgressStore::Open(path).store;
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("TotalCash"), 40);
    EXPECT_EQ(store->GetInt("Checker"), 1);
    EXPECT_EQ(store->GetInt("MissnNo"), 3);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SqliteProgressStoreTest, AStoreWhoseFolderIsDeletedKeepsItsWritesSaysSoAndClosesUnsaved) {
    TempFolder folder;
    const std::string inner = folder.Path("data"), path = inner + "/progress.db";
    // Nothing here creates the "data" folder, so Open has to make it.
    auto store = SqliteProgressStore::Open(path).store;
    ASSERT_TRUE(store);
    store->SetInt("TotalCash", 50);
    store->Commit();
    ASSERT_TRUE(store->WaitForCommit());
    EXPECT_TRUE(store->saving());

    // On POSIX systems a deleted file that is still open goes on taking writes, which are lost
    // when it is closed. Success from SQLite is therefore not enough, and the store has to notice
    // that its path is gone.
    std::filesystem::remove_all(inner);
    LogCapture log;
    for (int frame = 1; frame <= 3; ++frame) {
        store->SetInt("TotalCash", 50 + frame);
        store->Commit();
        EXPECT_FALSE(store->WaitForCommit()) << "frame " << frame;
    }
    EXPECT_FALSE(store->Commit());
    EXPECT_FALSE(store->saving());
    EXPECT_EQ(CountErrors(log, {path, "\"TotalCash\" = 51", "no longer at its path"}), 1)
        << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(store->GetInt("TotalCash"), 53) << "the values stay in memory";
    EXPECT_FALSE(store->Close());
    EXPECT_EQ(CountErrors(log, {path, "could not be saved", "\"TotalCash\""}), 1) << ::testing::PrintToString(log.Texts());
    EXPECT_FALSE(std::filesystem::exists(inner)) << "nothing is made again behind the player's back";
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
        // No Commit came first, so closing is what tries to save 150. The log is declared outside
        // the block to catch what the close reports.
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
        // The wrapper looks at this flag only when a file is opened, so it is set before Open.
        vfs.readOnly = true;
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(CountErrors(log, {path_, "read-only"}), 1) << ::testing::PrintToString(log.Texts());
        EXPECT_EQ(store->GetInt("TotalCash"), 1);
        store->SetInt("TotalCash", 99);
        store->Commit();
        EXPECT_FALSE(store->WaitForCommit());
        EXPECT_EQ(store->GetInt("TotalCash"), 99);
        EXPECT_EQ(CountErrors(log, {path_, "\"TotalCash\" = 99"}), 1);
    }
    log.Clear();
    auto store = Open();
    EXPECT_EQ(store->GetInt("TotalCash"), 1);
    // With no parts to match, CountErrors counts every error line; lines of other levels are
    // allowed here.
    EXPECT_EQ(CountErrors(log, {}), 0);
}

TEST_F(SqliteProgressStoreTest, AStoreInUseIsNotOpenedDeletedOrCheckedByAnother) {
    auto first = Open();
    first->SetInt("TotalCash", 50);
    first->Commit();
    ASSERT_TRUE(first->WaitForCommit());
    auto second = SqliteProgressStore::Open(path_);
    EXPECT_FALSE(second.store);
    EXPECT_EQ(second.error, SqliteProgressStore::OpenError::InUse);
    EXPECT_EQ(second.problem, "in use by another launch");
    {
        LogCapture log;
        // The same refusal one level up: opening for a launch reports the outcome and logs it,
        // where Open only returns it.
        OpenedStore launch = OpenStoreForLaunch(path_);
        EXPECT_EQ(launch.outcome, StoreOutcome::InUse);
        EXPECT_EQ(CountErrors(log, {path_, "in use by another launch"}), 1) << ::testing::PrintToString(log.Texts());
    }
    std::string error;
    EXPECT_FALSE(DeleteProgressStoreFiles(path_, &error));
    EXPECT_NE(error.find("is in use by another launch; nothing was deleted"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::exists(path_));
    bool inUse = false;
    EXPECT_EQ(ProgressStoreIntegrityProblem(path_, &inUse), "in use by another launch");
    EXPECT_TRUE(inUse) << "a lock is no damage";
    // Left uncommitted on purpose: the 55 read at the end shows that closing saves it.
    first->SetInt("TotalCash", 55);
    first.reset();
    // An empty string means no problem. inUse is still true from the call above, so this call has
    // to set it back to false.
    EXPECT_EQ(ProgressStoreIntegrityProblem(path_, &inUse), "");
    EXPECT_FALSE(inUse);
    EXPECT_EQ(Open()->GetInt("TotalCash"), 55);
}

}  // namespace
}  // namespace engine
