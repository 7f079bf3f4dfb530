/*
 * Stamps lines with the runtime's unscaled time and can feed engine log lines into the same
 * output.
 */
#include "app/runner/Transcript.h"

#include <cstdio>

#include "engine/core/Runtime.h"

namespace pet::runner {

double Transcript::Now() {
    // Kept in last_, so a line written without a runtime still has a time.
    if (engine::Runtime* rt = engine::Runtime::currentOrNull()) last_ = rt->time().unscaledTime;
    return last_;
}

void Transcript::Line(std::string_view text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%.2f] ", Now());
    out_ << stamp << text << '\n';
}

void Transcript::LogLine(engine::LogLevel level, std::string_view text) {
    std::string line(engine::LogLevelName(level));
    line += ": ";
    line += text;
    Line(line);
}

// The sink holds t by reference, so t must outlive this object.
LogToTranscript::LogToTranscript(Transcript& t)
    : id_(engine::Log::AddSink([&t](engine::LogLevel level, std::string_view text) { t.LogLine(level, text); })) {}

LogToTranscript::~LogToTranscript() { engine::Log::RemoveSink(id_); }

}  // namespace pet::runner
