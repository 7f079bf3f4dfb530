// What the progress store does with whatever it finds at its path: one row per case, with the
// error line it must log and what must become of the files. Every case runs in a child process,
// so the permission cases can drop to an unprivileged user (CI runs as root).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "engine/storage/ProgressStore.h"
#include "engine/storage/SettingsFile.h"
#include "engine/storage/SqliteProgressStore.h"
#include "engine/storage/StoreFiles.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

using storagetest::FileExists;
using storagetest::ReadBytes;
using storagetest::SameBytes;
using storagetest::TempFolder;
using storagetest::WriteBytes;

// Not zero, so a test can tell a value read from disk from the 0 that a new or refused store
// gives.
constexpr int kCash = 40;
// Used as both the group and the user id when the child gives up root's rights.
constexpr uid_t kNobody = 65534;

// A store of ours holding "TotalCash" = cash, closed cleanly (no log left).
void MakeStore(const std::string& path, int cash = kCash) {
    // The opened store is owned by this local, so it is closed on return and the caller finds a
    // finished file.
    auto opened = SqliteProgressStore::Open(path);
    // ASSERT returns from this helper alone: the caller carries on, with the failure already
    // recorded.
    ASSERT_TRUE(opened.store) << opened.problem;
    opened.store->SetInt("TotalCash", cash);
}

// A store whose latest commit ("TotalCash" = kCash) is only in its write-ahead log, as a killed
// game leaves it.
void MakeStoreWithLeftoverLog(const std::string& path) {
    // The main file gets 1 and the log gets kCash, so a reader that skipped the log would report 1
    // instead of 40.
    MakeStore(path, 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Exclusive locking is set before WAL mode is used, which makes SQLite keep the wal-index in
    // memory and leave no -shm file behind.
    const std::string sql = "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; UPDATE progress SET value=" +
                            std::to_string(kCash) + " WHERE key='TotalCash';";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Closing the last connection would normally copy the log into the database and delete it;
    // this setting keeps the log on disk.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    ASSERT_GT(ReadBytes(path + "-wal").size(), 0u);
}

// bind creates the socket's name in the folder, and close does not remove it, so the name stays
// behind as the thing to be found.
void MakeSocket(const std::string& path) {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, because the zeroed address must keep a terminating null after the copied
    // path. With the 108 bytes Linux gives sun_path, 107 characters is the longest that passes.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    close(fd);
}

// Every name in the folder with its type and, for regular files, its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // lstat describes a symbolic link itself instead of what it points to, and leaves FIFOs
        // and sockets unopened; opening a FIFO to read could block for good.
        struct stat info;
        lstat(entry.path().c_str(), &info);
        std::string& seen = names[entry.path().filename().string()];
        // Both parts are decimal: a regular file with mode 0644 gives "32768:420", followed by its
        // bytes. A change of permissions therefore shows up as a difference too.
        seen = std::to_string(info.st_mode & S_IFMT) + ":" + std::to_string(info.st_mode & 07777);
        if (S_ISREG(info.st_mode)) seen += ":" + ReadBytes(entry.path().string());
    }
    return names;
}

// Picks the checks made after the child has run. Refused and ReadOnly compare the folder with its
// earlier snapshot; KeptAside and Reused reopen the store and expect the child's change to be on
// disk.
enum class Outcome {
    Refused,    // in memory for the run; nothing in the folder changes
    KeptAside,  // the bad files keep their bytes under "<path>.corrupt-1"; a new store starts
    Reused,     // an empty file becomes the store, with no error line
    ReadOnly,   // the stored values are read; a change stays in memory; nothing changes on disk
};

