#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LaunchStatic.h"

namespace pet {

// The cat's thought cloud: the wishes it shows. Entry 1 is the wish after the bath.
class Thinking : public engine::Component {
public:
    static inline engine::LaunchStatic<engine::Ref<Thinking>> Instance{};

    std::vector<engine::Ref<engine::GameObject>> Items;

    void Start() override { Instance = engine::Ref<Thinking>(this); }
};

}  // namespace pet
