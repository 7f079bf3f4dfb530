#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LaunchStatic.h"

namespace pet {

// The stove's two set-aside points: where an item that may not stay on a burner is put.
class DropPntPos : public engine::Component {
public:
    engine::Ref<engine::Transform> DropItemPos1;  // beside burner 1
    engine::Ref<engine::Transform> DropItemPos2;  // beside burner 2

    static inline engine::LaunchStatic<engine::Ref<DropPntPos>> Instance{};  // set before the first frame

    void Awake() override { Instance = engine::Ref<DropPntPos>(this); }
};

}  // namespace pet
