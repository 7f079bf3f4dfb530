#include "missions/FaceTowards.h"

#include "engine/time/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"

namespace pet {

namespace {

// Closer than this on the floor, there is no way to face.
constexpr float kNear = 0.05f;
// Faster than this on the floor, the cat is being walked: the player turns it.
constexpr float kWalking = 0.2f;
// Within this many degrees the cat faces its target.
constexpr float kFacing = 0.5f;

}  // namespace

void FaceTowards::OnEnable() { turning_ = true; }

void FaceTowards::OnDisable() { turning_ = false; }

void FaceTowards::FixedUpdate() {
    if (!turning_) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->Cat || !Towards) {
        turning_ = false;
        return;
    }
    engine::Rigidbody& cat = *gm->Cat;
    if (engine::HasAny(cat.constraints(), engine::RigidbodyConstraints::FreezePosition)) return;  // digging
    const engine::Vector3 v = cat.linearVelocity();
    if (engine::Vector3{v.x, 0, v.z}.magnitude() > kWalking) {
        turning_ = false;
        return;
    }
    engine::Vector3 to = Towards->position() - cat.position();
    to.y = 0;
    if (to.magnitude() < kNear) {
        turning_ = false;
        return;
    }
    const engine::Quaternion facing = engine::Quaternion::LookRotation(to.normalized(), engine::Vector3::up());
    const engine::Quaternion now =
        engine::Quaternion::RotateTowards(cat.rotation(), facing, turnSpeed * engine::Time::deltaTime());
    cat.MoveRotation(now);
    if (engine::Quaternion::Angle(now, facing) <= kFacing) turning_ = false;
}

}  // namespace pet
