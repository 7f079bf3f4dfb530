#pragma once
#include <ostream>
#include <string_view>

#include "engine/base/Log.h"

namespace pet::runner {

// The runner's standard output: every line starts with the simulated real time since launch,
// "[12.35] ". Between launches (before the first, after the last) the last time seen is used.
class Transcript {
public:
    explicit Transcript(std::ostream& out) : out_(out) {}
    void Line(std::string_view text);
    void LogLine(engine::LogLevel level, std::string_view text);

private:
    double Now();
    std::ostream& out_;
    double last_ = 0;
};

// Prints every engine log line through the transcript while alive.
class LogToTranscript {
public:
    explicit LogToTranscript(Transcript& t);
    ~LogToTranscript();
    LogToTranscript(const LogToTranscript&) = delete;
    LogToTranscript& operator=(const LogToTranscript&) = delete;

private:
    int id_;
};

}  // namespace pet::runner
