/*
 * Runs the named steps of a map mission as timed sequences. Start copies the Miss list into a map
 * by name and plays "Port_Strt"; after that, callers such as Player move on by pairing Mission_Off
 * for the old step with Mission_Play for the new one. PlayMission shows the cutscene and props,
 * waits, then swaps the cutscene for the controls. "Puzzle" stops halfway, and On_Continue
 * finishes it through Continue_Dly.
 */
#include "missions/PortMission.h"

#include "engine/animation/PlayableDirector.h"
#include "engine/base/Log.h"
#include "engine/storage/Prefs.h"
#include "game/GameManager.h"
#include "missions/Backery.h"

namespace pet {

using engine::Ref;
using engine::WaitForSeconds;

namespace {
void SetActive(const Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Read afresh at each use: a reload of the main scene replaces the manager.
GameManager* Manager() { return GameManager::instance.get(); }
}  // namespace

void PortMission::Operations(engine::OperationTable<PortMission>& ops) {
    ops.Add("Mission_Play", &PortMission::Mission_Play);
    ops.Add("Mission_Off", &PortMission::Mission_Off);
    ops.Add("On_Continue", &PortMission::On_Continue);
}

void PortMission::Start() {
    instance = Ref<PortMission>(this);
    // A later record with the same name wins.
    for (const Mission& m : Miss) MissDictioary[m.Name] = m;
    Mission_Play("Port_Strt");
}

const PortMission::Mission* PortMission::Find(const std::string& name) const {
    auto it = MissDictioary.find(name);
    return it == MissDictioary.end() ? nullptr : &it->second;
}

void PortMission::Mission_Play(std::string MissName) {
    const Mission* m = Find(MissName);
    if (!m) {
        engine::Log::Warning("Mission " + MissName + " not found!");
        return;
    }
    // The sequence gets its own copies of the record's values, so it does not lean on the map
    // entry while it waits.
    StartSequence(PlayMission(m->Dley, m->Timeline, m->UsedItem, m->Cntrl, MissName));
}

// Hides props and controls only; the cutscene is hidden by PlayMission or, for "Puzzle", by
// Continue_Dly.
void PortMission::Mission_Off(std::string MissName) {
    const Mission* m = Find(MissName);
    if (!m) {
        engine::Log::Warning("Mission " + MissName + " not found!");
        return;
    }
    SetActive(m->UsedItem, false);
    SetActive(m->Cntrl, false);
}

void PortMission::On_Continue(std::string MissName) {
    if (const Mission* m = Find(MissName)) StartSequence(Continue_Dly(m->Timeline, m->Cntrl));
}

engine::Sequence PortMission::PlayMission(float Dly, Ref<engine::GameObject> Anim, Ref<engine::GameObject> Item,
                                          Ref<engine::GameObject> Cntrl, std::string Miss) {
    // The one place where an errand's counters start again: a map mission chosen a second time
    // in one run can be finished again.
    if (Miss == "Port_Strt") {
        GameManager::CollectItem = 0;
        Backery::Cake = 0;
    }
    SetActive(Anim, true);
    SetActive(Item, true);
    co_await WaitForSeconds(Dly);
    // Returns with the cutscene still shown and the controls still off; Continue_Dly does both
    // swaps later.
    if (Miss == "Puzzle") {
        if (Puzzle) Puzzle->Pause();
        co_return;
    }
    SetActive(Anim, false);
    SetActive(Cntrl, true);
    if (Miss != "Hotel") co_return;

    // Only "Hotel" gets here. With a Dley of 4, the cash comes 7 s after the start and the map 12
    // s after it.
    if (GameManager* gm = Manager()) SetActive(gm->Celeb, true);
    co_await WaitForSeconds(3);
    GameManager::AddCash(50);
    if (GameManager* gm = Manager()) {
        gm->UpdateCoins();
        SetActive(gm->Celeb, false);
        SetActive(gm->Loading, true);
    }
    co_await WaitForSeconds(5);
    if (GameManager* gm = Manager()) {
        SetActive(gm->Loading, false);
        SetActive(gm->Map, true);
    }
}

engine::Sequence PortMission::Continue_Dly(Ref<engine::GameObject> Anim, Ref<engine::GameObject> Cntrl) {
    // As long as the snap effect in Puzzle.cpp lasts, so the cutscene moves on when the effect
    // ends; the controls follow 7 s after On_Continue.
    co_await WaitForSeconds(2);
    if (Puzzle) Puzzle->Resume();
    co_await WaitForSeconds(5);
    SetActive(Anim, false);
    SetActive(Cntrl, true);
}

}  // namespace pet
