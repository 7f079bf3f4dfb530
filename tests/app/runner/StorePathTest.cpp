// The runner's answer to a --store that names something other than a store file: one line on
// the error stream, exit status 2, and nothing at the path opened, moved or deleted.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/runner/Launch.h"
#include "app/runner/Session.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SettingsFile.h"
#include "engine/storage/SqliteProgressStore.h"

namespace pet::runner {
namespace {

namespace fs = std::filesystem;

// The least a launch needs to play: one scene with nothing in it.
void OneScene(engine::Runtime& rt) {
    rt.RegisterScene("Boot", [] {});
}

// Leaves a socket file at the path. Binding creates it and closing the descriptor does not remove
// it, so the file stays with nobody listening. A failed ASSERT here returns from this helper only,
// not from the test.
void Socket(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so that at least one zero byte of the cleared address is left to end the
    // path.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    close(fd);
}

// A plain open of a FIFO for reading waits for a writer, so a runner that opened it to see what it
// is would hang here.
void Fifo(const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << std::strerror(errno); }

// An empty regular file, which SQLite takes as a database with nothing in it yet.
void StoreFile(const std::string& path) { std::ofstream(path) << ""; }

// Name, type and size of everything in the folder.
std::string Listing(const fs::path& folder) {
    std::ostringstream out;
    for (const auto& entry : fs::directory_iterator(folder)) {
        struct stat info;
        // lstat describes a symbolic link itself; stat would follow it and report its target.
        lstat(entry.path().c_str(), &info);
        out << entry.path().filename().string() << ' ' << (info.st_mode & S_IFMT) << ' ' << info.st_size << '\n';
    }
    return out.str();
}

// A launch holding a store while a row runs (another running copy of the game).
std::unique_ptr<engine::SqliteProgressStore> holder;

// Opens the store in this process and keeps it in holder, so it stays held after this returns. The
// commit is waited for so that the holder's own write does not change the folder between the two
// listings.
void Held(const std::string& path) {
    holder = engine::SqliteProgressStore::Open(path).store;
    ASSERT_TRUE(holder);
    holder->SetInt("TotalCash", 400);
    holder->Commit();
    ASSERT_TRUE(holder->WaitForCommit());
}

// One kind of bad path. make gets the full store path and puts the obstacle there or beside it;
// freshStore adds --fresh-store to the launch. The last two fields have defaults, so most rows
// leave them out.
struct Case {
    const char* name;
    std::function<void(const std::string& store)> make;
    bool freshStore;
    const char* problem;  // the line is "pawhouse: OPTION: \"STORE" + problem
    const char* at = "progress.db";  // the --store name in the folder
    const char* option = "--store";
};

// Must be defined before kCases, which keeps its c_str(): objects in one source file are
// initialised in the order they are written.
const std::string kInUse = "\" is in use by another launch; nothing was played or saved";

// A problem starts right after the store path, still inside the quotes, so a row can name a side
// file with "-wal\"" first. It may also stop early, as the last row does before the system's
// reason. In that row "file" is a regular file, so no folder can be made there. The row for a live
// store's log is given progress.db-wal as its store and holds progress.db beside it.
const Case kCases[] = {
    {"folder", [](auto& p) { fs::create_directory(p); }, false, "\" is a folder, not a store file"},
    {"folder, fresh", [](auto& p) { fs::create_directory(p); }, true, "\" is a folder, not a store file"},
    {"FIFO", Fifo, false, "\" is a FIFO, not a store file"},
    {"FIFO, fresh", Fifo, true, "\" is a FIFO, not a store file"},
    {"socket, fresh", Socket, true, "\" is a socket, not a store file"},
    {"symbolic link, fresh",
     [](auto& p) {
         // The link leads to a real file, so it is refused for being a link and not for leading
         // nowhere.
         StoreFile(p + ".real");
         ASSERT_EQ(symlink((p + ".real").c_str(), p.c_str()), 0);
     },
     true, "\" is a symbolic link, not a store file"},
    {"log that is a FIFO, fresh",
     [](auto& p) {
         // The store itself is a regular file here; the refusal has to come from looking at the
         // log beside it.
         StoreFile(p);
         Fifo(p + "-wal");
     },
     true, "-wal\" is a FIFO, not a store file"},
    {"journal that is a folder",
     [](auto& p) {
         // SQLite's rollback journal has this name, so a folder in its place blocks the store just
         // as a bad log does.
         StoreFile(p);
         fs::create_directory(p + "-journal");
     },
     false, "-journal\" is a folder, not a store file"},
    {"held by another launch", Held, false, kInUse.c_str()},
    {"held by another launch, fresh", Held, true, "\" is in use by another launch; nothing was deleted", "progress.db",
     "--fresh-store"},
    {"a live store's log, fresh", [](auto& p) { Held(fs::path(p).parent_path() / "progress.db"); }, true,
     "\" is the name SQLite gives the wal file of the store", "progress.db-wal"},
    {"a name ending in a slash", [](auto&) {}, false, "\" ends in \"/\", so it names a folder, not a store file",
     "new/"},
    {"a folder on the way that is a file", [](auto& p) { StoreFile(fs::path(p).parent_path()); }, false,
     "\" cannot be used (cannot create the folder", "file/progress.db"},
};

TEST(RunnerStorePath, AStorePathThatIsNoFileIsRefusedWithOneLineAndExit2) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The process id keeps test programs running at the same time out of each other's folders.
        const fs::path folder = fs::temp_directory_path() / ("pawhouse-store-path-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const std::string store = (folder / c.at).string();
        c.make(store);
        // Taken after make, so the obstacle is part of what must be unchanged at the end.
        const std::string before = Listing(folder);

        // "-" reads the script from the input stream, so no script file appears in the listing.
        std::vector<std::string> args{"--headless", "--script", "-", "--store", store};
        if (c.freshStore) args.push_back("--fresh-store");
        std::istringstream in("frames 1\n");
        std::ostringstream out, err;
        EXPECT_EQ(RunCommandLine(args, {in, out, err}, OneScene), 2);
        // For the first row this gives: pawhouse: --store: "<folder>/progress.db" is a folder, not
        // a store file.
        const std::string line = "pawhouse: " + std::string(c.option) + ": \"" + store + c.problem;
        const std::string said = err.str();
        // Compares the beginning only, since a row may leave the end open. The newline count below
        // then makes sure nothing more than that line was said.
        EXPECT_EQ(said.substr(0, line.size()), line) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(out.str().find("scene loaded"), std::string::npos) << "nothing is played";
        EXPECT_EQ(Listing(folder), before) << "nothing at the path is touched";
        // Set by the rows that call Held. It is closed and cleared before the folder goes, so the
        // next row starts with no store held.
        if (holder) {
            EXPECT_EQ(holder->GetInt("TotalCash"), 400);
            EXPECT_TRUE(holder->Close()) << "the holder's writes are all saved";
            holder.reset();
        }
        fs::remove_all(folder);
    }
}

}  // namespace
}  // namespace pet::runner

