#include "engine/storage/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/storage/StoreFiles.h"

namespace engine {

namespace {

// A settings file holds a few short lines; anything much larger is not one.
constexpr std::size_t kMaxBytes = 64 << 10;

std::string Why(const std::string& path, const struct stat& info) {
    return "\"" + path + "\" is " + storefiles::KindName(storefiles::KindOf(info)) + ", not a settings file";
}

bool WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace

void SettingsFile::Open(std::string path) {
    path_ = std::move(path);
    values_.clear();
    refused_.clear();
    if (path_.empty()) return;
    // As the store's own files: never a link followed, never a wait on a FIFO or a device.
    int fd = open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return;  // a first launch: nothing saved yet
    struct stat info {};
    if (fd < 0) {
        refused_ = errno == ELOOP ? "\"" + path_ + "\" is a symbolic link, not a settings file"
                                  : "\"" + path_ + "\" cannot be read: " + std::strerror(errno);
    } else if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        refused_ = Why(path_, info);
    } else if (static_cast<std::size_t>(info.st_size) > kMaxBytes) {
        refused_ = "\"" + path_ + "\" is " + std::to_string(info.st_size) + " bytes, too large for a settings file";
    }
    std::string text;
    if (refused_.empty()) {
        char buffer[4096];
        for (ssize_t got; text.size() <= kMaxBytes && (got = read(fd, buffer, sizeof buffer)) != 0;) {
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                refused_ = "\"" + path_ + "\" cannot be read: " + std::strerror(errno);
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
    if (fd >= 0) close(fd);
    if (!refused_.empty()) {
        // Left as it is: the defaults for this launch, and changes kept in memory.
        Log::Error("Settings " + refused_ + "; using the defaults, and changes are kept for this launch only");
        return;
    }
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        size_t eq = line.find('=');
        std::string key = eq == std::string::npos ? "" : line.substr(0, eq);
        std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
        if (key.empty() || (value != "0" && value != "1")) {
            Log::Warning("Settings " + path_ + ": line " + std::to_string(number) + " is not key=0 or key=1; skipped");
            continue;
        }
        values_[key] = value == "1";
    }
}

bool SettingsFile::GetBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void SettingsFile::SetBool(std::string_view key, bool value) {
    values_[std::string(key)] = value;
    Save();
}

void SettingsFile::Save() const {
    if (path_.empty()) return;
    auto fail = [this](const std::string& why) {
        Log::Error("Settings " + path_ + " cannot be written (" + why + "); kept for this launch only");
    };
    if (!refused_.empty()) return fail(refused_);
    std::ostringstream text;
    for (const auto& [key, value] : values_) text << key << '=' << (value ? 1 : 0) << '\n';
    std::error_code ec;
    std::filesystem::path target(path_);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Only a regular file (or nothing) at the name is ever replaced.
    struct stat info {};
    if (lstat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return fail(Why(path_, info));
    // The temporary is new, made here and only here (O_EXCL, no link followed), in the same
    // folder, so that the rename replaces the file in one step.
    std::string temporary = path_ + ".tmp-XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) return fail(std::strerror(errno));
    fcntl(fd, F_SETFD, FD_CLOEXEC);
    const bool written = fchmod(fd, 0644) == 0 && WriteAll(fd, text.str()) && fsync(fd) == 0;
    const int writeError = errno;
    close(fd);
    if (!written) {
        unlink(temporary.c_str());
        return fail(std::strerror(writeError));
    }
    if (rename(temporary.c_str(), path_.c_str()) != 0) {
        const int renameError = errno;
        unlink(temporary.c_str());
        return fail(std::strerror(renameError));
    }
}

std::string SettingsFile::PathBeside(const std::string& progressStorePath) {
    return progressStorePath.empty() ? std::string() : progressStorePath + ".settings";
}

}  // namespace engine
