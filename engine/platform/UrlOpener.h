#pragma once
#include <string>
#include <string_view>

namespace engine {

// Whether an address may be handed to the browser: http:// or https:// (scheme in any case)
// with a host after it, valid UTF-8 with no spaces, no control characters (C0, DEL, C1) and no
// bidirectional controls, at most 8192 bytes. On refusal `reason` (when given) says why.
bool IsOpenableUrl(std::string_view url, std::string* reason = nullptr);

// Opens web pages in the device's browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Returns whether the page was handed on. Callers validate first; implementations check again.
    virtual bool Open(std::string_view url) = 0;
};

}  // namespace engine
