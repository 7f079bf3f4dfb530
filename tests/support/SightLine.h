#pragma once
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace testsupport {

// Whether the straight line from `from` to `to` passes through a drawn sphere primitive (the
// unit sphere of radius 0.5, scaled and turned with its object).
inline bool SphereBlocks(engine::GameObject* sphere, engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector3 a = sphere->transform()->InverseTransformPoint(from);
    const engine::Vector3 b = sphere->transform()->InverseTransformPoint(to);
    const engine::Vector3 d = b - a;
    const float len2 = engine::Vector3::Dot(d, d);
    const float t = std::clamp(-engine::Vector3::Dot(a, d) / len2, 0.0f, 1.0f);
    const engine::Vector3 nearest = a + d * t;
    return engine::Vector3::Dot(nearest, nearest) < 0.25f;
}

}  // namespace testsupport
