/*
 * Turns a press in the scene into one call on the object under it. Update filters the press and
 * finds the collider, then Dispatch looks the object's tag up in a constant table and calls the
 * matching member function on that object's InteractableItem. Nothing is remembered between
 * presses, and Dispatch is static, so it also works for an object found without a ray.
 */
#include "input/ClickDetector.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/AudioManager.h"
#include "input/InteractableItem.h"
#include "missions/PortMission.h"

namespace pet {

namespace {

using Handler = void (InteractableItem::*)();

// Tag and handler stay paired here, so a new kind of fixture needs a row as well as a method.
struct Row {
    std::string_view tag;
    Handler handler;  // null: the errand's shirt, handled by the mission player
};

// Tested in this order; an object has one tag, so at most one row applies.
constexpr Row kTagTable[] = {
    {"DoorOpen", &InteractableItem::On_Home_Door},
    {"FridgeDoor", &InteractableItem::On_Fridge_Door},
    {"Fire", &InteractableItem::On_Stove_Btn},
    {"Oven", &InteractableItem::On_Oven_Door},
    {"Exhaust", &InteractableItem::On_Exhaust},
    {"Tap", &InteractableItem::On_Tap},
    {"Add_Item", &InteractableItem::Add_Item_InFridge},
    {"Juicer_Cap", &InteractableItem::On_Juicer_Cap},
    {"Shake", &InteractableItem::On_Juicer_Btn},
    {"Dustbin", &InteractableItem::On_Dustbin},
    {"Shirt", nullptr},
    {"Pool", &InteractableItem::On_Pipe},
    {"Null", &InteractableItem::On_Null},
};

void Click() {
    if (AudioManager* audio = AudioManager::Instance.get().get()) audio->Play("Click");
}

}  // namespace

void ClickDetector::Update() {
    if (!engine::Input::PrimaryDown()) return;
    // Tested before the ray, so that pressing a button does not also work a fixture behind it.
    // Without an event system the press goes on to the scene.
    if (engine::EventSystem* ui = engine::EventSystem::current(); ui && ui->IsPointerOverGameObject()) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::PrimaryPosition()), hit, kTapRange,
                                  draggableLayer, engine::QueryTriggerInteraction::Ignore))
        return;
    Dispatch(*hit.collider->gameObject());
}

// The result tells only whether the tag is known: a "Tap" object with no InteractableItem still
// clicks and returns true.
bool ClickDetector::Dispatch(engine::GameObject& hit) {
    for (const Row& row : kTagTable) {
        if (!hit.CompareTag(row.tag)) continue;
        Click();
        if (!row.handler) {
            if (PortMission* mission = PortMission::instance.get().get()) {
                mission->Mission_Off("Port_Mid");
                mission->Mission_Play("Port_End");
            }
        } else if (auto* item = hit.GetComponent<InteractableItem>()) {
            (item->*row.handler)();
        }
        return true;
    }
    return false;
}

}  // namespace pet
