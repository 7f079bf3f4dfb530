#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LaunchStatic.h"
#include "engine/math/Vector.h"
#include "engine/time/Sequence.h"

namespace engine {
class Rigidbody;
}

namespace pet {

// On each item that can go onto the stove or into the oven (the pot "Handi", the pan "Fripan",
// the food). Released onto a free burner (a trigger named "Stove1" or "Stove2", tagged
// "Stove Item") the pot or the pan snaps onto it and lights its flame; anything else, or a
// utensil on a taken burner, is put at that burner's set-aside point. Food snaps into the oven
// ("Oven Item"). Any item entering a "Cook" zone is cooked: the oven glows for 3 s, then the
// item takes the cooked material. Burner and oven contacts count only while no item is held.
class StoveDropPos : public engine::Component {
public:
    std::string StoveName;   // the burner's name after a burner contact, the item's after an oven one
    std::string ObjectName;  // the item's own name, at each burner contact

    static inline engine::LaunchStatic<engine::Ref<engine::GameObject>> Stove1Object{};
    static inline engine::LaunchStatic<engine::Ref<engine::GameObject>> Stove2Object{};

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void OnSnap(engine::Rigidbody* Rb, engine::Vector3 Pos);
    void OnDrop(engine::Rigidbody* Rb);

    static constexpr float kGlowAfter = 1;
    static constexpr float kGlowFor = 3;

private:
    engine::Sequence ContactBegins(engine::Ref<engine::Collider> other);
    void OnBurner(engine::Collider& burner);
    engine::Sequence Cook();
};

}  // namespace pet