// One row of the table. make runs in the test process, with whatever rights that has, before the
// child opens the store; it receives the store's folder and the full path. A KeptAside row must
// leave "at" unset, since its checks look for names built from kStore.
struct Case {
    const char* name;
    std::function<void(const std::string& folder, const std::string& path)> make;
    const char* line;  // part of the one error line; empty for none
    Outcome outcome;
    bool unprivileged = false;   // run as a user without root's rights
    int stored = 0;              // what "TotalCash" reads at open
    const char* kept[3] = {};    // companions expected under the kept name
    const char* at = nullptr;    // the store's name in the folder, when not kStore
};

// Three folders of 200 characters: a full path longer than SQLite takes.
const std::string kDeepFolders = std::string(200, 'd') + "/" + std::string(200, 'e') + "/" + std::string(200, 'f');
// The folders come to 602 characters and this adds 12, so 614 before the temporary folder is
// counted, past the 512 bytes SQLite's Unix file layer takes. Each single name stays within the
// usual limit of 255, so the folders themselves can be created.
const std::string kDeepStore = kDeepFolders + "/progress.db";
// Too long as a single name, where 255 bytes is the usual limit. This string and kDeepStore must
// be defined before kCases, which stores their c_str() pointers while it is being initialized.
const std::string kLongName = std::string(300, 'n');

const std::string kStore = "progress.db";

