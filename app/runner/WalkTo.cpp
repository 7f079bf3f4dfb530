#include <cmath>
#include <string>
#include <vector>

#include "app/runner/Executor.h"
#include "app/runner/Probe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "input/CatJoystick.h"

namespace pet::runner {

namespace {

constexpr float kNear = 0.3f;      // arrival distance on the floor
constexpr float kTouch = 0.05f;    // boxes this close count as touching
constexpr float kCorner = 0.25f;   // a path corner this close is passed

float Flat(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool Near(const engine::Bounds& a, const engine::Bounds& b, float margin) {
    for (int i = 0; i < 3; ++i) {
        const float ca = i == 0 ? a.center.x : i == 1 ? a.center.y : a.center.z;
        const float cb = i == 0 ? b.center.x : i == 1 ? b.center.y : b.center.z;
        const float ea = i == 0 ? a.extents.x : i == 1 ? a.extents.y : a.extents.z;
        const float eb = i == 0 ? b.extents.x : i == 1 ? b.extents.y : b.extents.z;
        if (std::fabs(ca - cb) > ea + eb + margin) return false;
    }
    return true;
}

struct Arrival {
    engine::GameObject* target;
    engine::GameObject* cat;

    std::vector<engine::Collider*> Colliders(engine::GameObject* go) const {
        std::vector<engine::Collider*> out;
        for (engine::Collider* c : go->GetComponents<engine::Collider>())
            if (c->isActiveAndEnabled()) out.push_back(c);
        return out;
    }
    // Inside a trigger volume of the target, touching one of its solid colliders, or near it.
    bool Reached() const {
        auto mine = Colliders(cat);
        for (engine::Collider* t : Colliders(target)) {
            for (engine::Collider* c : mine) {
                if (t->isTrigger() && !c->isTrigger() && t->bounds().Contains(c->bounds().center)) return true;
                if (!t->isTrigger() && !c->isTrigger() && Near(t->bounds(), c->bounds(), kTouch)) return true;
            }
        }
        return Flat(cat->transform()->position(), target->transform()->position()) <= kNear;
    }
    // Where to head for: a trigger volume's middle, else the object itself.
    engine::Vector3 Goal() const {
        for (engine::Collider* t : Colliders(target))
            if (t->isTrigger()) return t->bounds().center;
        return target->transform()->position();
    }
};

}  // namespace

// Holds the stick and pushes it, each frame, towards the next corner of a path on the
// navigation mesh (straight at the goal without a mesh, and for the last stretch).
Executor::Result Executor::WalkTo(const Command& c) {
    const std::string& name = c.Text(0);
    engine::GameObject* target = FindByName(rt_, name);
    if (!target || !target->activeInHierarchy())
        return Fail(c, target ? "walk-to: object '" + name + "' is not active" : "walk-to: no object named '" + name + "'");
    CatJoystick* stick = engine::FindObjectOfType<CatJoystick>();
    if (!stick || !stick->isActiveAndEnabled() || !stick->Cat) return Fail(c, "walk-to: no cat stick on screen");
    Arrival arrival{target, stick->Cat->gameObject()};

    const long long limit = static_cast<long long>(std::ceil(c.Number(1) * fps_));
    const double t0 = rt_.time().unscaledTime;
    rt_.scriptedInput().Press(stick->ScreenCentre());
    Step();
    std::vector<engine::Vector3> corners;
    const engine::Ref<engine::GameObject> alive(target);
    for (long long frame = 0; frame < limit && !quitting_; ++frame) {
        // A zone that takes the cat may go at once (the errands' gates): gone is arrived.
        const bool gone = !alive || !target->activeInHierarchy();
        if (gone || arrival.Reached()) {
            rt_.scriptedInput().Release();
            Step();
            out_.Line("walk-to " + name + ": there after " + std::to_string(rt_.time().unscaledTime - t0).substr(0, 5) + " s");
            return Result::Next;
        }
        if (!stick->isActiveAndEnabled()) break;
        const engine::Vector3 at = arrival.cat->transform()->position();
        const engine::Vector3 goal = arrival.Goal();
        engine::Vector3 next = goal;
        if (engine::NavMesh::CalculatePath(at, goal, engine::NavMesh::AllAreas, corners))
            for (size_t i = 1; i + 1 < corners.size(); ++i)
                if (Flat(corners[i], at) > kCorner) {
                    next = corners[i];
                    break;
                }
        rt_.scriptedInput().MoveTo(stick->ScreenPointFor(next - at));
        Step();
    }
    rt_.scriptedInput().Release();
    Step();
    if (!alive) return Fail(c, "walk-to: '" + name + "' went away before the cat reached it");
    const float left = Flat(arrival.cat->transform()->position(), target->transform()->position());
    return Fail(c, "walk-to: the cat did not reach '" + name + "' in " + std::to_string(c.Number(1)).substr(0, 5) +
                       " s (" + std::to_string(left).substr(0, 4) + " away)");
}

}  // namespace pet::runner
