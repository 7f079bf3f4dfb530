/*
 * Animates a liquid by rewriting the vertices of a private copy of its mesh. Start keeps the rest
 * vertices, their height range and the rest pose; Update then computes each frame's shape from
 * those vertices, so errors never build up, and moves the pose according to whether the object is
 * held.
 */
#include "kitchen/BlenderLiquidEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/time/Time.h"

namespace pet {

using engine::Vector3;

// Without a mesh the deforming is skipped later, but the spin, pulse and return still work.
void BlenderLiquidEffect::Start() {
    if (auto* filter = GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh()) {
        originalMesh = filter->sharedMesh();
        // Cloned so that other objects drawing the shared mesh keep their shape.
        deformingMesh = originalMesh->Clone();
        filter->SetMesh(deformingMesh);
        originalVertices = originalMesh->vertices;
        displacedVertices.assign(originalVertices.size(), Vector3::zero());
        for (const Vector3& v : originalVertices) {
            if (v.y < heightMin) heightMin = v.y;
            if (v.y > heightMax) heightMax = v.y;
        }
    }
    originalScale = transform()->localScale();
    originalRotation = transform()->localRotation();
}

void BlenderLiquidEffect::Update() {
    ApplyLiquidEffect();
    UpdatePose(engine::Time::time());
}

void BlenderLiquidEffect::ApplyLiquidEffect() {
    if (!deformingMesh) return;
    const float t = engine::Time::time();
    const float range = heightMax - heightMin;
    const float climb = verticalProgressSpeed * t;
    const float swirlPhase = swirlSpeed * t;
    const float wavePhase = 5 * t;
    const size_t n = originalVertices.size();
    const Vector3* in = originalVertices.data();
    Vector3* out = displacedVertices.data();
    for (size_t i = 0; i < n; ++i) {
        const Vector3 v = in[i];
        // A flat mesh has no height range, and the test avoids dividing by zero.
        const float h = range == 0 ? 0 : std::clamp((v.y - heightMin) / range, 0.0f, 1.0f);
        // The share of full motion at this height. With a speed of 1, after 1.2 seconds the bottom
        // is at 1, the middle at 0.7 and the top at 0.2; from 2 seconds on all are at 1.
        const float p = std::clamp(climb - h, 0.0f, 1.0f);
        const float a = 3 * v.y + swirlPhase;
        const float n1 = engine::Mathf::PerlinNoise(t + v.x, v.y);
        const float n2 = engine::Mathf::PerlinNoise(v.z, t + v.y);
        // The jitter is not multiplied by p, so it shows even where the swirl has not yet climbed.
        out[i] = {v.x + swirlStrength * std::cos(a) * p + (n1 - 0.5f) * turbulenceStrength,
                  v.y + verticalWaveStrength * std::sin(wavePhase + 2 * v.x) * p,
                  v.z + swirlStrength * std::sin(a) * p + (n2 - 0.5f) * turbulenceStrength};
    }
    // Same length every frame: the copy reuses the mesh's storage.
    deformingMesh->vertices.assign(displacedVertices.begin(), displacedVertices.end());
    deformingMesh->RecalculateNormals();
}

void BlenderLiquidEffect::UpdatePose(float t) {
    engine::Transform* self = transform();
    const float dt = engine::Time::deltaTime();
    if (isDragging) {
        self->Rotate(rotationAxis, rotationSpeed * dt, engine::Space::Self);
        // Set from the rest scale, not the current one, so the pulse cannot drift: a rest scale of
        // 1 swings between 0.8 and 1.2.
        self->SetLocalScale(originalScale + Vector3::one() * (scaleAmount * std::sin(t * scaleSpeed)));
        return;
    }
    // The share of the remaining way covered this frame: 0.06 for a frame of 0.02 seconds. The
    // clamp makes a very long frame land on the rest pose instead of passing it.
    const float f = std::clamp(dt * returnSpeed, 0.0f, 1.0f);
    self->SetLocalScale(Vector3::Lerp(self->localScale(), originalScale, f));
    self->SetLocalRotation(engine::Quaternion::Slerp(self->localRotation(), originalRotation, f));
}

}  // namespace pet
