#pragma once
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {
class Camera;
class Rigidbody;
}  // namespace engine

namespace pet {

// Sits on a physical object and lets one finger move it freely: a press on the object holds
// it on a plane facing the camera through the point pressed; each physics step it glides
// towards the finger's point on that plane, kept above `groundY`, inside `moveBounds` and the
// axis limits; at release gravity takes it again.
class Draggable3DItem : public engine::Component {
public:
    engine::LayerMask draggables = engine::LayerMask::None();  // no layers: never picked
    float groundY = 0;             // lowest height of the target
    engine::Bounds moveBounds{};   // holds the target unless its size is zero
    float moveSmoothness = 10;     // step fraction = physics step × moveSmoothness
    bool useAxisLimits = false;    // applied after the box, so they win over it
    float minX = -10, maxX = 10;
    float minY = 0, maxY = 5;
    float minZ = -10, maxZ = 10;

    void Awake() override;
    void Update() override;       // pick and release
    void FixedUpdate() override;  // the drag

    bool isDragging() const { return dragging; }

private:
    void Pick();
    engine::Vector3 Limited(engine::Vector3 target) const;

    engine::Ref<engine::Rigidbody> rb;
    bool dragging = false;
    engine::Vector3 dragOffset;  // object position minus the picked point
    engine::Plane dragPlane;
    engine::Ref<engine::Camera> cam;
};

}  // namespace pet
