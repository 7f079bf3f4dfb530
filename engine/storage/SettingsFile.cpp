#include "engine/storage/SettingsFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {

void SettingsFile::Open(std::string path) {
    path_ = std::move(path);
    values_.clear();
    if (path_.empty()) return;
    std::ifstream in(path_);
    if (!in) return;  // a first launch: nothing saved yet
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
    std::ostringstream text;
    for (const auto& [key, value] : values_) text << key << '=' << (value ? 1 : 0) << '\n';
    std::error_code ec;
    std::filesystem::path target(path_);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temporary = path_ + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << text.str();
        out.close();
        if (!out) {
            Log::Error("Settings " + path_ + " cannot be written; kept for this launch only");
            return;
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) Log::Error("Settings " + path_ + " cannot be written (" + ec.message() + "); kept for this launch only");
}

std::string SettingsFile::PathBeside(const std::string& progressStorePath) {
    return progressStorePath.empty() ? std::string() : progressStorePath + ".settings";
}

}  // namespace engine
