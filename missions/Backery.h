#pragma once
#include <vector>

#include "engine/core/LaunchStatic.h"
#include "missions/SnapPiece.h"

namespace pet {

// An item of the bakery counter. An accepted item is used up; the counter then shows what the
// cart holds and what the cloud asks for next, and retags the slot for that next item. The third
// item ends the errand.
class Backery : public SnapPiece {
public:
    engine::Ref<engine::GameObject> Badal;              // shown during the errand; gone at the third item
    std::vector<engine::Ref<engine::GameObject>> Cart;   // the delivered items, three used
    std::vector<engine::Ref<engine::GameObject>> Cloud;  // the awaited items, three used
    // Items accepted so far by every bakery piece; set to 0 when an errand's first step starts.
    static inline engine::LaunchStatic<int> Cake{0};

    void SetItems();

protected:
    void Accept() override;
};

}  // namespace pet
