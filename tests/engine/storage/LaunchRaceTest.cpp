// Two launches that open one store at the same moment: exactly one holds it and saves, the
// other is told it is in use, each time, for a new store and for one that exists.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/storage/ProgressStore.h"
#include "engine/storage/SqliteProgressStore.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

using storagetest::TempFolder;

int Runs() {
    const char* text = std::getenv("PAW_RACE_RUNS");
    return text ? std::atoi(text) : 60;
}

// A launch in a child process: waits for the start, opens the store, reports what it got
// ('F' the file, 'U' in use, 'X' anything else) and, holding the file, adds one to "Launches";
// then waits to be let go.
pid_t Launch(const std::string& path, int start, int report, int release) {
    pid_t child = fork();
    if (child != 0) return child;
    char go = 0;
    if (read(start, &go, 1) != 1) _exit(3);
    {
        LogCapture quiet;
        OpenedStore opened = OpenStoreForLaunch(path);
        const char got = opened.outcome == StoreOutcome::OnFile  ? 'F'
                         : opened.outcome == StoreOutcome::InUse ? 'U'
                                                                 : 'X';
        opened.store->SetInt("Launches", opened.store->GetInt("Launches") + 1);
        opened.store->Commit();
        if (write(report, &got, 1) != 1) _exit(3);
        if (read(release, &go, 1) != 1) _exit(3);
        if (!opened.store->Close()) _exit(4);
    }
    _exit(0);
}

TEST(LaunchRace, OfTwoLaunchesStartedTogetherExactlyOneHoldsTheStore) {
    const int runs = Runs();
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "an existing store" : "a new store");
        TempFolder folder;
        const std::string path = folder.Path("progress.db");
        int saved = 0;
        for (int run = 0; run < runs; ++run) {
            if (!existing) ::unlink(path.c_str());
            int start[2], report[2], release[2];
            ASSERT_EQ(pipe(start), 0);
            ASSERT_EQ(pipe(report), 0);
            ASSERT_EQ(pipe(release), 0);
            const pid_t a = Launch(path, start[0], report[1], release[0]);
            const pid_t b = Launch(path, start[0], report[1], release[0]);
            ASSERT_GT(a, 0);
            ASSERT_GT(b, 0);
            // Both children wait on the same pipe: two bytes let them go at once.
            ASSERT_EQ(write(start[1], "gg", 2), 2);
            char got[2] = {};
            ASSERT_EQ(read(report[0], &got[0], 1), 1);
            ASSERT_EQ(read(report[0], &got[1], 1), 1);
            ASSERT_EQ(write(release[1], "rr", 2), 2);
            int statusA = 0, statusB = 0;
            waitpid(a, &statusA, 0);
            waitpid(b, &statusB, 0);
            for (int fd : {start[0], start[1], report[0], report[1], release[0], release[1]}) close(fd);
            const std::string outcomes = std::string(got, 2);
            ASSERT_TRUE(outcomes == "FU" || outcomes == "UF") << "run " << run << ": " << outcomes;
            ASSERT_TRUE(WIFEXITED(statusA) && WEXITSTATUS(statusA) == 0 && WIFEXITED(statusB) && WEXITSTATUS(statusB) == 0)
                << "run " << run;
            ++saved;
            if (existing) {
                // Only the holder's write reached the file, every time.
                auto opened = SqliteProgressStore::Open(path);
                ASSERT_TRUE(opened.store) << opened.problem;
                ASSERT_EQ(opened.store->GetInt("Launches"), saved) << "run " << run;
            }
        }
    }
}

}  // namespace
}  // namespace engine
