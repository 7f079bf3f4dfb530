#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The player's own settings (music and sound on or off, ...), kept apart from the progress
// store in a small text file of "key=value" lines. A service: Runtime::Get<SettingsFile>().
// Without a file it keeps its values in memory for the launch.
class SettingsFile {
public:
    // Reads the file; a missing one gives the defaults. Lines that are not "key=0|1" are
    // skipped with a warning line and the rest is used. Only a regular file is read or
    // replaced: anything else at the path (a FIFO, a link, a folder) gets an error line, the
    // defaults and changes kept for the launch. Every later change is written back at once
    // (through a fresh temporary file in the same folder and a rename, so a crash never
    // leaves half a file).
    void Open(std::string path);
    const std::string& path() const { return path_; }

    bool GetBool(std::string_view key, bool fallback) const;
    // Writes the file; an error line (and the value kept for this launch) when it cannot.
    void SetBool(std::string_view key, bool value);

    // Every setting written or read from the file, by key.
    const std::map<std::string, bool, std::less<>>& values() const { return values_; }

    // "<progress store path>.settings": the settings live beside the player's progress.
    static std::string PathBeside(const std::string& progressStorePath);

private:
    void Save() const;
    std::map<std::string, bool, std::less<>> values_;
    std::string path_;
    // Why the file at the path is left alone (not a regular file, unreadable), else empty.
    std::string refused_;
};

}  // namespace engine
