#include "game/Hints.h"

namespace pet {

const Hints::Row* Hints::Current() const {
    for (const Row& row : rows)
        if (row.waiting && row.waiting()) return &row;
    return nullptr;
}

void Hints::Show() {
    const Row* now = Current();
    if (now == shown_ && (!panel || panel->activeSelf() == (now != nullptr))) return;
    shown_ = now;
    if (line) line->text = now ? now->text : std::string();
    if (panel) panel->SetActive(now != nullptr);
}

}  // namespace pet
