/*
 * Sends each log line to the installed sinks, or to standard error while none is installed. The
 * sinks sit in one process-wide list, and the id given out on adding is what takes one out again.
 * A capture object is a client of that list: it adds a sink on construction, stores what arrives,
 * and removes the sink on destruction.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
// Built on first use, so code that logs or adds a sink during static initialisation finds a ready
// list.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
int nextSinkId = 1;
}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& sinks = Sinks();
    if (sinks.empty()) {
        StderrSink(level, text);
        return;
    }
    // A sink may add or remove sinks; iterate over a copy of the current set.
    auto snapshot = sinks;
    for (auto& e : snapshot) e.sink(level, text);
}

void Log::StderrSink(LogLevel level, std::string_view text) {
    // A string_view need not end in a zero byte, so both parts are printed with explicit lengths.
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(LogLevelName(level).size()),
                 LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
}

int Log::AddSink(Sink sink) {
    int id = nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = Sinks();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const SinkEntry& e) { return e.id == id; }),
                sinks.end());
}

LogCapture::LogCapture()
    : id_(Log::AddSink([this](LogLevel level, std::string_view text) {
          // The text is copied because the view may refer to a temporary that is gone once the log
          // call returns.
          lines_.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const LogLine& l) { return l.text == text; }));
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}

}  // namespace engine
