#pragma once
#include "engine/core/Component.h"
#include "engine/core/LaunchStatic.h"

namespace pet {

// The drag and pool flags shared by the kitchen, the tools, the camera and the cat zones.
class IsDragging : public engine::Component {
public:
    static inline engine::LaunchStatic<bool> IsDraggingItem{false};  // an item or tool is held
    static inline engine::LaunchStatic<bool> Stove1{true};           // burner 1 free
    static inline engine::LaunchStatic<bool> Stove2{true};           // burner 2 free
    static inline engine::LaunchStatic<bool> Stove1Occupied{false};
    static inline engine::LaunchStatic<bool> Stove2Occupied{false};
    static inline engine::LaunchStatic<bool> IsInPool{false};
    static inline engine::LaunchStatic<bool> IsSwim{false};
};

}  // namespace pet
