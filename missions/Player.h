#pragma once
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace pet {

// On the cat: turns its trigger contacts into game events by the zone's tag (the mat, the
// food, the juicer, the pool, the errands' gates and the dig spots). Everything it acts on is
// reached through GameManager::instance.
class Player : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The reaction to the number of finds so far.
    void DeliverItem();
    void PlayDigging();

    static void Operations(engine::OperationTable<Player>& ops);  // "DeliverItem", "PlayDigging"

private:
    engine::Sequence TriggerEntry(engine::Ref<engine::Collider> other);
    engine::Sequence Dig(engine::Ref<engine::Collider> zone, engine::Ref<engine::GameObject> find);
};

}  // namespace pet
