/*
 * Works the house fixtures: a handler finds the fixture's present state, flips it and passes the
 * result to sounds, animators and child objects. Most states are integers in Prefs, where zero
 * means closed or off, and Toggle flips them. The fridge door also schedules follow-up calls by
 * name, and the juicer button starts a timed sequence. The managers are looked up at each call and
 * tested for null, so a handler does what it can without them.
 */
#include "input/InteractableItem.h"

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "game/IsDragging.h"
#include "kitchen/FridgeSlotManager.h"
#include "kitchen/GlassSpawner.h"
#include "kitchen/SetFridgeSlots.h"

namespace pet {

using engine::Animator;
using engine::GameObject;
using engine::Prefs;
using engine::Ref;

namespace {

// Does nothing when there is no audio manager.
void Play(const char* sound) {
    if (AudioManager* audio = AudioManager::Instance.get().get()) audio->Play(sound);
}

GameManager* Game() { return GameManager::instance.get().get(); }

// The pair "Open"/"Close" always takes opposite values.
void SetOpen(const Ref<Animator>& animator, bool open) {
    if (!animator) return;
    animator->SetBool("Open", open);
    animator->SetBool("Close", !open);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Gives null when the object has too few children, so callers test the result instead of the
// count.
GameObject* Child(const engine::Component& self, int index) {
    engine::Transform* t = self.transform();
    return index < t->childCount() ? t->GetChild(index)->gameObject() : nullptr;
}

// A two-state fixture with its key: the tap closes it when the key is non-zero, else opens it.
// Returns the state it is in now.
bool Toggle(const char* key) {
    // With 0 stored, this stores 1 and returns true; the next call stores 0 and returns false.
    const bool open = Prefs::GetInt(key) == 0;
    Prefs::SetInt(key, open ? 1 : 0);
    return open;
}

// On opening, the slots come on at 0.15 seconds and the inside flag is cleared at 0.2. On closing,
// the flag is cleared first, at 0.1, and the slots go off at 0.3.
constexpr float kSlotsOnDelay = 0.15f;
constexpr float kSlotsOffDelay = 0.3f;
constexpr float kInsideClearedOnOpen = 0.2f;
constexpr float kInsideClearedOnClose = 0.1f;

}  // namespace

// These names must match the strings given to Invoke in On_Fridge_Door.
void InteractableItem::Operations(engine::OperationTable<InteractableItem>& ops) {
    ops.Add("SetFridgeBool", &InteractableItem::SetFridgeBool);
    ops.Add("EnableSlots", &InteractableItem::EnableSlots);
    ops.Add("DisableSlots", &InteractableItem::DisableSlots);
}

// One way only: no key is kept and nothing closes the door, so another tap repeats the same
// settings. The size tests let a short CatMission list pass without an access beyond its end.
void InteractableItem::On_Home_Door() {
    Play("DoorOpen");
    GameManager* gm = Game();
    if (gm && gm->CatMission.size() > 2) SetActive(gm->CatMission[2], true);
    if (GameObject* leaf = Child(*this, 0))
        if (auto* animator = leaf->GetComponent<Animator>()) animator->SetEnabled(true);
    if (gm && gm->CatMission.size() > 1) SetActive(gm->CatMission[1], false);
}

void InteractableItem::On_Fridge_Door() {
    GameManager* gm = Game();
    // Read once at the start and stored further down, so the sound, both animators and the delayed
    // calls all act on the same state.
    const bool open = Prefs::GetInt("FridgeDoor") == 0;
    Play(open ? "FridgeOpen" : "FridgeClose");
    if (gm && gm->FridgeDoor) {
        gm->FridgeDoor->SetBool("F_D_Down_Open", open);
        gm->FridgeDoor->SetBool("F_D_Down_Close", !open);
    }
    if (gm) SetOpen(gm->Fridge, open);
    Prefs::SetInt("FridgeDoor", open ? 1 : 0);
    if (open) {
        Invoke("SetFridgeBool", kInsideClearedOnOpen);
        Invoke("EnableSlots", kSlotsOnDelay);
    } else {
        Invoke("DisableSlots", kSlotsOffDelay);
        Invoke("SetFridgeBool", kInsideClearedOnClose);
    }
}

// CameraPickAndDrag::TakeBeforeCat reads this flag on the manager nearest to a released item, and
// hands the item over only while it is set.
void InteractableItem::SetFridgeBool() {
    if (FridgeSlotManager* m = FridgeSlotManager::Instance.get().get()) m->isInsideTrigger = false;
}

void InteractableItem::EnableSlots() {
    if (SetFridgeSlots* s = SetFridgeSlots::Instance.get().get()) s->EnableSlots();
}

void InteractableItem::DisableSlots() {
    if (SetFridgeSlots* s = SetFridgeSlots::Instance.get().get()) s->DisableSlots();
}

void InteractableItem::On_Stove_Btn() {
    GameObject* flame = Child(*this, 0);
    // The flame child is the only record of the state, so it is read before it is switched.
    // Without that child the stove counts as unlit at each tap.
    const bool lit = flame && flame->activeSelf();
    if (flame) flame->SetActive(!lit);
    if (auto* hiss = GetComponent<engine::AudioSource>()) hiss->SetEnabled(!lit);
}

// The key flips even when there is no game manager. The heater object is active exactly while the
// door is shut.
void InteractableItem::On_Oven_Door() {
    GameManager* gm = Game();
    const bool open = Toggle("Oven");
    Play(open ? "OvenOpen" : "OvenClose");
    if (!gm) return;
    SetOpen(gm->Oven, open);
    SetActive(gm->OvenHeater, !open);
}

void InteractableItem::On_Exhaust() {
    GameObject* air = Child(*this, 1);
    // Child 1 holds the state, so it is read first, and the fan sound and animation are then set
    // to the same new value.
    const bool on = air && air->activeSelf();
    if (auto* fan = GetComponent<engine::AudioSource>()) fan->SetEnabled(!on);
    if (auto* animator = GetComponent<Animator>()) animator->SetEnabled(!on);
    if (air) air->SetActive(!on);
}

// The running sound and the stream belong to this object, while the handle and sink water
// animators are shared ones held by the game manager.
void InteractableItem::On_Tap() {
    const bool n = Toggle("Tap");
    if (auto* water = GetComponent<engine::AudioSource>()) water->SetEnabled(n);
    if (GameObject* stream = Child(*this, 1)) stream->SetActive(n);
    if (GameManager* gm = Game()) {
        SetOpen(gm->Tap, n);
        SetOpen(gm->SinkWater, n);
    }
}

void InteractableItem::Add_Item_InFridge() {
    if (GameManager* gm = Game()) SetActive(gm->Store, true);
}

void InteractableItem::On_Juicer_Cap() {
    const bool open = Toggle("Juicer");
    Play(open ? "JuicerOpen" : "JuicerClose");
    if (GameManager* gm = Game()) SetOpen(gm->Juicer, open);
}

// An empty juicer ignores the button. Otherwise the shaking starts, the contents are destroyed at
// once, and ShakerAnimator finishes the job after kShakeSeconds.
void InteractableItem::On_Juicer_Btn() {
    GameManager* gm = Game();
    if (!gm || !gm->JuicerPos || gm->JuicerPos->transform()->childCount() == 0) return;
    SetOpen(gm->Juicer_Shake, true);
    for (engine::Transform* item : gm->JuicerPos->transform()->children()) engine::Destroy(item->gameObject());
    StartSequence(ShakerAnimator());
}

engine::Sequence InteractableItem::ShakerAnimator() {
    co_await engine::WaitForSeconds(kShakeSeconds);
    // The manager and the glass are looked up after the wait, because either may have changed or
    // gone during the four seconds.
    if (GameManager* gm = Game()) SetOpen(gm->Juicer_Shake, false);
    GameObject* glass = GlassSpawner::currentGlass.get().get();
    // The first child is the juice: CameraPickAndDrag::ItemsSndCall later tests whether it is
    // active to choose between "Juice" and "Water".
    if (glass && glass->transform()->childCount() > 0) glass->transform()->GetChild(0)->gameObject()->SetActive(true);
}

void InteractableItem::On_Dustbin() {
    const bool open = Toggle("Dustbin");
    Play(open ? "DustbinOpen" : "DustbinClose");
    if (GameManager* gm = Game()) SetOpen(gm->Dustbin, open);
}

// Outside the pool the tap is dropped before Toggle, so the stored state does not change.
void InteractableItem::On_Pipe() {
    if (!IsDragging::IsInPool) return;
    // The key names do not follow the method names: this handler uses "Null", while On_Null uses
    // "PoolWater". Swapping them would mix up the states already stored.
    const bool fill = Toggle("Null");
    GameManager* gm = Game();
    if (!gm) return;
    if (gm->Pipe) gm->Pipe->SetTrigger(fill ? "In" : "Out");
    if (gm->Pool) gm->Pool->SetTrigger(fill ? "Fill" : "Empty");
}

void InteractableItem::On_Null() {
    if (!IsDragging::IsInPool) return;
    const bool on = Toggle("PoolWater");
    GameManager* gm = Game();
    if (!gm) return;
    SetOpen(gm->Null, on);
    SetActive(gm->WaterVoice, on);
}

}  // namespace pet
