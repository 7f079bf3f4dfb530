#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <new>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/storage/ProgressStore.h"
#include "engine/storage/SqliteProgressStore.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

using storagetest::FileExists;
using storagetest::TempFolder;

constexpr int kKeys = 8;

std::string KeyName(int k) { return "Key" + std::to_string(k); }

// Write number n (from 1) stores n under key (n - 1) % kKeys. The writes up to any point leave
// exactly one possible picture: the latest n is the largest value, and every other key holds
// the last number of its own below it.
int Latest(const ProgressStore& store) {
    int latest = 0;
    for (int k = 0; k < kKeys; ++k) latest = std::max(latest, store.GetInt(KeyName(k)));
    return latest;
}

// The last write that has returned in the writer, shared with the test.
struct Progress {
    std::atomic<int> returned;
};

[[noreturn]] void WriteUntilKilled(const std::string& path, Progress* progress) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto store = OpenProgressStore(path);
    int n = Latest(*store);
    progress->returned = n;
    for (++n; n < 100000000; ++n) {
        store->SetInt(KeyName((n - 1) % kKeys), n);
        progress->returned = n;
    }
    _exit(1);
}

TEST(ProgressStoreCrash, AKilledWriterLosesNoReturnedWriteAndLeavesAFileThatOpensCleanly) {
    TempFolder folder;
    const std::string path = folder.Path("progress.db");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) Progress{};

    int latest = 0;
    for (int run = 0; run < 8; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        progress->returned = latest;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteUntilKilled(path, progress);
        // Even runs die at any moment from the start, often while still opening (and so
        // recovering) the file; odd runs die in the middle of writing, a few writes in.
        int status = 0;
        pid_t ended = 0;
        if (run % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        } else {
            const int target = latest + std::uniform_int_distribution<int>(1, 3 * kKeys)(random);
            while (progress->returned < target && (ended = waitpid(child, &status, WNOHANG)) == 0)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 1000)(random)));
        }
        if (ended == 0) {
            kill(child, SIGKILL);
            ASSERT_EQ(waitpid(child, &status, 0), child);
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended on its own: " << status;

        LogCapture log;
        auto opened = SqliteProgressStore::Open(path);
        ASSERT_TRUE(opened.store) << opened.problem;
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
        latest = Latest(*opened.store);
        const int returned = progress->returned;
        // The write in flight at the kill may or may not have landed; every earlier one has.
        EXPECT_TRUE(latest == returned || latest == returned + 1) << latest << " on disk, " << returned << " returned";
        for (int k = 0; k < kKeys; ++k) {
            int expected = latest - ((latest - 1 - k) % kKeys + kKeys) % kKeys;
            EXPECT_EQ(opened.store->GetInt(KeyName(k)), std::max(expected, 0)) << KeyName(k) << " at " << latest;
        }
    }
    EXPECT_GE(latest, 4) << "every writing run returns at least one write";
    EXPECT_FALSE(FileExists(path + ".corrupt-1"));
    munmap(shared, sizeof(Progress));
}

}  // namespace
}  // namespace engine
