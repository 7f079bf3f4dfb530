#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

// Opens pages by running `program URL` directly (posix_spawnp, no shell), so the address is
// one argument and never interpreted. The child is not waited for; finished children are
// reaped on later calls and on destruction.
class SystemUrlOpener final : public UrlOpener {
public:
    std::string program = "xdg-open";

    ~SystemUrlOpener() override;
    // Refused addresses spawn nothing and log an error line; a failed spawn logs one too.
    bool Open(std::string_view url) override;
    int spawnCount() const { return spawnCount_; }

private:
    void Reap();
    std::vector<pid_t> children_;
    int spawnCount_ = 0;
};

}  // namespace engine
