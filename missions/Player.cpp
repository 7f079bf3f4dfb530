/*
 * Reacts to the zones the cat touches and leaves. Each contact starts its own TriggerEntry
 * sequence, which compares the zone's tag with one known tag after another and acts on a match.
 * Gate zones switch PortMission from one named step to the next, while the juicer, pool and swim
 * zones have a counterpart in OnTriggerExit. Dig zones go through Dig, which raises
 * GameManager::CollectItem; DeliverItem then reads that count to choose a sound or the next step.
 * These sequences can wait for seconds, so the manager is looked up again after a wait.
 */
#include "missions/Player.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/base/Log.h"
#include "engine/storage/Prefs.h"
#include "game/AudioManager.h"
#include "game/GameManager.h"
#include "game/IsDragging.h"
#include "game/Thinking.h"
#include "missions/PortMission.h"

namespace pet {

using engine::Prefs;
using engine::Ref;
using engine::WaitForSeconds;

namespace {

GameManager* Hub() { return GameManager::instance.get().get(); }

void SetActive(const Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Mission(int index, bool active) {
    GameManager* gm = Hub();
    // An index past the end is ignored: with three entries, Mission(3, true) does nothing.
    if (!gm || index >= static_cast<int>(gm->CatMission.size())) return;
    SetActive(gm->CatMission[static_cast<size_t>(index)], active);
}

// Sets both bools together so that they stay opposite and the animator is not told to open and
// close at once.
void OpenClose(const Ref<engine::Animator>& animator, bool open) {
    if (!animator) return;
    animator->SetBool("Open", open);
    animator->SetBool("Close", !open);
}

// Copies the world position only; the object keeps its own rotation and parent.
void MoveTo(const Ref<engine::GameObject>& object, const Ref<engine::GameObject>& place) {
    if (object && place) object->transform()->SetPosition(place->transform()->position());
}

// Without effect until a PortMission has started, because its Start sets the instance.
void MissionOff(const char* name) {
    if (PortMission* m = PortMission::instance.get().get()) m->Mission_Off(name);
}
void MissionPlay(const char* name) {
    if (PortMission* m = PortMission::instance.get().get()) m->Mission_Play(name);
}

void Play(const char* sound) {
    if (AudioManager* a = AudioManager::Instance.get().get()) a->Play(sound);
}

void SetCatConstraints(engine::RigidbodyConstraints constraints) {
    if (GameManager* gm = Hub(); gm && gm->Cat) gm->Cat->SetConstraints(constraints);
}

// Read anew for every test: a destroyed zone has no tag and matches nothing.
bool Tagged(const Ref<engine::Collider>& c, const char* tag) { return c && c->gameObject()->CompareTag(tag); }

}  // namespace

void Player::Operations(engine::OperationTable<Player>& ops) {
    ops.Add("DeliverItem", &Player::DeliverItem);
    ops.Add("PlayDigging", &Player::PlayDigging);
}

void Player::OnTriggerEnter(engine::Collider& other) { StartSequence(TriggerEntry(Ref<engine::Collider>(&other))); }

// Takes the zone as a Ref because the sequence can outlast the contact, and the zone may be gone
// when a wait ends.
engine::Sequence Player::TriggerEntry(Ref<engine::Collider> other) {
    GameManager* gm = Hub();
    if (Tagged(other, "Mat")) {
        Mission(0, false);
        Mission(1, true);
        ++GameManager::MissnNo;
        Prefs::SetInt("MissnNo", GameManager::MissnNo);
    }
    if (Tagged(other, "Food")) {
        Mission(2, false);
        Mission(3, true);
        Prefs::SetInt("MissnNo", 3);
        if (Thinking* t = Thinking::Instance.get().get()) t->StartSequence(t->StrtCloudFun());
    }
    if (Tagged(other, "Juicer_In")) {
        if (gm) OpenClose(gm->Juicer, true);
        Prefs::SetInt("Juicer", 1);
        if (gm) gm->OnJuicer = true;
    }
    if (Tagged(other, "MapMiss")) {
        // Switched off before the wait, so that a second touch within the 1.5 s cannot start the
        // change of step again.
        other->gameObject()->SetActive(false);
        if (gm) SetActive(gm->Fade, true);
        co_await WaitForSeconds(1.5f);
        // Assigned, not just tested, so that the blocks further down do not use a manager pointer
        // from before the wait.
        if ((gm = Hub())) SetActive(gm->Fade, false);
        MissionOff("Port_Strt");
        MissionPlay("Port_Mid");
    }
    if (Tagged(other, "Puzzle")) {
        engine::Destroy(other->gameObject());
        MissionOff("Port_End");
        MissionOff("Deliver");
        MissionPlay("Puzzle");
    }
    if (Tagged(other, "Hotel")) {
        engine::Destroy(other->gameObject());
        MissionOff("Puzzle");
        MissionPlay("Hotel");
    }
    if (Tagged(other, "Post")) {
        engine::Destroy(other->gameObject());
        MissionOff("Puzzle");
        MissionPlay("Post");
    }
    if (Tagged(other, "Pool")) {
        IsDragging::IsSwim = true;
        if (gm) {
            MoveTo(gm->BathCat, gm->CatpoolPos);
            MoveTo(gm->Cam, gm->PosInside);
            SetActive(gm->WaterVoice, true);
            OpenClose(gm->Null, true);
        }
        IsDragging::IsInPool = true;
        Prefs::SetInt("PoolWater", 1);
    }
    if (Tagged(other, "Swim")) {
        IsDragging::IsSwim = true;
        engine::Log::Info("In");
    }
    // The empty find goes with the Dustbin tag, for which Dig neither shows nor counts anything.
    if (Tagged(other, "Dustbin")) co_await Dig(other, {});
    // Asked anew, as the waits above may have outlived the manager fetched at the top.
    if (GameManager* hub = Hub()) {
        if (Tagged(other, "Cap")) co_await Dig(other, hub->Cap);
        if (Tagged(other, "Diamond")) co_await Dig(other, hub->Diam);
        if (Tagged(other, "Ring")) co_await Dig(other, hub->Ring);
    }
}

// Digs for 4 s with the cat held still; a find is shown, counted and reported 1 s later.
engine::Sequence Player::Dig(Ref<engine::Collider> zone, Ref<engine::GameObject> find) {
    // Read before the first wait, so that the steps after it do not depend on the zone still being
    // there.
    const bool findsSomething = !zone->gameObject()->CompareTag("Dustbin");
    if (engine::Transform* first = zone->transform()->GetChild(0))
        if (auto* animator = first->gameObject()->GetComponent<engine::Animator>()) animator->SetEnabled(true);
    // With its box off the zone cannot be entered again, so one dig spot counts once.
    if (auto* box = zone->gameObject()->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    // FaceTowards sees the frozen position and holds back its turn until the release below.
    SetCatConstraints(engine::RigidbodyConstraints::FreezeAll);
    co_await WaitForSeconds(4);
    if (findsSomething) {
        SetActive(find, true);
        // PortMission sets this count back to 0 when "Port_Strt" plays.
        ++GameManager::CollectItem;
        co_await WaitForSeconds(1);
    }
    // The cat walks on upright: only its position is released, never its rotation.
    SetCatConstraints(engine::RigidbodyConstraints::FreezeRotation);
    if (findsSomething) DeliverItem();
}

// Only zones with a lasting state need an exit: the gates and dig spots are used up on entry and
// have nothing to undo here.
void Player::OnTriggerExit(engine::Collider& other) {
    GameManager* gm = Hub();
    engine::GameObject* zone = other.gameObject();
    if (zone->CompareTag("Juicer_In")) {
        if (gm) OpenClose(gm->Juicer, false);
        Prefs::SetInt("Juicer", 0);
        if (gm) gm->OnJuicer = false;
    }
    if (zone->CompareTag("Pool")) {
        if (gm) {
            OpenClose(gm->Null, false);
            MoveTo(gm->Cam, gm->PosOutside);
            SetActive(gm->WaterVoice, false);
        }
        IsDragging::IsInPool = false;
        Prefs::SetInt("PoolWater", 0);
    }
    if (zone->CompareTag("Swim")) {
        IsDragging::IsSwim = false;
        engine::Log::Info("Out");
    }
}

// Dig calls this after each find, with the count already raised. The third find, for example,
// starts "Deliver" 5 s after the touch: 4 s of digging and 1 s of showing. Counts other than 1 to
// 3 do nothing.
void Player::DeliverItem() {
    switch (GameManager::CollectItem) {
        case 1: Play("One"); break;
        case 2:
            Play("Two");
            // Called by name, so the string must match the one added in Operations; the 3 s let
            // "Two" be heard first.
            Invoke("PlayDigging", 3);
            break;
        case 3:
            MissionOff("Port_End");
            MissionPlay("Deliver");
            break;
        default: break;
    }
}

void Player::PlayDigging() { Play("Digging"); }

}  // namespace pet
