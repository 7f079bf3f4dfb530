#pragma once
// Helpers shared by the files of SqliteProgressStore (opening, the values, the writer thread)
// and by the store file's integrity check.
#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sqlitestore {

inline std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

inline std::string Errno() { return std::strerror(errno); }

// SQLite's answer when another connection holds the file.
inline bool IsInUse(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The path with its folder resolved (empty when that fails); the file's own name is kept.
inline std::string ResolvedPath(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string folder = p.parent_path().empty() ? std::string(".") : p.parent_path().string();
    char resolved[PATH_MAX];
    if (!realpath(folder.c_str(), resolved)) return {};
    return std::string(resolved) + "/" + p.filename().string();
}

// Sets the key's value in the first `count` entries, or adds an entry, reusing a slot's storage.
template <class Entry>
void Put(std::vector<Entry>& entries, std::size_t& count, std::string_view key, int value) {
    for (std::size_t i = 0; i < count; ++i)
        if (entries[i].key == key) {
            entries[i].value = value;
            return;
        }
    if (count < entries.size()) {
        entries[count].key.assign(key);
        entries[count].value = value;
    } else {
        entries.push_back({std::string(key), value});
    }
    ++count;
}

}  // namespace engine::sqlitestore
