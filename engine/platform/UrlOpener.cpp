#include "engine/platform/UrlOpener.h"

#include <cctype>

namespace engine {

namespace {
constexpr size_t kMaxUrl = 8192;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool Refuse(std::string* reason, std::string why) {
    if (reason) *reason = std::move(why);
    return false;
}
}  // namespace

bool IsOpenableUrl(std::string_view url, std::string* reason) {
    if (url.empty()) return Refuse(reason, "the address is empty");
    if (url.size() > kMaxUrl) return Refuse(reason, "the address is longer than 8192 bytes");
    size_t rest = StartsWithNoCase(url, "https://") ? 8 : StartsWithNoCase(url, "http://") ? 7 : 0;
    if (rest == 0) return Refuse(reason, "only http:// and https:// addresses are opened");
    if (rest == url.size()) return Refuse(reason, "nothing follows the scheme");
    for (size_t i = 0; i < url.size(); ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        if (c < 0x20 || c == 0x7f) return Refuse(reason, "control character at byte " + std::to_string(i));
        if (c == ' ') return Refuse(reason, "space at byte " + std::to_string(i));
    }
    return true;
}

}  // namespace engine
