#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A cylinder with half-sphere ends along one local axis. `height` is the full length, ends
// included; a height below two radii gives a sphere.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }  // 0 = x, 1 = y, 2 = z
    void SetDirection(int axis);

protected:
    std::unique_ptr<detail::ColliderShape> MakeShape(Vector3 scale, bool convex) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
