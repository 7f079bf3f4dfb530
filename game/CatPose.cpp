/*
 * Turns what the cat does each frame into animator parameters. Update measures the distance from
 * the position kept the frame before and passes its findings to Set, which holds back values
 * already sent. Start records the first position, so the first frame is not measured from a
 * default one.
 */
#include "game/CatPose.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/IsDragging.h"

namespace pet {

void CatPose::Start() { lastPosition_ = transform()->position(); }

void CatPose::Set(const char* name, bool value, bool& last) {
    if (value == last) return;
    last = value;
    if (auto* a = GetComponent<engine::Animator>()) a->SetBool(name, value);
}

void CatPose::Update() {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    engine::Vector3 p = transform()->position();
    engine::Vector3 step = p - lastPosition_;
    lastPosition_ = p;
    float dt = engine::Time::deltaTime();
    // Height is left out, so rising or falling is not walking, and a zero frame time gives speed 0
    // instead of a division by zero. Moving 0.005 in 0.02 s is 0.25, above the default walkSpeed.
    float speed = dt > 0 ? engine::Vector3{step.x, 0, step.z}.magnitude() / dt : 0;
    Set("Walk", speed > walkSpeed, walk_);
    Set("Swim", IsDragging::IsSwim, swim_);
    auto* body = GetComponent<engine::Rigidbody>();
    Set("Dig", body && body->constraints() == engine::RigidbodyConstraints::FreezeAll, dig_);

    // A glass held to the mouth as the meal begins: the cat drinks instead.
    bool eating = animator->currentState() == "Eat";
    // Passes only on the frame the meal begins; a glass brought later triggers nothing.
    if (eating && !eating_) {
        engine::Transform* mouth = transform()->Find("CatMouth");
        engine::Vector3 at = mouth ? mouth->position() : p;
        for (engine::GameObject* glass : engine::GameObject::FindGameObjectsWithTag("Glass"))
            if ((glass->transform()->position() - at).magnitude() <= glassReach) {
                animator->SetTrigger("Drink");
                break;
            }
    }
    eating_ = eating;
}

}  // namespace pet