// Rows that rely on permission bits set unprivileged, because root passes those checks regardless.
// A row with an empty line expects no error at all.
const Case kCases[] = {
    {"folder", [](auto&, auto& p) { std::filesystem::create_directory(p); }, "is a folder, not a store file",
     Outcome::Refused},
    {"FIFO", [](auto&, auto& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "is a FIFO, not a store file",
     Outcome::Refused},
    {"socket", [](auto&, auto& p) { MakeSocket(p); }, "is a socket, not a store file", Outcome::Refused},
    {"symbolic link to a store",
     [](auto& f, auto& p) {
         // The target lies in the same folder, so the snapshot also proves that the store behind
         // the link was left alone.
         MakeStore(f + "/elsewhere.db");
         ASSERT_EQ(symlink("elsewhere.db", p.c_str()), 0);
     },
     "is a symbolic link, not a store file", Outcome::Refused},
    {"dangling symbolic link", [](auto&, auto& p) { ASSERT_EQ(symlink("/nonexistent/paw.db", p.c_str()), 0); },
     "is a symbolic link, not a store file", Outcome::Refused},
    {"log that is a FIFO",
     [](auto&, auto& p) {
         // The store itself is good here, so the refusal can come from its companion alone.
         MakeStore(p);
         ASSERT_EQ(mkfifo((p + "-wal").c_str(), 0600), 0);
     },
     "-wal\" is a FIFO, not a store file", Outcome::Refused},
    {"wal-index that is a folder",
     [](auto&, auto& p) {
         MakeStore(p);
         std::filesystem::create_directory(p + "-shm");
     },
     "-shm\" is a folder, not a store file", Outcome::Refused},
    {"empty file", [](auto&, auto& p) { WriteBytes(p, ""); }, "", Outcome::Reused},
    {"one byte", [](auto&, auto& p) { WriteBytes(p, "x"); }, "not a database (1 byte without an SQLite header)",
     Outcome::KeptAside},
    {"header only", [](auto&, auto& p) { WriteBytes(p, std::string("SQLite format 3\0", 16)); },
     "not a database (16 bytes", Outcome::KeptAside},
    {"cut short by a byte",
     [](auto&, auto& p) {
         // A fresh store is two pages, 8192 bytes. Dropping one byte leaves 8191, which does not
         // divide by 4096.
         MakeStore(p);
         const std::string bytes = ReadBytes(p);
         WriteBytes(p, bytes.substr(0, bytes.size() - 1));
     },
     "is not a whole number of 4096-byte pages", Outcome::KeptAside},
    {"cut short by a page",
     [](auto&, auto& p) {
         // Here 4096 bytes remain, a whole page, so the size alone looks right and the page count
         // in the header has to give the damage away.
         MakeStore(p);
         const std::string bytes = ReadBytes(p);
         WriteBytes(p, bytes.substr(0, bytes.size() - 4096));
     },
     "but its header counts 2 pages of 4096 bytes", Outcome::KeptAside},
    {"damaged, with its log and index",
     [](auto&, auto& p) {
         // Exactly one page long, so the contents and not the length must fail the check.
         WriteBytes(p, std::string(4096, 'z'));
         WriteBytes(p + "-wal", "a log");
         WriteBytes(p + "-shm", "an index");
     },
     "not a database", Outcome::KeptAside, false, 0, {"-wal", "-shm"}},
    {"damaged, joining what a killed move kept",
     [](auto&, auto& p) {
         // State after a move that was killed halfway: the kept name is reserved by an empty file,
         // the log has been moved, and the database and index have not. The next open must finish
         // under the same number, so that the pieces of one store stay together.
         WriteBytes(p, std::string(4096, 'z'));
         WriteBytes(p + "-shm", "an index not yet moved");
         WriteBytes(p + ".corrupt-1", "");  // the killed move's reservation
         WriteBytes(p + ".corrupt-1-wal", "the log it moved first");
     },
     "not a database", Outcome::KeptAside, false, 0, {"-wal", "-shm"}},
    {"a log with no store", [](auto&, auto& p) { WriteBytes(p + "-wal", "another store's log"); },
     "-wal\" lies there without its database", Outcome::KeptAside, false, 0, {"-wal"}},
    {"a rollback journal beside an empty file",
     [](auto&, auto& p) {
         // An empty file alone would be reused. The journal beside it changes the outcome, and
         // since the empty file holds nothing worth keeping, the journal alone is expected under
         // the kept name.
         WriteBytes(p, "");
         WriteBytes(p + "-journal", "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7" + std::string(8, '\0') + std::string("\0\0\0\x07", 4) +
                                        std::string(600, 'j'));
     },
     "-journal\" lies there without its database", Outcome::KeptAside, false, 0, {"-journal"}},
    {"unreadable store",
     [](auto&, auto& p) {
         MakeStore(p);
         chmod(p.c_str(), 0);
     },
     "cannot be read: Permission denied", Outcome::Refused, true},
    {"read-only store",
     [](auto&, auto& p) {
         MakeStore(p);
         chmod(p.c_str(), 0444);
     },
     "is read-only", Outcome::ReadOnly, true, kCash},
    {"store in a read-only folder",
     [](auto& f, auto& p) {
         // The file stays writable; it is the folder that bars the new files SQLite would need
         // beside it. The store must still count as read-only.
         MakeStore(p);
         chmod(f.c_str(), 0555);
     },
     "is read-only", Outcome::ReadOnly, true, kCash},
    {"store in a read-only folder with a leftover log",
     [](auto& f, auto& p) {
         // The main file holds 1 and the log 40. Expecting kCash as the stored value proves that
         // the log is read even though nothing may be written.
         MakeStoreWithLeftoverLog(p);
         chmod((p + "-wal").c_str(), 0444);
         chmod(p.c_str(), 0444);
         chmod(f.c_str(), 0555);
     },
     "is read-only", Outcome::ReadOnly, true, kCash},
    {"nothing yet in a read-only folder", [](auto& f, auto&) { chmod(f.c_str(), 0555); },
     "read-only and holds no store yet", Outcome::Refused, true},
    {"the name of a live store's log", [](auto& f, auto&) { MakeStoreWithLeftoverLog(f + "/" + kStore); },
     "is the name SQLite gives the wal file of the store", Outcome::Refused, false, 0, {}, "progress.db-wal"},
    {"the name of a store's journal", [](auto& f, auto&) { MakeStore(f + "/" + kStore); },
     "is the name SQLite gives the journal file of the store", Outcome::Refused, false, 0, {}, "progress.db-journal"},
    {"a store beside it at its log's name",
     [](auto& f, auto&) {
         MakeStore(f + "/" + kStore);
         MakeStore(f + "/older.db", 7);
         // Made under another name and then renamed, because opening a store directly at a "-wal"
         // name is itself refused, as the row for a live store's log shows.
         ASSERT_EQ(std::rename((f + "/older.db").c_str(), (f + "/" + kStore + "-wal").c_str()), 0);
     },
     "-wal\" holds a database of its own", Outcome::Refused},
    {"a name ending in a slash", [](auto&, auto&) {}, "ends in \"/\", so it names a folder", Outcome::Refused, false, 0,
     {}, "new/"},
    {"a folder on the way that is a file", [](auto& f, auto&) { WriteBytes(f + "/file", "x"); },
     "cannot create the folder", Outcome::Refused, false, 0, {}, "file/progress.db"},
    {"a name over the file system's limit", [](auto&, auto&) {}, "File name too long", Outcome::Refused, false, 0, {},
     kLongName.c_str()},
    {"a path longer than SQLite opens",
     [](auto& f, auto&) { ASSERT_TRUE(std::filesystem::create_directories(f + "/" + kDeepFolders)); },
     "bytes long, and SQLite opens at most", Outcome::Refused, false, 0, {}, kDeepStore.c_str()},
    {"missing folders on the way", [](auto&, auto&) {}, "", Outcome::Reused, false, 0, {}, "a/b/progress.db"},
};

// What the child sent back: "TotalCash" as found and after adding one, then its error lines. When
// skipped is set, why holds the reason and the other fields mean nothing.
struct Report {
    bool skipped = false;
    std::string why;
    int before = 0, after = 0;
    std::vector<std::string> errors;
};

// Opens the store in a child process (as an unprivileged user when asked), reads "TotalCash",
// adds one to it and closes the store.
Report OpenInChild(const std::string& path, bool unprivileged) {
    int pipeFds[2];
    Report report;
    if (pipe(pipeFds) != 0) return {true, "no pipe", 0, 0, {}};
    pid_t child = fork();
    if (child == 0) {
        // Each process closes the pipe end it does not use. The parent's read loop ends once no
        // write end is left open.
        close(pipeFds[0]);
        std::ostringstream out;
        // The order matters: groups go first and the user id last, because after setuid the
        // process no longer has the right to change its groups. When the tests do not run as root,
        // the child simply keeps the current user.
        if (unprivileged && geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            out << "SKIP cannot drop to uid " << kNobody << ": " << std::strerror(errno);
        } else {
            LogCapture log;
            {
                // The inner block closes the store before the log lines are collected, so errors
                // logged while closing are included.
                auto store = OpenProgressStore(path);
                int before = store->GetInt("TotalCash");
                store->SetInt("TotalCash", before + 1);
                // The reply starts with the two numbers on a line, "40 41" for a readable store
                // holding kCash, and one error per line follows.
                out << before << ' ' << store->GetInt("TotalCash") << '\n';
            }
            for (const LogLine& line : log.lines())
                if (line.level == LogLevel::Error) out << line.text << '\n';
        }
        const std::string text = out.str();
        ssize_t ignored = write(pipeFds[1], text.data(), text.size());
        (void)ignored;
        // _exit skips the exit handlers and stdio buffers inherited through fork, so the child
        // does not print the parent's pending output again or run on into other tests.
        _exit(0);
    }
    // Without this the parent would hold a write end itself, and the read loop below would never
    // see the end of the data.
    close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    // Reading comes before waitpid: a child with more text than the pipe holds would block in
    // write while the parent waited for it to exit.
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (text.rfind("SKIP ", 0) == 0) return {true, text.substr(5), 0, 0, {}};
    std::istringstream in(text);
    in >> report.before >> report.after;
    // Drops the newline after the second number; otherwise getline would return an empty first
    // line and count it as an error.
    in.ignore();
    for (std::string line; std::getline(in, line);) report.errors.push_back(line);
    // A crash becomes an extra error line, which upsets the count the test expects.
    if (!WIFEXITED(status)) report.errors.push_back("the child did not exit cleanly");
    return report;
}

TEST(HostileStore, EachThingAtTheStorePathGetsItsLineAndItsOutcome) {
    std::vector<std::string> skipped;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        // The store lives in a subfolder, which the unprivileged user may enter and write.
        const std::string folder = root.Path("store");
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        // Set by chmod so that the umask has no say: the unprivileged child needs to pass through
        // the root folder and to create files in the store's folder.
        chmod(root.Path("").c_str(), 0755);
        chmod(folder.c_str(), 0777);
        const std::string path = folder + "/" + (c.at ? c.at : kStore);
        c.make(folder, path);
        // Taken after make and before the child starts, so any difference found later is the
        // store's doing.
        const auto before = Snapshot(folder);
        struct stat main {};
        // An empty file does not count as a database. For such a case the checks below expect no
        // kept copy of it, just its companions.
        const bool hadDatabase = lstat(path.c_str(), &main) == 0 && S_ISREG(main.st_mode) && main.st_size > 0;

        Report report = OpenInChild(path, c.unprivileged);
        // Snapshot records the folder's entries and not the folder's own mode, so this does not
        // disturb the comparison.
        chmod(folder.c_str(), 0777);  // so that the folder can be looked at and removed
        if (report.skipped) {
            skipped.push_back(std::string(c.name) + ": " + report.why);
            // A case that could not run is noted and passed over, so the remaining rows are still
            // checked.
            continue;
        }

        const std::string errors = ::testing::PrintToString(report.errors);
        if (c.line[0] == '\0') {
            EXPECT_TRUE(report.errors.empty()) << errors;
        } else {
            // Fatal, since the lines below index errors[0]. A ReadOnly case logs three error
            // lines, and the first must carry the explanation.
            ASSERT_EQ(report.errors.size(), c.outcome == Outcome::ReadOnly ? 3u : 1u) << errors;
            EXPECT_NE(report.errors[0].find(c.line), std::string::npos) << errors;
            EXPECT_NE(report.errors[0].find(path), std::string::npos) << errors;
        }
        // For a read-only store holding 40 these are 40 and 41; for a refused one, which starts
        // from nothing in memory, 0 and 1.
        EXPECT_EQ(report.before, c.stored);
        EXPECT_EQ(report.after, c.stored + 1) << "a change is kept for the run in every case";

        switch (c.outcome) {
            case Outcome::Refused:
            case Outcome::ReadOnly:
                EXPECT_EQ(Snapshot(folder), before) << "nothing in the folder may change";
                if (c.outcome == Outcome::Refused) {
                    EXPECT_NE(report.errors[0].find("will not be saved"), std::string::npos) << errors;
                }
                break;
            case Outcome::Reused:
            case Outcome::KeptAside: {
                if (c.outcome == Outcome::KeptAside) {
                    EXPECT_NE(report.errors[0].find(path + ".corrupt-1\""), std::string::npos) << errors;
                    EXPECT_NE(report.errors[0].find("started an empty store"), std::string::npos) << errors;
                    const auto after = Snapshot(folder);
                    if (hadDatabase)
                        EXPECT_EQ(after.at(kStore + ".corrupt-1"), before.at(kStore));
                    else
                        EXPECT_EQ(after.count(kStore + ".corrupt-1"), 0u) << "only the companions move";
                    // The array is filled from the front, so the first null ends it.
                    for (const char* suffix : c.kept) {
                        if (!suffix) break;
                        const std::string name = kStore + suffix;
                        // A companion that lay under its own name is compared with that; one a
                        // killed move had already kept is compared with the kept file. In the
                        // joining row "-shm" takes the first way and "-wal" the second.
                        const std::string from = before.count(name) ? name : kStore + ".corrupt-1" + suffix;
                        EXPECT_EQ(after.at(kStore + ".corrupt-1" + suffix), before.at(from)) << suffix;
                    }
                }
                LogCapture log;
                auto reopened = SqliteProgressStore::Open(path);
                ASSERT_TRUE(reopened.store) << reopened.problem;
                // The child added one to an empty store. Reading 1 back from disk shows that the
                // new store really saves, unlike a refused one.
                EXPECT_EQ(reopened.store->GetInt("TotalCash"), 1);
                break;
            }
        }
    }
    // Reported after the loop, when all rows that could run have been checked.
    if (!skipped.empty()) GTEST_SKIP() << "run without dropping privileges: " << ::testing::PrintToString(skipped);
}

