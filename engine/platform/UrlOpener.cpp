/*
 * Decides whether an address may be opened, and says why not. Cheap checks on length and scheme
 * come first, then one pass over the bytes that decodes whatever is not ASCII, and last the search
 * for a host. The first failing check ends the work and supplies the reason.
 */
#include "engine/platform/UrlOpener.h"

#include <cctype>
#include <cstdint>

namespace engine {

namespace {
constexpr size_t kMaxUrl = 8192;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    // Only `s` is lowered, so `prefix` must already be in lower case.
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Returns false so that a check can set the reason and refuse in one statement.
bool Refuse(std::string* reason, std::string why) {
    if (reason) *reason = std::move(why);
    return false;
}

// Decodes the UTF-8 sequence at url[i]; returns its length, or 0 when it is not valid UTF-8
// (stray continuation byte, cut short, overlong, a surrogate, beyond U+10FFFF).
size_t DecodeUtf8(std::string_view url, size_t i, std::uint32_t* code) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(url[k]); };
    const unsigned char lead = byte(i);
    size_t length;
    std::uint32_t min;
    // Leads 0xc0 and 0xc1 are left out because they could only begin overlong forms.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, min = 0x80, *code = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, min = 0x800, *code = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, min = 0x10000, *code = lead & 0x07u;
    } else {
        return 0;
    }
    // Checked before any continuation byte is read, so a sequence cut off by the end of the
    // address is not read past it.
    if (url.size() - i < length) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        *code = (*code << 6) | (byte(i + k) & 0x3fu);
    }
    // The minimum catches overlong forms: e0 80 af decodes to 0x2f, below the 0x800 a three-byte
    // sequence must reach.
    if (*code < min || *code > 0x10ffff || (*code >= 0xd800 && *code <= 0xdfff)) return 0;
    return length;
}

// Characters that reorder the text around them, so that the address shown is not the one opened.
bool IsBidiControl(std::uint32_t c) {
    return c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

// The host of the authority that starts at `from`: after any "user@", before any ":port".
std::string_view Host(std::string_view url, size_t from) {
    // A backslash ends the authority too, as browsers treat it like a slash in http addresses.
    size_t end = url.find_first_of("/?#\\", from);
    std::string_view authority = url.substr(from, end == std::string_view::npos ? url.size() - from : end - from);
    // The last '@' counts: "a@b@c:80" leaves "c:80".
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    // An IPv6 address contains colons, so it is cut at its bracket, not at a colon: "[::1]:80"
    // gives "::1". Without a closing bracket the whole authority is returned.
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        return close == std::string_view::npos ? authority : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}
}  // namespace

bool IsOpenableUrl(std::string_view url, std::string* reason) {
    if (url.empty()) return Refuse(reason, "the address is empty");
    if (url.size() > kMaxUrl) return Refuse(reason, "the address is longer than 8192 bytes");
    // The offset just past the scheme; 0 means neither scheme matched.
    size_t rest = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (rest == 0) return Refuse(reason, "only http:// and https:// addresses are opened");
    if (rest == url.size()) return Refuse(reason, "nothing follows the scheme");
    for (size_t i = 0; i < url.size();) {
        auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7f) return Refuse(reason, "control character at byte " + std::to_string(i));
            if (c == ' ') return Refuse(reason, "space at byte " + std::to_string(i));
            ++i;
            continue;
        }
        std::uint32_t code = 0;
        size_t length = DecodeUtf8(url, i, &code);
        if (length == 0) return Refuse(reason, "invalid UTF-8 at byte " + std::to_string(i));
        // C1 controls take two bytes in UTF-8, so they show only after decoding: c2 85 is 0x85.
        if (code <= 0x9f) return Refuse(reason, "control character at byte " + std::to_string(i));
        if (IsBidiControl(code)) return Refuse(reason, "bidirectional control character at byte " + std::to_string(i));
        i += length;
    }
    if (Host(url, rest).empty()) return Refuse(reason, "the address has no host");
    return true;
}

}  // namespace engine
