#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LaunchStatic.h"

namespace pet {

// The cat's thought cloud: the one-time tutorial that introduces it (and zooms a camera on
// it), the shorter cloud for returning players, and the delayed highlight of the map button.
class Thinking : public engine::Component {
public:
    static inline engine::LaunchStatic<engine::Ref<Thinking>> Instance{};  // set at Start

    engine::Ref<engine::GameObject> Hightcloud;  // the zoomed cloud, shown during the tutorial
    engine::Ref<engine::GameObject> Cloud;
    engine::Ref<engine::GameObject> Camera;      // what the tutorial moves to Pos
    engine::Ref<engine::GameObject> Pos;
    engine::Ref<engine::GameObject> MapHight;    // the map button's highlight
    // Each carries a UI button, made usable here.
    engine::Ref<engine::GameObject> MapBtn;
    engine::Ref<engine::GameObject> BathBtn;
    engine::Ref<engine::GameObject> MapBtn2;
    engine::Ref<engine::GameObject> BathBtn2;
    // The wishes: 0 the first (its music playlist starts here), 1 the bath.
    std::vector<engine::Ref<engine::GameObject>> Items;

    void Start() override;

    void StrtTutorial();
    void MapShow();
    engine::Sequence StrtCloudFun();  // the tutorial; also started by the cat's food zone
    engine::Sequence CloudFun();
    engine::Sequence MapBtnShow();

    static void Operations(engine::OperationTable<Thinking>& ops);  // "StrtTutorial", "MapShow"

private:
    void StartFirstWishMusic();
};

}  // namespace pet
