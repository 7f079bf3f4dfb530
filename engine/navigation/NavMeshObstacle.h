#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class dtCrowd;

namespace engine {

class NavigationWorld;

// Something the agents steer round that is moved by other means (a body pushed by physics, a
// transform set by a script): each frame, before the agents move, it stands in the navigation
// world's crowd as a disc of `radius` at its object's place on the mesh, moving as its object
// moved over the last frame. Off the mesh it is not seen. It never moves its object.
class NavMeshObstacle : public Component {
public:
    float radius = 0.5f;
    float height = 2;

    ~NavMeshObstacle() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;
    void Place(float dt, dtCrowd& crowd);

    NavigationWorld* world_ = nullptr;
    int crowdIndex_ = -1;
    Vector3 last_;
    bool placed_ = false;
};

}  // namespace engine
