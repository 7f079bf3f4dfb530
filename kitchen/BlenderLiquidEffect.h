#pragma once
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {
class Mesh;
}

namespace pet {

// The juicer's liquid: each frame its mesh is deformed from the rest vertices into a swirling,
// waving, slightly jittered surface that climbs from the lowest to the highest vertices after
// the game starts; while a press is held on its own collider it spins and pulses in size, and
// after release it eases back to its rest pose.
class BlenderLiquidEffect : public engine::Component {
public:
    float swirlStrength = 0.05f;         // mesh units
    float swirlSpeed = 5;                // radians per second
    float verticalWaveStrength = 0.05f;
    float turbulenceStrength = 0.02f;
    float verticalProgressSpeed = 1;
    float rotationSpeed = 200;           // degrees per second, while held
    engine::Vector3 rotationAxis{0, 1, 0};  // in the object's own space
    float scaleAmount = 0.2f;
    float scaleSpeed = 5;                // radians per second
    float returnSpeed = 3;

    void Start() override;
    void Update() override;
    void OnMouseDown() override { isDragging = true; }
    void OnMouseUp() override { isDragging = false; }

    // Deforms the mesh for the current game time, always from the rest positions.
    void ApplyLiquidEffect();

    const std::vector<engine::Vector3>& displaced() const { return displacedVertices; }
    bool held() const { return isDragging; }

private:
    void UpdatePose(float t);

    std::shared_ptr<engine::Mesh> originalMesh;
    std::shared_ptr<engine::Mesh> deformingMesh;
    std::vector<engine::Vector3> originalVertices;
    std::vector<engine::Vector3> displacedVertices;
    float heightMin = std::numeric_limits<float>::max();
    float heightMax = -std::numeric_limits<float>::max();
    engine::Vector3 originalScale = engine::Vector3::one();
    engine::Quaternion originalRotation;
    bool isDragging = false;
};

}  // namespace pet
