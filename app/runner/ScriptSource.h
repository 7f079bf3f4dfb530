#pragma once
#include <cstddef>
#include <iosfwd>
#include <string>

namespace pet::runner {

// A script is a text file of commands; anything bigger is a wrong file or a stream that never
// ends (/dev/zero, a pipe that keeps writing), refused before it fills the memory.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;

struct ScriptText {
    bool ok = false;
    std::string text;
    std::string error;  // when not ok: why, e.g. "it is a folder"
};

// Reads a whole script of at most `limit` bytes; a read error, a folder or more bytes fail.
ScriptText ReadScriptFile(const std::string& path, size_t limit = kMaxScriptBytes);
ScriptText ReadScriptStream(std::istream& in, size_t limit = kMaxScriptBytes);

}  // namespace pet::runner
