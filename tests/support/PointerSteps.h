#pragma once
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

namespace testsupport {

// The scripted pointer aimed at world points through a fixture's camera, one physics step a
// frame. `Fixture` has `rt` (its runtime) and `cam` (the camera the player looks through).
template <class Fixture>
struct PointerSteps {
    static constexpr double kStepFrame = 0.02;  // one physics step per frame

    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        engine::Vector3 p = self().cam->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) self().rt->Frame(kStepFrame);
    }
    void Press(engine::Vector3 world) {
        self().rt->scriptedInput().Press(ScreenOf(world));
        Frames(1);
    }
    void MoveTo(engine::Vector3 world, int frames = 1) {
        self().rt->scriptedInput().MoveTo(ScreenOf(world));
        Frames(frames);
    }
    void Release() {
        self().rt->scriptedInput().Release();
        Frames(1);
    }

private:
    Fixture& self() { return static_cast<Fixture&>(*this); }
    const Fixture& self() const { return static_cast<const Fixture&>(*this); }
};

}  // namespace testsupport
