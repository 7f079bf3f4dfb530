/*
 * Adds the kitchen's own behaviour to the drag in PickAndDragCore: how a lifted item leaves the
 * fridge, slides out of corners, and is taken by the fridge, the cat's mouth or the juicer. Longer
 * actions are sequences, which test or look up their objects again after waiting because these may
 * be destroyed meanwhile. An escape is tracked by isEscaping and escapeRoutine, which must be
 * reset together.
 */
#include "kitchen/CameraPickAndDrag.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "game/IsDragging.h"
#include "game/Tuning.h"
#include "kitchen/FridgeSlotManager.h"

namespace pet {

using engine::Ref;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// A glass has shrunk to this share of its size when it reaches the mouth.
constexpr float kDrunkScale = 0.9f;
constexpr int kFoamSpots = 10;
constexpr int kJuicerHolds = 3;
constexpr int kCoinsPerMeal = 5;

void PlaySound(const char* sound) {
    if (AudioManager* audio = AudioManager::Instance.get().get()) audio->Play(sound);
}

GameManager* Game() { return GameManager::instance.get().get(); }

// Looked up at each use, since FoamDisable waits between its steps. Gives null if the manager, the
// cat or its animator is missing.
engine::Animator* BathCatAnimator() {
    GameManager* gm = Game();
    return gm && gm->BathCat ? gm->BathCat->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

void CameraPickAndDrag::Start() {
    Instance = Ref<CameraPickAndDrag>(this);
    // SmoothEscape advances by this speed, and at zero or below it would never reach its end.
    KeepPositive(*this, escapeSpeed, 5, "escapeSpeed");
    PickAndDragCore::Start();
}

bool CameraPickAndDrag::PointerBlocked() {
    engine::EventSystem* ui = engine::EventSystem::current();
    return ui && ui->IsPointerOverGameObject();
}

// Compares all managers in the scene by straight distance. It returns null if there are none, and
// at equal distances the first one found stays.
FridgeSlotManager* CameraPickAndDrag::FindClosestFridgeManager(Vector3 pos) {
    FridgeSlotManager* best = nullptr;
    float bestDistance = 0;
    for (FridgeSlotManager* m : engine::FindObjectsOfType<FridgeSlotManager>()) {
        const float d = Vector3::Distance(pos, m->transform()->position());
        if (!best || d < bestDistance) {
            best = m;
            bestDistance = d;
        }
    }
    return best;
}

// Runs for whatever is lifted, not only for items that lie in a fridge slot.
void CameraPickAndDrag::OnLiftStarted(Rigidbody& item) {
    if (FridgeSlotManager* m = FindClosestFridgeManager(item.position())) m->RemoveItem(item.gameObject());
}

Vector3 CameraPickAndDrag::DragTarget(Vector3 target, const Rigidbody& item) const {
    // A target above the item also pushes it away from the camera, one below brings it nearer.
    if (enableYZAxisRelationship) target.z += yzRatio * (target.y - item.position().y);
    return target;
}

// True means that the obstacle is a corner and has been dealt with here, even when an escape is
// already running and no new one starts.
bool CameraPickAndDrag::OnDragObstacle(Rigidbody& item, const engine::RaycastHit& hit, Vector3 dir) {
    if (!hit.collider->CompareTag(cornerTag)) return false;
    EscapeFromCorner(&item, dir);
    return true;
}

void CameraPickAndDrag::EscapeFromCorner(Rigidbody* rb, Vector3 dragDir) {
    // One escape at a time: corner hits in later frames must not restart the move from a new
    // position.
    if (isEscaping || !rb) return;
    if (escapeRoutine.running()) StopSequence(escapeRoutine);
    escapeRoutine = StartSequence(SmoothEscape(rb, dragDir));
}

engine::Sequence CameraPickAndDrag::SmoothEscape(Rigidbody* rb, Vector3 dragDir) {
    // The raw pointer is used only before the first wait. After that the Ref shows whether the
    // body still exists.
    Ref<Rigidbody> item = rb;
    isEscaping = true;
    const Vector3 start = rb->position();
    const float length = dragDir.magnitude();
    // A drag with almost no length has no direction, so the item then only rises.
    const Vector3 along = length > 0.00001f ? dragDir / length : Vector3::zero();
    const Vector3 target = start + Vector3::up() * escapeHeight + along * escapeForward;
    for (float t = 0;;) {
        // The move takes 1 / escapeSpeed seconds, so 0.2 seconds at a speed of 5.
        t += engine::Time::deltaTime() * escapeSpeed;
        item->MovePosition(Vector3::Lerp(start, target, t));
        co_await engine::NextFrame{};
        if (!item || t >= 1) break;
    }
    escapeRoutine = {};
    isEscaping = false;
}

// A stopped escape never reaches its end: without this the flag would block every later escape.
void CameraPickAndDrag::OnAllSequencesStopped() {
    escapeRoutine = {};
    isEscaping = false;
}

void CameraPickAndDrag::OnDraggingFlagRaised() { PlaySound("Click"); }

// Plays the item's own sound if it has one. A glass adds a second sound, chosen by whether its
// first child, the juice, is active.
void CameraPickAndDrag::ItemsSndCall(Rigidbody* rb) {
    if (!rb) return;
    if (auto* source = rb->GetComponent<engine::AudioSource>()) source->Play();
    if (!rb->gameObject()->CompareTag("Glass")) return;
    engine::Transform* liquid = rb->transform()->GetChild(0);
    PlaySound(liquid && liquid->gameObject()->activeSelf() ? "Juice" : "Water");
}

// Only the nearest fridge manager is asked. True means it has been given the item.
bool CameraPickAndDrag::TakeBeforeCat(Rigidbody& item) {
    FridgeSlotManager* m = FindClosestFridgeManager(item.position());
    if (!m || !m->isInsideTrigger) return false;
    m->HandleDrop(item.gameObject());
    return true;
}

// AtMouth reads DrinkPos before its first test, so it must only be started for an item accepted
// here.
bool CameraPickAndDrag::TakesAtMouth(const Rigidbody& item) const {
    if (!item.gameObject()->CompareTag("Glass")) return false;
    if (DrinkPos) return true;
    engine::Log::Error("CameraPickAndDrag on '" + name() + "': DrinkPos is not set; " + item.gameObject()->name() +
                       " is set down instead of drunk");
    return false;
}

// Moves the glass to the mouth one step per frame while shrinking it, then plays the drinking and
// destroys the glass. Each way out either clears the dragging flag or hands the item to Finish.
engine::Sequence CameraPickAndDrag::AtMouth(Ref<Rigidbody> item) {
    const Vector3 startScale = item->transform()->localScale();
    const float initial = Vector3::Distance(item->position(), DrinkPos->position());
    float progress = 0;
    for (;;) {
        // The glass or the drinking place may vanish between frames. A remaining glass is finished
        // normally; with no glass, only the flag is left to clear.
        if (!item || !DrinkPos) {
            if (item) Finish(item.get());
            else ClearDraggingFlag();
            co_return;
        }
        if (Vector3::Distance(item->position(), DrinkPos->position()) <= kArrived) break;
        const Vector3 next = ApproachStep(*item, DrinkPos->position());
        // From 2 units away with 0.5 left, progress is 0.75 and the scale factor 0.925. A glass
        // that starts at the mouth has already left the loop, so initial is not zero here.
        progress = 1 - Vector3::Distance(next, DrinkPos->position()) / initial;
        const float f = std::clamp(progress, 0.0f, 1.0f);
        item->transform()->SetLocalScale(startScale + (startScale * kDrunkScale - startScale) * f);
        co_await engine::NextFrame{};
    }
    // With no cat animator there is no drinking to wait for, so the glass goes at once.
    if (!catAnimator) {
        engine::Destroy(item->gameObject());
        ClearDraggingFlag();
        co_return;
    }
    catAnimator->SetTrigger("Eat");
    if (engine::Transform* liquid = item->transform()->GetChild(0))
        if (auto* drink = liquid->gameObject()->GetComponent<engine::Animator>()) drink->SetBool("Drink", true);
    co_await engine::WaitForSeconds(0.2);
    // Uses the progress of the last step taken, so a glass that was already at the mouth keeps its
    // rotation.
    if (item && DrinkPos)
        item->MoveRotation(engine::Quaternion::Slerp(item->rotation(), DrinkPos->rotation(), progress));
    co_await engine::WaitForSeconds(1);
    if (catAnimator) catAnimator->SetTrigger("Sit");
    if (item) engine::Destroy(item->gameObject());
    ClearDraggingFlag();
}

// Puts the item into the juicer when gm->OnJuicer is set and there is room. With three items
// inside it returns false and the item is left as it was.
bool CameraPickAndDrag::TakeBeforeSetDown(Rigidbody& item) {
    GameManager* gm = Game();
    if (!gm || !gm->OnJuicer || !gm->JuicerPos) return false;
    engine::Transform* juicer = gm->JuicerPos->transform();
    if (juicer->childCount() >= kJuicerHolds) return false;
    item.transform()->SetPosition(juicer->position());
    item.transform()->SetParent(juicer);
    // A negative result means there is no such layer, and the item then keeps its own.
    if (const int layer = engine::LayerMask::NameToLayer("Default"); layer >= 0) item.gameObject()->SetLayer(layer);
    if (gm->Juicer) {
        gm->Juicer->SetBool("Open", false);
        gm->Juicer->SetBool("Close", true);
    }
    // The stored state must follow the animator: otherwise the next tap in On_Juicer_Cap would
    // read the cap as open and close it again.
    engine::Prefs::SetInt("Juicer", 0);
    gm->OnJuicer = false;
    return true;
}

void CameraPickAndDrag::OnSetDown() {
    if (!IsDragging::IsSwim) return;
    engine::Log::Info("Yes");
    StartSequence(FoamDisable());
}

// Counted from the set-down, the bath cat gets "Eat" at 5 seconds, the foam goes at 6 and "Sit"
// follows at 7.
engine::Sequence CameraPickAndDrag::FoamDisable() {
    co_await engine::WaitForSeconds(5);
    if (engine::Animator* bath = BathCatAnimator()) bath->SetTrigger("Eat");
    co_await engine::WaitForSeconds(1);
    if (GameManager* gm = Game(); gm && gm->Particle) DisableFoam(gm->Particle->transform());
    co_await engine::WaitForSeconds(1);
    if (engine::Animator* bath = BathCatAnimator()) bath->SetTrigger("Sit");
}

void CameraPickAndDrag::DisableFoam(engine::Transform* catBody) {
    if (!catBody) return;
    // Looks at no more than the first ten children, or fewer if the body has fewer.
    const int spots = std::min(kFoamSpots, catBody->childCount());
    for (int i = 0; i < spots; ++i) {
        engine::Transform* spot = catBody->GetChild(i);
        // Removes one piece of foam per spot and leaves the spot itself, so foam can be attached
        // there again.
        if (spot->childCount() > 0) engine::Destroy(spot->GetChild(0)->gameObject());
    }
}

// The coins are added even when there is no game manager; only the refresh after it needs one.
void CameraPickAndDrag::OnEaten() {
    GameManager::AddCash(kCoinsPerMeal);
    if (GameManager* gm = Game()) gm->UpdateCoins();
}

}  // namespace pet
