/*
 * Keeps a copy of each accepted address instead of opening it.
 */
#include "engine/platform/RecordingUrlOpener.h"

namespace engine {

bool RecordingUrlOpener::Open(std::string_view url) {
    if (!IsOpenableUrl(url)) return false;
    opened_.emplace_back(url);
    return true;
}

}  // namespace engine