// The settings file beside the store gets the same care: only a regular file is read or
// replaced, and its temporary is always a new file of its own.
TEST(HostileStore, TheSettingsFileBesideTheStoreIsOnlyEverARegularFile) {
    // make gets the settings path and a bystander file, the victim, which the link cases point at.
    struct SettingsCase {
        const char* name;
        std::function<void(const std::string& settings, const std::string& victim)> make;
        const char* line;  // part of the one error line; empty for none
        bool written;      // the change reached the settings file
    };
    const SettingsCase cases[] = {
        {"nothing there", [](auto&, auto&) {}, "", true},
        {"a FIFO", [](auto& s, auto&) { ASSERT_EQ(mkfifo(s.c_str(), 0600), 0); }, "is a FIFO, not a settings file", false},
        {"a folder", [](auto& s, auto&) { std::filesystem::create_directory(s); }, "is a folder, not a settings file", false},
        {"a symbolic link", [](auto& s, auto& v) { ASSERT_EQ(symlink(v.c_str(), s.c_str()), 0); },
         "is a symbolic link, not a settings file", false},
        {"a symbolic link at the old temporary's name", [](auto& s, auto& v) { ASSERT_EQ(symlink(v.c_str(), (s + ".tmp").c_str()), 0); },
         "", true},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string settings = SettingsFile::PathBeside(folder.Path(kStore)), victim = folder.Path("victim");
        // The victim says music=1 while the test sets music to false, so a write that followed a
        // link would change these bytes.
        WriteBytes(victim, "music=1\nsomeone else's file\n");
        c.make(settings, victim);
        LogCapture log;
        SettingsFile file;
        file.Open(settings);
        file.SetBool("music", false);
        // The fallback is true, so false can come from nothing but the change just made.
        EXPECT_FALSE(file.GetBool("music", true)) << "the change is kept for the launch in every case";
        std::vector<std::string> errors;
        for (const LogLine& line : log.lines())
            if (line.level == LogLevel::Error) errors.push_back(line.text);
        if (c.line[0] == '\0') {
            EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        } else {
            ASSERT_FALSE(errors.empty());
            EXPECT_NE(errors[0].find(c.line), std::string::npos) << ::testing::PrintToString(errors);
        }
        EXPECT_EQ(ReadBytes(victim), "music=1\nsomeone else's file\n") << "no file but the settings is written";
        struct stat info {};
        if (c.written) {
            EXPECT_EQ(ReadBytes(settings), "music=0\n");
        } else {
            // lstat again, so that a symbolic link is judged as a link and not by the regular file
            // behind it.
            ASSERT_EQ(lstat(settings.c_str(), &info), 0);
            EXPECT_FALSE(S_ISREG(info.st_mode)) << "what was there stays";
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path("")))
            EXPECT_EQ(entry.path().filename().string().find(".settings.tmp-"), std::string::npos)
                << "no temporary is left behind";
    }
}