namespace pet::runner {
namespace {

// A run whose writes cannot reach the file plays to its end and then says so: exit 6. The
// store is read-only to the user the run drops to (CI runs as root, who may write anything).
TEST(RunnerStorePath, ARunWhoseProgressCannotBeSavedEndsWithExit6) {
    const fs::path folder = fs::temp_directory_path() / ("pawhouse-unsaved-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string store = (folder / "progress.db").string(), script = (folder / "writes.paw").string();
    {
        // The block closes the store before the permissions change. There is no Commit here: the
        // 40 checked at the end relies on the store saving at its close.
        auto opened = engine::SqliteProgressStore::Open(store);
        ASSERT_TRUE(opened.store) << opened.problem;
        opened.store->SetInt("TotalCash", 40);
    }
    std::ofstream(script) << "set TotalCash 45\nframes 2\n";
    chmod(store.c_str(), 0444);
    chmod(script.c_str(), 0444);
    // The folder is made read-only as well because SQLite creates its journal or log beside the
    // database.
    chmod(folder.c_str(), 0555);
    int pipeFds[2];
    // After the fork the child's streams are its own copies, so its error text has to come back
    // through a pipe.
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // Root passes over permission bits, so the child gives up its rights: groups first, then
        // group, then user, because after setuid it could no longer change the other two. Status
        // 100 tells the parent that this failed.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        std::istringstream in;
        std::ostringstream out, err;
        const int status = RunCommandLine({"--headless", "--script", script, "--store", store}, {in, out, err}, OneScene);
        const std::string said = err.str();
        if (write(pipeFds[1], said.data(), said.size()) < 0) _exit(101);
        // _exit ends the child at once, so it does not return into gtest and run the remaining
        // tests a second time.
        _exit(status);
    }
    // The parent's copy of the writing end has to be closed, or the read loop would never see the
    // end of the pipe.
    close(pipeFds[1]);
    std::string said;
    char buffer[1024];
    // Reads to the end before waiting for the child, which could otherwise block on a full pipe
    // while the parent waits for it.
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Files can be removed from the folder only once it is writable again.
    chmod(folder.c_str(), 0755);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 100) GTEST_SKIP() << "cannot drop to uid 65534";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 6) << "status " << status << ": " << said;
    EXPECT_EQ(said, "pawhouse: some progress could not be saved (the log above says which)\n");
    auto reopened = engine::SqliteProgressStore::Open(store);
    ASSERT_TRUE(reopened.store) << reopened.problem;
    // Still the 40 from before the run; the script's 45 did not reach the file.
    EXPECT_EQ(reopened.store->GetInt("TotalCash"), 40);
    reopened.store.reset();
    fs::remove_all(folder);
}

