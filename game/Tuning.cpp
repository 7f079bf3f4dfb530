/*
 * Checks a setting in place: a value above 0 returns at once, another is logged and then
 * overwritten through the reference.
 */
#include "game/Tuning.h"

#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/Component.h"

namespace pet {

void KeepPositive(const engine::Component& owner, float& setting, float fallback, const char* field) {
    // NaN fails this comparison too, so it is also replaced.
    if (setting > 0) return;
    std::ostringstream line;
    line << owner.classInfo().name << " on '" << owner.name() << "': " << field << " " << setting
         << " must be more than 0 (a motion at that speed never ends); using " << fallback;
    engine::Log::Error(line.str());
    setting = fallback;
}

}  // namespace pet
