/*
 * Builds a box shape from half the scaled edge lengths, dropping signs so mirrored scales still
 * work; a new size reports a shape change.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/detail/Shapes.h"

namespace engine {

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<detail::ColliderShape> BoxCollider::MakeShape(Vector3 scale, bool) const {
    return detail::MakeBox({std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                            std::fabs(size_.z * scale.z) * 0.5f});
}

}  // namespace engine
