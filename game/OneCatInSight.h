#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace pet {

// The cat the player walks and the bath cat set in the water are one cat to the player: while
// the cat is in the pool area only the bath cat's look is shown, elsewhere only the walking
// cat's. Looks only; bodies, zones and poses are untouched.
class OneCatInSight : public engine::Component {
public:
    engine::Ref<engine::GameObject> catLook;      // the walking cat's drawn parts
    engine::Ref<engine::GameObject> bathCatLook;  // the bath cat's drawn parts

    void Start() override { Show(); }
    void LateUpdate() override { Show(); }

private:
    void Show();
};

}  // namespace pet
