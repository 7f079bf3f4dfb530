/*
 * Places the thoughts anew each frame in one of three spots, tested in order: over the pool's cat,
 * above the walking cat, or beside it. Each branch sets position, rotation and scale together, so
 * nothing is left over from the spot before.
 */
#include "input/ThoughtsPlace.h"

#include "engine/math/Quaternion.h"
#include "game/IsDragging.h"

namespace pet {

using engine::Vector3;

void ThoughtsPlace::LateUpdate() {
    if (!cat) return;
    engine::Transform* t = transform();
    if (pool && static_cast<bool>(IsDragging::IsInPool)) {
        beside_ = false;
        Vector3 back = pool->forward() * -1.0f;  // away from the camera it faces
        back.y = 0;
        // A vertical facing leaves no length on the ground to normalize, so a fixed direction is
        // used.
        if (back.sqrMagnitude() < 1e-6f) back = Vector3::forward();
        back = back.normalized();
        t->SetPositionAndRotation(pool->position() + Vector3::up() * poolHeight + back * poolBack,
                                  engine::Quaternion::LookRotation(back, Vector3::up()));
        t->SetLocalScale({poolScale, poolScale, poolScale});
        return;
    }
    beside_ = follow && follow->activeInHierarchy();
    if (!beside_) {
        // Local values suffice here, as this object is a child of the cat.
        t->SetLocalPosition(above);
        t->SetLocalRotation(engine::Quaternion::identity());
        t->SetLocalScale({1, 1, 1});
        return;
    }
    const engine::Transform* eye = follow->transform();
    Vector3 ahead = eye->forward();
    ahead.y = 0;
    // A camera looking straight down has no way ahead on the ground: the cat's own is used.
    if (ahead.sqrMagnitude() < 1e-6f) ahead = cat->forward();
    ahead.y = 0;
    ahead = ahead.normalized();
    // For ahead (0, 0, 1) this gives (1, 0, 0), so a negative side lands on the left.
    const Vector3 right = Vector3::Cross(Vector3::up(), ahead);
    t->SetPositionAndRotation(cat->position() + Vector3::up() * height + right * side,
                              engine::Quaternion::LookRotation(ahead, Vector3::up()));
    t->SetLocalScale({scale, scale, scale});
}

}  // namespace pet
