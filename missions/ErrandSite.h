#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Transform;
}

namespace pet {

// On the root of an errand's place. When the place becomes active (the errand chosen on the map
// starts), the cat is put at `CatStart`, standing still and facing along it, so that the errand
// is played where it is built.
class ErrandSite : public engine::Component {
public:
    engine::Ref<engine::Transform> CatStart;  // required

    void Start() override;
};

}  // namespace pet
