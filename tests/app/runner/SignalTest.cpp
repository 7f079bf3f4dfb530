// SIGTERM, SIGINT and SIGHUP end a headless run as a quit does: the frame that sees the signal
// is the last, and the store commits, checkpoints and syncs before the program exits.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/runner/Session.h"
#include "engine/core/Runtime.h"
#include "engine/storage/SqliteProgressStore.h"

namespace pet::runner {
namespace {

namespace fs = std::filesystem;

void OneScene(engine::Runtime& rt) {
    rt.RegisterScene("Boot", [] {});
}

TEST(RunnerSignals, EachQuitSignalEndsTheRunWithTheStoreClosedProperly) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const fs::path folder = fs::temp_directory_path() / ("pawhouse-signal-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string store = (folder / "progress.db").string(), script = (folder / "long.paw").string();
        // Far more frames than the test waits for.
        std::ofstream(script) << "store TotalCash 7\nframes 5000000\n";

        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::istringstream in;
            std::ostringstream out, err;
            const int code = RunCommandLine({"--headless", "--script", script, "--store", store}, {in, out, err}, OneScene);
            std::fputs(err.str().c_str(), stderr);
            _exit(code);
        }
        // The first frame's commit has reached the log: the run is playing.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::error_code ec;
        while (!(fs::exists(store + "-wal", ec) && fs::file_size(store + "-wal", ec) > 0) &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        kill(child, signal);
        int status = 0;
        pid_t ended = 0;
        while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (ended == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << "the run did not end on the signal";
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_FALSE(fs::exists(store + "-wal")) << "the log was checkpointed into the file at the quit";
        auto opened = engine::SqliteProgressStore::Open(store);
        ASSERT_TRUE(opened.store) << opened.problem;
        EXPECT_EQ(opened.store->GetInt("TotalCash"), 7);
        opened.store.reset();
        fs::remove_all(folder);
    }
}

}  // namespace
}  // namespace pet::runner
