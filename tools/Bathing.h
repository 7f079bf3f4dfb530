#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pet {

// The bath step: 60 s after the bath set-up first becomes active the cat's playlist stops and
// the thought cloud shows the next wish (its second item). Once per scene load.
class Bathing : public engine::Component {
public:
    static constexpr float kBathLength = 60;

    engine::Ref<engine::GameObject> Cat;  // carries the MusicPlaylist that is switched off

    void Start() override;
    engine::Sequence NxtCall();
};

}  // namespace pet
