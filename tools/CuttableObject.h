#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pet {

// A food the knife cuts: the first time a collider tagged `knifeTag` enters its trigger volume
// the cut pieces (`childToActivate`) come loose where they lie and the food goes.
class CuttableObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> childToActivate;  // the pieces, an inactive child; optional
    std::string knifeTag = "Knife";

    void OnTriggerEnter(engine::Collider& other) override;
    bool cut() const { return isCut; }

private:
    bool isCut = false;
};

}  // namespace pet