// A launch whose store another launch holds plays on only on its program's word (the window
// asks its player): then its progress and settings stay in memory and the holder's file is left
// as it was; without that word the launch is refused with the runner's line.
TEST(LaunchHeldStore, PlaysOnInMemoryOnlyWhenItsProgramSaysSo) {
    const fs::path folder = fs::temp_directory_path() / ("pawhouse-held-launch-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string store = (folder / "progress.db").string();
    Held(store);
    // The program is asked with the bare reason; the error stream gets the same reason behind the
    // option's name.
    const std::string refusal = "\"" + store + kInUse, line = "pawhouse: --store: " + refusal + "\n";

    LaunchRequest request;
    request.options.storePath = store;
    request.scenes = OneScene;
    // Both answers meet the same held store. The refusal comes first, and must leave it fit for
    // the second launch.
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "play on" : "quit");
        std::string asked;
        request.playUnsaved = [&](const std::string& why) {
            asked = why;
            return answer;
        };
        std::ostringstream err;
        std::unique_ptr<Launch> launch = Launch::Open(request, err);
        EXPECT_EQ(asked, refusal);
        if (!answer) {
            EXPECT_FALSE(launch);
            EXPECT_EQ(err.str(), line);
            continue;
        }
        ASSERT_TRUE(launch);
        EXPECT_EQ(err.str(), "");
        EXPECT_TRUE(launch->unsaved());
        launch->Start();
        // The holder committed 400, so a 0 here shows that the launch began from an empty store.
        EXPECT_EQ(engine::Prefs::GetInt("TotalCash"), 0) << "nothing is read from the held file";
        engine::Prefs::SetInt("TotalCash", 5);
        launch->runtime().Get<engine::SettingsFile>().SetBool("Sound", false);
        // A frame is played after both writes, so anything saved during a frame would show up in
        // the checks below.
        launch->runtime().Frame(1.0 / 60);
        EXPECT_TRUE(launch->Close()) << "a launch in memory loses nothing it was asked to keep";
    }
    // With nobody to ask, the launch is refused as if the answer were no. This also drops the last
    // callback, whose captured variables ended with the loop.
    request.playUnsaved = nullptr;
    std::ostringstream err;
    EXPECT_FALSE(Launch::Open(request, err));
    EXPECT_EQ(err.str(), line);

    EXPECT_EQ(holder->GetInt("TotalCash"), 400);
    EXPECT_TRUE(holder->Close());
    holder.reset();
    EXPECT_FALSE(fs::exists(engine::SettingsFile::PathBeside(store))) << "the settings file is left alone too";
    // Opened afresh after the holder has closed, so the value comes from the file and not from the
    // holder's memory.
    auto reopened = engine::SqliteProgressStore::Open(store);
    ASSERT_TRUE(reopened.store) << reopened.problem;
    EXPECT_EQ(reopened.store->GetInt("TotalCash"), 400);
    reopened.store.reset();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace pet::runner
