/*
 * Checks what the cat sets off by entering and leaving tagged trigger zones: home steps, juicer,
 * pool, digging and errand gates. The constructor builds the hub, the errand steps and the cat;
 * each test then adds its own zones and moves the cat with Go, whose single frame is enough for
 * the immediate effects. Delayed effects are bracketed with Run, once just before they are due and
 * once just after. Some state, such as the find counter, is static or stored under a key, so tests
 * check both where they can differ.
 */
#include <map>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "game/GameManager.h"
#include "game/IsDragging.h"
#include "game/Thinking.h"
#include "missions/Player.h"
#include "missions/PortMission.h"
#include "tests/support/CatFixture.h"

namespace cattest {
namespace {

using engine::RigidbodyConstraints;
using pet::GameManager;
using pet::IsDragging;

// The cat with its zones' world: the hub's fields, five home steps, a mission player with the
// errand's steps, a thought cloud. The cat waits far from every zone.
struct PlayerTest : CatTest {
    const Vector3 kAway{50, 0, 50};
    engine::Rigidbody* cat = nullptr;
    GameManager* gm = nullptr;
    // The same objects as gm->CatMission, by index; only the first starts active.
    std::vector<GameObject*> home;
    // One errand step: timeline is on while its cutscene plays, cntrl while its controls are in
    // use.
    struct Step {
        GameObject* timeline;
        GameObject* cntrl;
    };
    std::map<std::string, Step> steps;
    engine::Animator* juicer = nullptr;
    engine::Animator* tap = nullptr;

    // The hub's fields are filled before the cat gets its Player component, and the closing frame
    // runs before any zone exists, so a test starts without contacts.
    PlayerTest() {
        auto* hub = GameObject::Create("GameManager")->AddComponent<GameManager>();
        hub->SetEnabled(false);  // its own scene start is not under test
        GameManager::instance = engine::Ref<GameManager>(hub);
        gm = hub;
        for (int i = 0; i < 5; ++i) {
            home.push_back(GameObject::Create("CatMission" + std::to_string(i)));
            home.back()->SetActive(i == 0);
            gm->CatMission.emplace_back(home.back());
        }
        gm->Fade = Off(GameObject::Create("Fade"));
        juicer = GameObject::Create("Juicer")->AddComponent<engine::Animator>();
        tap = GameObject::Create("Null")->AddComponent<engine::Animator>();
        gm->Juicer = juicer;
        gm->Null = tap;
        // This start differs from CatpoolPos, so the move into the pool shows. Cam starts exactly
        // at PosOutside, so its return there means something only after it has been seen at
        // PosInside.
        gm->BathCat = At("BathCat", {-3, 0, -5});
        gm->CatpoolPos = At("CatpoolPos", {1, 0.3f, 0});
        gm->Cam = At("Cam", {0, 4, -4});
        gm->PosInside = At("PosInside", {1, 3, -3});
        gm->PosOutside = At("PosOutside", {0, 4, -4});
        gm->WaterVoice = Off(GameObject::Create("WaterVoice"));
        gm->Cap = Off(GameObject::Create("Cap"));
        gm->Diam = Off(GameObject::Create("Diam"));
        gm->Ring = Off(GameObject::Create("Ring"));

        auto* errand = GameObject::Create("Errand")->AddComponent<pet::PortMission>();
        for (const char* name : {"Port_Strt", "Port_Mid", "Port_End", "Deliver", "Puzzle", "Hotel", "Post"}) {
            Step s{Off(GameObject::Create(std::string(name) + ".Timeline")), Off(GameObject::Create(std::string(name) + ".Cntrl"))};
            // A 100 s cutscene outlasts every run in these tests, so a step that was started still
            // has its timeline on when it is checked.
            errand->Miss.push_back({name, 100, s.timeline, nullptr, s.cntrl});
            steps[name] = s;
        }

        auto* thinking = GameObject::Create("Thinking")->AddComponent<pet::Thinking>();
        thinking->Cloud = Off(GameObject::Create("Cloud"));

        cat = Body("Cat", kAway);
        cat->gameObject()->SetTag("Player");
        cat->gameObject()->AddComponent<pet::Player>();
        gm->Cat = cat;
        Frames(1);
    }

