#pragma once
#include "engine/core/Component.h"

namespace pet {

// On an item that can be thrown away: the item is destroyed when it begins to overlap a
// collider whose object is tagged "Dustbin".
class DestroyItems : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace pet
