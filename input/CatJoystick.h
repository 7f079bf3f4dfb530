#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class Rigidbody;
class RectTransform;
}  // namespace engine

namespace pet {

// The on-screen stick that walks the cat: pushing it sets the cat body's velocity on the
// floor (up on the stick is away from the camera in view) and turns the cat to face the way
// it walks. It stands still while an item or tool is held, while a cutscene plays and while
// the cat's position is frozen (digging).
class CatJoystick : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> Cat;
    engine::Ref<engine::RectTransform> Knob;  // drawn where the finger pushes the stick
    float walkSpeed = 2.2f;   // units per second at full push
    float turnSpeed = 540;    // degrees per second
    float deadZone = 0.15f;   // share of the radius that does nothing
    float knobTravel = 60;    // canvas units the knob moves at full push

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnDisable() override;
    void FixedUpdate() override;

    engine::Vector2 stick() const { return stick_; }  // -1..1 each way, length at most 1
    bool paused() const;
    // Screen pixels: the stick's centre, and the point that walks the cat along `world`
    // (flattened onto the floor) as seen from the drawing camera at full push.
    engine::Vector2 ScreenCentre() const;
    engine::Vector2 ScreenPointFor(engine::Vector3 world) const;

private:
    void Aim(engine::Vector2 screen);
    void Release();
    float Radius() const;  // screen pixels of a full push
    void Stop();
    void SetWalking(bool walking);

    engine::Vector2 stick_;
    bool held_ = false;
    bool steering_ = false;
};

}  // namespace pet