    // Puts the cat there and runs one frame, so the contacts of that place are dispatched.
    void Go(Vector3 at) {
        cat->SetPosition(at);
        Frames(1);
    }
    // The mound is the zone's first child, which the dig test fetches with GetChild(0). Its
    // animator starts disabled, so finding it enabled shows that the dig has begun.
    GameObject* DigSpot(const char* name, const char* tag, Vector3 at) {
        engine::BoxCollider* zone = Volume(name, tag, at, {1, 1, 1});
        auto* mound = GameObject::Create(std::string(name) + "Mound", zone->transform());
        mound->AddComponent<engine::Animator>()->SetEnabled(false);
        return zone->gameObject();
    }
    // Here and in Controls, at() throws for an unknown step name, whereas steps[...] would insert
    // a Step with null pointers.
    bool Playing(const char* step) const { return steps.at(step).timeline->activeSelf(); }
    bool Controls(const char* step) const { return steps.at(step).cntrl->activeSelf(); }
};

TEST_F(PlayerTest, AZoneWithAnUnknownTagCausesNothingOnEntryOrExit) {
    Volume("Sofa", "Sofa", {0, 0, 0}, {2, 2, 2});
    Volume("Untagged", "Untagged", {5, 0, 0}, {2, 2, 2});
    // Each zone is entered and then left for kAway, so both entry and exit are covered.
    for (Vector3 at : {Vector3{0, 0, 0}, kAway, Vector3{5, 0, 0}, kAway}) Go(at);
    for (const char* key : {"MissnNo", "Juicer", "PoolWater", "Cloud"}) EXPECT_EQ(Key(key), 0) << key;
    EXPECT_TRUE(home[0]->activeSelf());
    EXPECT_FALSE(IsDragging::IsSwim);
    EXPECT_EQ(GameManager::MissnNo, 0);
    EXPECT_TRUE(log.lines().empty()) << (log.lines().empty() ? "" : log.Texts().front());
}

TEST_F(PlayerTest, TheMatAndTheFoodMoveTheHomeChainOnAndTheFoodStartsTheCloud) {
    Volume("MatZone", "Mat", {0, 0, 0}, {1, 1, 1});
    Volume("FoodZone", "Food", {5, 0, 0}, {1, 1, 1});
    Go({0, 0, 0});
    EXPECT_FALSE(home[0]->activeSelf());
    EXPECT_TRUE(home[1]->activeSelf());
    EXPECT_EQ(GameManager::MissnNo, 1);
    EXPECT_EQ(Key("MissnNo"), 1);  // the stored index is the new one: a restart resumes at step 1

    // The food sets step 3 whatever step is current: the mat left the chain at 1, and step 2 was
    // never on.
    Go({5, 0, 0});
    EXPECT_FALSE(home[2]->activeSelf());
    EXPECT_TRUE(home[3]->activeSelf());
    EXPECT_EQ(Key("MissnNo"), 3);
    EXPECT_EQ(GameManager::MissnNo, 1);  // only the key moves
    // The tutorial's first step ran within the call.
    EXPECT_EQ(Key("Cloud"), 1);
    EXPECT_TRUE(GameObject::Find("Cloud"));
}

// Exit mirrors entry: the two animator bools swap, while the key and OnJuicer go back to 0 and
// false.
TEST_F(PlayerTest, TheJuicerStandsOpenWhileTheCatIsInItsZone) {
    Volume("JuicerZone", "Juicer_In", {0, 0, 0}, {1, 1, 1});
    Go({0, 0, 0});
    EXPECT_TRUE(juicer->GetBool("Open"));
    EXPECT_FALSE(juicer->GetBool("Close"));
    EXPECT_EQ(Key("Juicer"), 1);
    EXPECT_TRUE(gm->OnJuicer);
    Go(kAway);
    EXPECT_FALSE(juicer->GetBool("Open"));
    EXPECT_TRUE(juicer->GetBool("Close"));
    EXPECT_EQ(Key("Juicer"), 0);
    EXPECT_FALSE(gm->OnJuicer);
}

// Pool x 0..4, Swim x 2..6, overlapping in 2..4.
TEST_F(PlayerTest, ThePoolAndTheSwimVolumesSetTheirFlagsAndOnlySwimClearsTheSwimFlag) {
    Volume("PoolZone", "Pool", {2, 0, 0}, {4, 1, 1});
    Volume("SwimZone", "Swim", {4, 0, 0}, {4, 1, 1});
    // x = 3 lies in both volumes, 5 only in Swim and 1 only in Pool, which lets the moves below
    // tell their effects apart.
    Go({3, 0, 0});
    EXPECT_TRUE(IsDragging::IsInPool);
    EXPECT_TRUE(IsDragging::IsSwim);
    EXPECT_EQ(Key("PoolWater"), 1);
    EXPECT_TRUE(gm->WaterVoice->activeSelf());
    EXPECT_TRUE(tap->GetBool("Open"));
    EXPECT_EQ(gm->Cam->transform()->position(), gm->PosInside->transform()->position());
    EXPECT_EQ(gm->BathCat->transform()->position(), gm->CatpoolPos->transform()->position());
    EXPECT_TRUE(Logged("In"));

    Go({5, 0, 0});  // out of the pool, still in the water
    EXPECT_FALSE(IsDragging::IsInPool);
    EXPECT_TRUE(IsDragging::IsSwim);
    EXPECT_EQ(Key("PoolWater"), 0);
    EXPECT_FALSE(gm->WaterVoice->activeSelf());
    EXPECT_TRUE(tap->GetBool("Close"));
    EXPECT_EQ(gm->Cam->transform()->position(), gm->PosOutside->transform()->position());
    EXPECT_EQ(gm->BathCat->transform()->position(), gm->CatpoolPos->transform()->position());  // not moved back

    Go(kAway);
    EXPECT_FALSE(IsDragging::IsSwim);
    EXPECT_TRUE(Logged("Out"));

    Go({1, 0, 0});  // the pool alone sets the swim flag too
    EXPECT_TRUE(IsDragging::IsSwim);
    Go({3, 0, 0});
    Go({1, 0, 0});  // leaving the water clears it while the cat is still in the pool
    EXPECT_TRUE(IsDragging::IsInPool);
    // The pool sets the flag on entry only; staying in it does not set it again.
    EXPECT_FALSE(IsDragging::IsSwim);
}

TEST_F(PlayerTest, ADigZoneReactsOnceHoldsTheCatAndShowsItsFind) {
    GameObject* spot = DigSpot("CapSpot", "Cap", {0, 0, 0});
    auto* mound = spot->transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
    Go({0, 0, 0});
    EXPECT_TRUE(mound->enabled());
    EXPECT_FALSE(spot->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(cat->constraints(), RigidbodyConstraints::FreezeAll);

    // Brackets the find: not there after 3.9 s, there by 4.1 s. The cat is still held at that
    // moment and is free by 5.1 s.
    Run(3.9);
    EXPECT_FALSE(gm->Cap->activeSelf());
    Run(0.2);
    EXPECT_TRUE(gm->Cap->activeSelf());
    EXPECT_EQ(GameManager::CollectItem, 1);
    EXPECT_EQ(Sounds("One"), 0);
    EXPECT_EQ(cat->constraints(), RigidbodyConstraints::FreezeAll);
    Run(1);
    // Released to walk on, never to tip over.
    EXPECT_EQ(cat->constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(Sounds("One"), 1);

    // The first visit disabled the zone's collider, so coming back starts nothing; 6 s is longer
    // than the whole first dig.
    Go(kAway);
    Go({0, 0, 0});
    Run(6);
    EXPECT_EQ(GameManager::CollectItem, 1);
    EXPECT_EQ(Sounds("One"), 1);
}

TEST_F(PlayerTest, TheDustbinDigHoldsTheCatForFourSecondsAndFindsNothing) {
    DigSpot("DigBed", "Dustbin", {0, 0, 0});
    Go({0, 0, 0});
    EXPECT_EQ(cat->constraints(), RigidbodyConstraints::FreezeAll);
    // The release falls between 3.9 and 4.1 s, a point at which a cat digging up the cap is still
    // held.
    Run(3.9);
    EXPECT_EQ(cat->constraints(), RigidbodyConstraints::FreezeAll);
    Run(0.2);
    EXPECT_EQ(cat->constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(GameManager::CollectItem, 0);
    EXPECT_EQ(Sounds("One") + Sounds("Two"), 0);
}

// The find counter before a dig, and what the dig's report does with the new count.
struct FindCase {
    int before;
    // How often each clip must have played by the end of the test.
    int one, two, digging;
    bool delivers;
};

class Finds : public PlayerTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(Finds, TheReportFollowsTheCountOfFinds) {
    const FindCase& c = GetParam();
    // CollectItem is static, so each case sets its own starting count.
    GameManager::CollectItem = c.before;
    // Turned on by hand, so that a delivery can be seen to turn it off.
    steps["Port_End"].cntrl->SetActive(true);
    DigSpot("RingSpot", "Ring", {0, 0, 0});
    Go({0, 0, 0});
    Run(5.1);
    EXPECT_TRUE(gm->Ring->activeSelf());
    EXPECT_EQ(GameManager::CollectItem, c.before + 1);
    EXPECT_EQ(cat->constraints(), RigidbodyConstraints::FreezeRotation);
    // After about 7.9 s Digging has not played yet; by 8.3 s it has, in the case that expects it.
    Run(2.8);
    EXPECT_EQ(Sounds("Digging"), 0);
    Run(0.4);
    EXPECT_EQ(Sounds("One"), c.one);
    EXPECT_EQ(Sounds("Two"), c.two);
    EXPECT_EQ(Sounds("Digging"), c.digging);
    EXPECT_EQ(Playing("Deliver"), c.delivers);
    EXPECT_EQ(Controls("Port_End"), !c.delivers);
}

// The report depends on the exact new count: 1 plays One, 2 plays Two and Digging, 3 starts
// Deliver and turns off the controls of Port_End, and 4 does none of these.
INSTANTIATE_TEST_SUITE_P(Count, Finds,
                         ::testing::Values(FindCase{0, 1, 0, 0, false}, FindCase{1, 0, 1, 1, false},
                                           FindCase{2, 0, 0, 0, true}, FindCase{3, 0, 0, 0, false}));

TEST_F(PlayerTest, AMapMissionGateHidesAtOnceAndSwitchesTheErrandAfterTheFade) {
    GameObject* gate = Volume("Gate", "MapMiss", {0, 0, 0}, {1, 1, 1})->gameObject();
    steps["Port_Strt"].cntrl->SetActive(true);
    Go({0, 0, 0});
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_TRUE(gm->Fade->activeSelf());
    // After 1.45 s the fade is still on and the next step has not started; by 1.55 s the switch is
    // done. It happens even though the gate that began it is already inactive.
    Run(1.45);
    EXPECT_TRUE(gm->Fade->activeSelf());
    EXPECT_FALSE(Playing("Port_Mid"));
    Run(0.1);
    EXPECT_FALSE(gm->Fade->activeSelf());
    EXPECT_FALSE(Controls("Port_Strt"));
    EXPECT_TRUE(Playing("Port_Mid"));
}

// A gate's tag, the controls it must turn off and the step it must start.
struct GateCase {
    const char* tag;
    std::vector<const char*> off;  // steps whose controls go
    const char* plays;
};

class Gates : public PlayerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(Gates, AnErrandGateIsDestroyedAndPlaysTheNextStep) {
    const GateCase& c = GetParam();
    GameObject* gate = Volume("Gate", c.tag, {0, 0, 0}, {1, 1, 1})->gameObject();
    // The gate is destroyed during Go, after which the raw pointer must not be used; the Ref reads
    // false instead.
    engine::Ref<GameObject> ref(gate);
    for (const char* s : c.off) steps[s].cntrl->SetActive(true);
    Go({0, 0, 0});
    // Unlike the map mission gate, this one needs no fade: the single frame in Go is enough for
    // all the checks below.
    EXPECT_FALSE(ref);
    for (const char* s : c.off) EXPECT_FALSE(Controls(s)) << s;
    EXPECT_TRUE(Playing(c.plays));
}

// Puzzle clears the controls of two steps, while Hotel and Post both take over from Puzzle.
INSTANTIATE_TEST_SUITE_P(Tags, Gates,
                         ::testing::Values(GateCase{"Puzzle", {"Port_End", "Deliver"}, "Puzzle"},
                                           GateCase{"Hotel", {"Puzzle"}, "Hotel"},
                                           GateCase{"Post", {"Puzzle"}, "Post"}));

}  // namespace
}  // namespace cattest
