#include "engine/storage/ProgressStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/SqliteProgressStore.h"

namespace engine {

ProgressStore::~ProgressStore() = default;

namespace {

// SQLite keeps part of a database in these files; they move with it or not at all.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool Exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// 0 or an errno value; never replaces an existing file.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system lacks RENAME_NOREPLACE; a hard link refuses to replace just as well.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    return unlink(from.c_str()) == 0 ? 0 : errno;
}

// Makes the renames survive a power cut.
void SyncFolder(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool AnyExists(const std::string& base) {
    if (Exists(base)) return true;
    for (const char* suffix : kCompanions)
        if (Exists(base + suffix)) return true;
    return false;
}

// Moves the file and its companions to the first free "<path>.corrupt-N". Returns the new
// name, or empty with *error set and every file back where it was.
std::string MoveAside(const std::string& path, std::string* error) {
    for (int n = 1; n < 100000; ++n) {
        const std::string target = path + ".corrupt-" + std::to_string(n);
        if (AnyExists(target)) continue;
        int err = RenameNoReplace(path, target);
        if (err == EEXIST) continue;
        if (err != 0) {
            *error = std::strerror(err);
            return {};
        }
        std::vector<const char*> moved;
        for (const char* suffix : kCompanions) {
            if (!Exists(path + suffix)) continue;
            err = RenameNoReplace(path + suffix, target + suffix);
            if (err != 0) {
                *error = std::string("cannot move ") + Quoted(path + suffix) + ": " + std::strerror(err);
                // A log left beside a fresh file would be replayed into it.
                for (const char* back : moved) RenameNoReplace(target + back, path + back);
                RenameNoReplace(target, path);
                return {};
            }
            moved.push_back(suffix);
        }
        SyncFolder(path);
        return target;
    }
    *error = "no free name to keep it under";
    return {};
}

std::unique_ptr<ProgressStore> InMemory(const std::string& reason) {
    Log::Error(reason + "; progress will not be saved this run");
    return std::make_unique<MemoryProgressStore>();
}

std::string AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

std::string DefaultProgressStorePath() {
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored.
    if (std::string data = AbsoluteEnv("XDG_DATA_HOME"); !data.empty()) return data + "/pawhouse/progress.db";
    if (std::string home = AbsoluteEnv("HOME"); !home.empty()) return home + "/.local/share/pawhouse/progress.db";
    return {};
}

std::unique_ptr<ProgressStore> OpenProgressStore(const std::string& pathOrEmpty) {
    const std::string path = pathOrEmpty.empty() ? DefaultProgressStorePath() : pathOrEmpty;
    if (path.empty()) return InMemory("Progress store: no home folder (HOME and XDG_DATA_HOME are unset)");

    auto opened = SqliteProgressStore::Open(path);
    if (opened.store) return std::move(opened.store);
    const std::string name = "Progress store " + Quoted(path);
    if (opened.error != SqliteProgressStore::OpenError::BadFile)
        return InMemory(name + " cannot be opened (" + opened.problem + ")");

    std::string moveError;
    const std::string aside = MoveAside(path, &moveError);
    if (aside.empty())
        return InMemory(name + " is unusable (" + opened.problem + ") and could not be moved aside (" + moveError + ")");
    Log::Error(name + " is unusable (" + opened.problem + "); kept it as " + Quoted(aside) +
               " and started an empty store");

    auto fresh = SqliteProgressStore::Open(path);
    if (fresh.store) return std::move(fresh.store);
    return InMemory(name + ": cannot start an empty store (" + fresh.problem + ")");
}

}  // namespace engine
