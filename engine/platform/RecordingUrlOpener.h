#pragma once
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

// Opens nothing: keeps the addresses it was given (tests, the headless runner). Refuses what
// IsOpenableUrl refuses, like the real opener.
class RecordingUrlOpener final : public UrlOpener {
public:
    bool Open(std::string_view url) override;
    const std::vector<std::string>& opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

}  // namespace engine
