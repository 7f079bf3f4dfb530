#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 size() const { return size_; }  // full edge lengths in local space
    void SetSize(Vector3 size);

protected:
    std::unique_ptr<detail::ColliderShape> MakeShape(Vector3 scale, bool convex) const override;

private:
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