TEST(HostileStore, WhenSqliteOpensAnotherFileThanTheOneCheckedNothingIsWrittenToEither) {
    TempFolder folder;
    const std::string path = folder.Path(kStore), other = folder.Path("swapped-in");
    MakeStore(path);
    // Stands in for a device that reports a size of 0, which SQLite would take for a new store.
    WriteBytes(other, "");
    const std::string bytes = ReadBytes(path);
    {
        // The block limits how long the substitute file layer lives; the reopening further down
        // then goes to the real file.
        storagetest::FaultVfs vfs;
        // The checks made by path see the good store, while SQLite is handed the empty file in its
        // place.
        vfs.redirectDatabaseTo = other;
        LogCapture log;
        auto opened = SqliteProgressStore::Open(path);
        EXPECT_FALSE(opened.store);
        EXPECT_EQ(opened.error, SqliteProgressStore::OpenError::Unavailable);
        EXPECT_EQ(opened.problem, "changed while it was being opened");
    }
    // Starting a store in the empty file would have written a database header, so no bytes here
    // means nothing was begun.
    EXPECT_EQ(ReadBytes(other), "");
    EXPECT_TRUE(SameBytes(ReadBytes(path), bytes));
    auto reopened = SqliteProgressStore::Open(path);
    ASSERT_TRUE(reopened.store) << reopened.problem;
    EXPECT_EQ(reopened.store->GetInt("TotalCash"), kCash);
}

