#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pet {

// The foam's timer: removes `Bubble` 15 s of game time after the component first starts.
class DestroySoapBubble : public engine::Component {
public:
    static constexpr float kLifetime = 15;

    engine::Ref<engine::GameObject> Bubble;  // what goes, usually the blob itself

    void Start() override;
    void Destroy();

    static void Operations(engine::OperationTable<DestroySoapBubble>& ops);
};

}  // namespace pet
