#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <limits>
#include <cstdio>
#include <cstdlib>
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

// Write number n (from 1) stores n under key (n - 1) % kKeys; the writes go in frames of one to
// five, the frame that starts with write n holding FrameSize(n) of them. The writes up to a
// frame's end leave exactly one possible picture: the latest n is the largest value, and every
// other key holds the last number of its own below it.
int FrameSize(int first) { return 1 + static_cast<int>((static_cast<unsigned>(first) * 2654435761u) >> 29) % 5; }

int Latest(const ProgressStore& store) {
    int latest = 0;
    for (int k = 0; k < kKeys; ++k) latest = std::max(latest, store.GetInt(KeyName(k)));
    return latest;
}

// The writer writes until it is killed. The numbers it writes grow from run to run, so the
// test starts a new file once they pass kNewFileAfter, and a writer that reaches kCeiling (a
// billion writes in one run: never, unless its kill went astray) stops writing and waits for
// the kill rather than ending: a limit of the test's own never fails the store.
constexpr int kNewFileAfter = 1000000000;
constexpr int kCeiling = std::numeric_limits<int>::max() - 8;

// Shared with the test: the last write whose frame's commit has returned, the last one handed
// to a commit at all, and whether the writer reached kCeiling.
struct Progress {
    std::atomic<int> acknowledged;
    std::atomic<int> handed;
    std::atomic<bool> atCap;
};

// Exit statuses of a writer that ends on its own: each is a fault of the store.
constexpr int kOpenFailed = 3, kCommitFailed = 2;

std::string WhyItEnded(int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == kOpenFailed) return "the store did not open";
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCommitFailed) return "a commit failed";
    if (WIFSIGNALED(status)) return "it died of signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

[[noreturn]] void WriteUntilKilled(const std::string& path, Progress* progress) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto opened = SqliteProgressStore::Open(path);
    if (!opened.store) _exit(kOpenFailed);
    SqliteProgressStore& store = *opened.store;
    int n = Latest(store);
    progress->acknowledged = progress->handed = n;
    // The last write of each batch handed over, by batch number, until it is acknowledged.
    std::deque<std::pair<std::uint64_t, int>> inFlight;
    auto acknowledge = [&] {
        const std::uint64_t committed = store.batchesCommitted();
        while (!inFlight.empty() && inFlight.front().first <= committed) {
            progress->acknowledged = inFlight.front().second;
            inFlight.pop_front();
        }
    };
    for (int frame = 1; n < kCeiling; ++frame) {
        const int end = n + FrameSize(n + 1);
        while (n < end) {
            ++n;
            store.SetInt(KeyName((n - 1) % kKeys), n);
        }
        progress->handed = n;
        // Now and then a scene load or a trip to the background: the log is synced too.
        if (frame % 7 == 0)
            store.Persist();
        else if (!store.Commit())
            _exit(kCommitFailed);
        inFlight.emplace_back(store.batchesHanded(), n);
        acknowledge();
    }
    // The test's ceiling, reached before the kill: the store keeps working on what it was
    // handed, and the writer waits to be killed.
    progress->atCap = true;
    for (;;) {
        acknowledge();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// PAW_KILL_RUNS sets the number of kills (1000 unless given), PAW_KILL_SEED replays a run's
// moments.
TEST(ProgressStoreCrash, AKilledWriterLosesNoAcknowledgedWriteAndLeavesAFileThatOpensCleanly) {
    TempFolder folder;
    int files = 1;
    std::string path = folder.Path("progress-1.db");
    const int runs = EnvInt("PAW_KILL_RUNS", 1000);
    const unsigned seed = static_cast<unsigned>(EnvInt("PAW_KILL_SEED", static_cast<int>(std::random_device{}() >> 1)));
    std::printf("kill test: %d kills, seed %u (PAW_KILL_SEED=%u PAW_KILL_RUNS=%d replays it)\n", runs, seed, seed, runs);
    std::fflush(stdout);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* progress = new (shared) Progress{};

    int latest = 0, duringWrites = 0, reachedCap = 0;
    for (int run = 0; run < runs; ++run) {
        if (latest > kNewFileAfter) {
            EXPECT_FALSE(FileExists(path + ".corrupt-1"));
            path = folder.Path("progress-" + std::to_string(++files) + ".db");
            latest = 0;
        }
        progress->acknowledged = progress->handed = latest;
        progress->atCap = false;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteUntilKilled(path, progress);
        // A third of the kills come at any moment from the start, often while the file is
        // still being opened (and so recovered); the rest in the middle of writing.
        int status = 0;
        pid_t ended = 0;
        if (random() % 3 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 5000)(random)));
        } else {
            const int target = latest + std::uniform_int_distribution<int>(1, 3 * kKeys)(random);
            while (progress->acknowledged < target && !progress->atCap && (ended = waitpid(child, &status, WNOHANG)) == 0)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(random)));
        }
        if (ended == 0) {
            kill(child, SIGKILL);
            ASSERT_EQ(waitpid(child, &status, 0), child);
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "run " << run << ": the writer ended before its kill: " << WhyItEnded(status);
        reachedCap += progress->atCap;

        LogCapture log;
        auto opened = SqliteProgressStore::Open(path);  // checks integrity before loading
        ASSERT_TRUE(opened.store) << "run " << run << ": " << opened.problem;
        ASSERT_TRUE(log.lines().empty()) << "run " << run << ": " << log.lines().front().text;
        const int before = latest;
        latest = Latest(*opened.store);
        const int acknowledged = progress->acknowledged, handed = progress->handed;
        if (acknowledged > before) ++duringWrites;
        // Frames handed over but not yet acknowledged may or may not have landed, each whole or
        // not at all; every acknowledged one has.
        int frameEnd = acknowledged;
        while (frameEnd < latest) frameEnd += FrameSize(frameEnd + 1);
        ASSERT_TRUE(latest >= acknowledged && latest <= handed && frameEnd == latest)
            << "run " << run << ": " << latest << " on disk, " << acknowledged << " acknowledged, " << handed
            << " handed over";
        for (int k = 0; k < kKeys; ++k) {
            int expected = latest - ((latest - 1 - k) % kKeys + kKeys) % kKeys;
            ASSERT_EQ(opened.store->GetInt(KeyName(k)), std::max(expected, 0))
                << "run " << run << ": " << KeyName(k) << " at " << latest;
        }
    }
    // Only ever the test's own fault, so it is told, not failed.
    if (reachedCap > 0) std::printf("kill test: %d of %d writers reached the test's ceiling before their kill\n", reachedCap, runs);
    if (files > 1) std::printf("kill test: %d files, each started once the numbers passed %d\n", files, kNewFileAfter);
    EXPECT_GE(duringWrites, runs / 3) << "most kills should come while frames are being written";
    EXPECT_FALSE(FileExists(path + ".corrupt-1"));
    munmap(shared, sizeof(Progress));
}

}  // namespace
}  // namespace engine