TEST(HostileStore, DevicesAreToldApartFromTheirStatusAlone) {
    // Device nodes are looked at (stat), never opened, created, moved or deleted by this test.
    struct stat info;
    ASSERT_EQ(stat("/dev/null", &info), 0);
    EXPECT_EQ(storefiles::KindOf(info), storefiles::Kind::CharDevice);
    EXPECT_STREQ(storefiles::KindName(storefiles::KindOf(info)), "a character device");

    struct stat blockDevice {};
    bool found = false;
    // opendir can fail where /dev is not readable; found then stays false and the test is skipped
    // further down.
    if (DIR* dev = opendir("/dev")) {
        // The loop runs through to the end of the folder, but once found is set the condition
        // stops before lstat, so blockDevice keeps the status of the first match.
        while (dirent* entry = readdir(dev))
            if (!found && lstat(("/dev/" + std::string(entry->d_name)).c_str(), &blockDevice) == 0 &&
                S_ISBLK(blockDevice.st_mode))
                found = true;
        closedir(dev);
    }
    if (!found) GTEST_SKIP() << "no block device in /dev to look at";
    EXPECT_EQ(storefiles::KindOf(blockDevice), storefiles::Kind::BlockDevice);
    EXPECT_STREQ(storefiles::KindName(storefiles::Kind::BlockDevice), "a block device");
}

