/*
 * Reads a whole script into memory from a path or an open stream, up to a size limit. Both readers
 * work in chunks, test the limit before they append, and return either the full text with `ok` set
 * or a reason without any text.
 */
#include "app/runner/ScriptSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <istream>

namespace pet::runner {

namespace {

constexpr size_t kChunk = 64 * 1024;

ScriptText Failed(std::string why) {
    ScriptText out;
    out.error = std::move(why);
    return out;
}

std::string TooLarge(size_t limit) {
    return "it is larger than " + std::to_string(limit >> 20) + " MB";
}

// Closes the descriptor on every way out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

ScriptText ReadScriptFile(const std::string& path, size_t limit) {
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return Failed(std::strerror(errno));
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return Failed(std::strerror(errno));
    if (S_ISDIR(st.st_mode)) return Failed("it is a folder");
    // A regular file that is too large is refused before any of it is read.
    if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > limit) return Failed(TooLarge(limit));

    // Devices and pipes say nothing of their size, so the count of bytes read is the limit.
    ScriptText out;
    char buf[kChunk];
    for (;;) {
        ssize_t n = ::read(file.fd, buf, sizeof buf);
        if (n < 0) {
            // A signal broke in before any byte arrived, so the read is simply repeated.
            if (errno == EINTR) continue;
            return Failed(std::strerror(errno));
        }
        if (n == 0) break;
        if (out.text.size() + static_cast<size_t>(n) > limit) return Failed(TooLarge(limit));
        out.text.append(buf, static_cast<size_t>(n));
    }
    out.ok = true;
    return out;
}

ScriptText ReadScriptStream(std::istream& in, size_t limit) {
    ScriptText out;
    char buf[kChunk];
    while (in) {
        in.read(buf, sizeof buf);
        // The last read usually falls short and fails the stream, yet its bytes are in `buf` and
        // must be appended before the loop tests `in`.
        auto n = static_cast<size_t>(in.gcount());
        if (out.text.size() + n > limit) return Failed(TooLarge(limit));
        out.text.append(buf, n);
    }
    if (in.bad()) return Failed("read error");
    out.ok = true;
    return out;
}

}  // namespace pet::runner