TEST(HostileStore, AFreshStartDeletesOnlyRegularFiles) {
    TempFolder folder;
    const std::string path = folder.Path(kStore);
    MakeStore(path);
    ASSERT_EQ(mkfifo((path + "-journal").c_str(), 0600), 0);
    std::string error;
    // All or nothing: the database is a regular file and could be deleted, yet the FIFO beside it
    // must stop the whole deletion before it starts.
    EXPECT_FALSE(DeleteProgressStoreFiles(path, &error));
    EXPECT_NE(error.find("-journal\" is a FIFO, not a store file; nothing was deleted"), std::string::npos) << error;
    EXPECT_TRUE(FileExists(path));
    EXPECT_TRUE(FileExists(path + "-journal"));

    ASSERT_EQ(unlink((path + "-journal").c_str()), 0);
    // Arbitrary text will do, since deletion goes by the kind of file and not by what it contains.
    WriteBytes(path + "-wal", "log");
    EXPECT_TRUE(DeleteProgressStoreFiles(path, &error)) << error;
    EXPECT_FALSE(FileExists(path));
    EXPECT_FALSE(FileExists(path + "-wal"));
    EXPECT_TRUE(DeleteProgressStoreFiles(path, &error)) << "nothing to delete is no failure";
}

}  // namespace
}  // namespace engine
