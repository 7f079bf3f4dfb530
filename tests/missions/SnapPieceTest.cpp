/*
 * Drives draggable pieces with scripted finger input and checks what a drop does: a snap, a silent
 * glide home or a shaken reject with a sound. Piece puts the tested component on a board element
 * and wires it to the shared slot, Drag carries it a distance in canvas units, and the tests then
 * read its position, scale, rotation and the sound count. Some tests add mission steps that an
 * accepted piece resumes or finishes. The slot's tag is shared state, which accepted bakery items
 * rewrite.
 */
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "missions/Backery.h"
#include "missions/Puzzle.h"
#include "tests/missions/MissionFixture.h"

using namespace missionstest;

namespace {

// An 800 x 600 screen with a canvas at scale factor 2 (400 x 300 canvas units): a slot at the
// canvas centre and pieces placed by their anchored offset from it.
struct PieceTest : MissionTest {
    GameObject* board = nullptr;
    engine::RectTransform* slot = nullptr;
    engine::AudioSource* wrong = nullptr;

    PieceTest() {
        board = GameObject::Create("Board");
        board->AddComponent<engine::Canvas>()->scaleFactor = 2;
        slot = Element("Slot", {0, 0}, "Red");
        auto* sound = GameObject::Create("WrongSound");
        wrong = sound->AddComponent<engine::AudioSource>();
        // Keeps Wrongs() a count of rejects, with no play from the source's own start.
        wrong->playOnAwake = false;
        wrong->clip = engine::AudioClip("Wrong", 0.3f);
    }

    engine::RectTransform* Element(const std::string& name, Vector2 at, const std::string& tag) {
        auto* go = GameObject::Create(name, board->transform());
        go->SetTag(tag);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {40, 40};
        rect->anchoredPosition = at;
        go->AddComponent<engine::Image>();
        return rect;
    }
    template <class T>
    T* Piece(const std::string& name, Vector2 at, const std::string& tag) {
        engine::RectTransform* rect = Element(name, at, tag);
        // The position is set before the component goes on, because a rejected piece returns to
        // where it stood at that moment.
        auto* piece = rect->gameObject()->AddComponent<T>();
        piece->snapSlot = slot;
        piece->Wrong = wrong;
        return piece;
    }
    static engine::RectTransform* Rect(const engine::Component* c) { return c->GetComponent<engine::RectTransform>(); }

    // Drags the piece by `canvasUnits` with the finger, in ten moves, and lets go.
    void Drag(const engine::Component* piece, Vector2 canvasUnits) {
        const Vector2 from = Rect(piece)->ScreenRect().center();
        auto& input = rt->scriptedInput();
        input.Press(from);
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            // Input is in pixels, so canvas units are doubled for the scale factor: {150, 0} ends
            // 300 px to the right in moves of 30 px.
            input.MoveTo(from + canvasUnits * 2 * (static_cast<float>(i) / 10));
            Frames(1);
        }
        input.Release();
        // One frame handles the release, so the caller sees the piece directly after the drop,
        // before a shake or glide has finished.
        Frames(1);
    }
    static float Turned(const engine::Component* piece) {
        return engine::Quaternion::Angle(piece->transform()->localRotation(), engine::Quaternion::identity());
    }
    int Wrongs() { return Played("Wrong"); }
};

engine::Prefab Effect() {
    return {"SnapEffect", [](GameObject&) {}};
}

TEST_F(PieceTest, ADragFollowsTheFingerOnAScaledCanvasAndAFarDropGlidesBackSilently) {
    auto* piece = Piece<pet::Puzzle>("Piece", {-150, 0}, "Red");
    const Vector2 from = Rect(piece)->ScreenRect().center();
    auto& input = rt->scriptedInput();
    input.Press(from);
    Frames(1);
    // At scale 2, 60 and 20 px are 30 and 10 canvas units, so x goes from -150 to -120 and y from
    // 0 to 10.
    input.MoveTo(from + Vector2{60, 20});
    Frames(1);
    EXPECT_FLOAT_EQ(Rect(piece)->anchoredPosition.x, -120);
    EXPECT_FLOAT_EQ(Rect(piece)->anchoredPosition.y, 10);
    EXPECT_NEAR(Rect(piece)->ScreenRect().center().x, from.x + 60, 1e-3) << "under the finger";
    // Let go about 120 units from the slot, well beyond the 50 that still count as on it.
    input.Release();
    Frames(1);
    Frames(6);
    EXPECT_EQ(Rect(piece)->anchoredPosition, (Vector2{-150, 0}));
    EXPECT_FALSE(piece->isSnapped());
    EXPECT_EQ(Wrongs(), 0);
}

TEST_F(PieceTest, TheDropRuleCountsSnapDistanceAsOnTheSlotAndAcceptsOnlyTheSlotsTag) {
    struct Case {
        const char* tag;
        float away;  // canvas units from the slot after the drag
        bool accepted;
        bool shaken;
    } cases[] = {
        {"Red", 50, true, false},
        {"Red", 51, false, false},
        {"red", 0, false, true},
        {"Blue", 50, false, true},
    };
    // At 51 units even the right tag is a silent miss, while within 50 the tag decides between a
    // snap and a reject. The match is case-sensitive, so "red" fails right on the slot.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.away));
        const int wrongsBefore = Wrongs();
        auto* piece = Piece<pet::Puzzle>("Piece", {-150, 0}, c.tag);
        // From -150 the piece ends at -away: for 51 it moves 99 and stops at -51.
        Drag(piece, {150 - c.away, 0});
        EXPECT_EQ(piece->isSnapped(), c.accepted);
        EXPECT_EQ(Wrongs() - wrongsBefore, c.shaken ? 1 : 0);
        Frames(1);
        if (c.shaken) {
            EXPECT_GT(Turned(piece), 1) << "the reject shakes";
        }
        Run(0.6);
        EXPECT_LT(Turned(piece), 1e-3);
        EXPECT_EQ(Rect(piece)->anchoredPosition, (c.accepted ? slot->anchoredPosition : Vector2{-150, 0}));
        EXPECT_FLOAT_EQ(piece->transform()->localScale().x, c.accepted ? 1.2f : 1);
        engine::Destroy(piece->gameObject());
        Frames(1);
    }
}

TEST_F(PieceTest, AWrongPieceGlidesBackToWhereItWasCreatedNotWhereItWasPicked) {
    auto* piece = Piece<pet::Shape>("Piece", {-150, 0}, "Blue");
    // Moved after creation, so the two possible homes differ; from here a drag of {100, -60} lands
    // exactly on the slot.
    Rect(piece)->anchoredPosition = {-100, 60};
    Frames(1);
    Drag(piece, {100, -60});
    EXPECT_EQ(Wrongs(), 1);
    Run(0.25);
    EXPECT_NE(Rect(piece)->anchoredPosition, (Vector2{-150, 0})) << "still shaking at 0.25 s";
    Run(0.35);
    EXPECT_EQ(Rect(piece)->anchoredPosition, (Vector2{-150, 0}));
}

TEST_F(PieceTest, AnAcceptedPieceWithAnEffectResumesThePuzzleAndIgnoresLaterDrags) {
    Missions({"Puzzle"});
    auto* piece = Piece<pet::Shape>("Piece", {-150, 0}, "Red");
    piece->snapEffectPrefab = Effect();
    piece->effectOffset = {0, 5, 0};
    auto* plain = Piece<pet::Puzzle>("Plain", {150, 0}, "Red");
    Drag(piece, {150, 0});
    ASSERT_TRUE(piece->isSnapped());
    const double snappedAt = rt->time().time;  // the drop, in the drag's last frame
    EXPECT_FLOAT_EQ(piece->transform()->localScale().x, 2.7f);
    engine::Transform* effect = board->transform()->Find("SnapEffect");
    ASSERT_NE(effect, nullptr) << "the effect is a child of the slot's parent";
    EXPECT_EQ(effect->position(), (slot->transform()->position() + Vector3{0, 5, 0}));
    Drag(piece, {-100, 0});
    EXPECT_EQ(Rect(piece)->anchoredPosition, slot->anchoredPosition);
    // The second drag took time of its own, so the wait is measured from the snap: to 1.9 s here,
    // to 2.1 s with the next run.
    Run(snappedAt + 1.9 - rt->time().time);
    EXPECT_NE(board->transform()->Find("SnapEffect"), nullptr) << "still there before 2 s";
    Run(0.2);
    EXPECT_EQ(board->transform()->Find("SnapEffect"), nullptr) << "gone after 2 s";
    // Brings the time since the snap to 7.1 s, just past the 7 s from a continue to the hand-over.
    Run(5);
    EXPECT_TRUE(controls["Puzzle"]->activeSelf()) << "the puzzle's controls after the resume";

    Drag(plain, {-150, 0});
    EXPECT_TRUE(plain->isSnapped()) << "without an effect the piece snaps";
}

TEST_F(PieceTest, WithoutAnEffectTheCutsceneIsNotResumed) {
    Missions({"Puzzle"});
    auto* piece = Piece<pet::Puzzle>("Piece", {-150, 0}, "Red");
    Drag(piece, {150, 0});
    EXPECT_TRUE(piece->isSnapped());
    // Longer than the 7 s a resume would need to show the controls.
    Run(8);
    EXPECT_FALSE(controls["Puzzle"]->activeSelf());
}

TEST_F(PieceTest, TheBakerySlotTakesItsOwnTagThenGreenThenBlueAndAFourthItemOnlyCounts) {
    // Both counts are static; starting them above zero makes the reset visible.
    pet::Backery::Cake = 7;
    pet::GameManager::CollectItem = 2;
    Missions({"Port_Strt", "Port_Mid", "Hotel"});
    EXPECT_EQ(pet::Backery::Cake.get(), 0) << "an errand's first step starts the count again";
    EXPECT_EQ(pet::GameManager::CollectItem.get(), 0);

    // Held as Refs, which turn false once the object is destroyed; the checks on badal and alive
    // depend on that.
    engine::Ref<GameObject> badal = GameObject::Create("Badal");
    std::vector<engine::Ref<GameObject>> cart, cloud;
    for (int i = 0; i < 3; ++i) {
        cart.push_back(GameObject::Create("Cart" + std::to_string(i)));
        cloud.push_back(GameObject::Create("Cloud" + std::to_string(i)));
        cart.back()->SetActive(false);
        cloud.back()->SetActive(i == 0);
    }
    auto item = [&](const char* tag) {
        auto* piece = Piece<pet::Backery>(std::string("Item") + tag, {-150, 0}, tag);
        piece->Badal = badal;
        piece->Cart = cart;
        piece->Cloud = cloud;
        return piece;
    };
    // Two characters per index, cart then cloud: "C--W--" is the first cart shown, the first cloud
    // gone and the second cloud up.
    auto state = [&] {
        std::string s;
        for (int i = 0; i < 3; ++i) s += std::string(cart[i]->activeSelf() ? "C" : "-") + (cloud[i]->activeSelf() ? "W" : "-");
        return s;
    };
    // The slot tag and the picture are those expected after the drop. The first two accepted items
    // move the tag on, Red to Green to Blue, so a second Red is refused.
    struct Step {
        const char* tag;
        bool accepted;
        const char* slotTag;
        const char* shown;
    } steps[] = {
        {"Green", false, "Red", "-W----"},  {"Red", true, "Green", "C--W--"},  {"Red", false, "Green", "C--W--"},
        {"Green", true, "Blue", "C-C--W"}, {"Blue", true, "Blue", "C-C-C-"},
    };
    int cake = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tag);
        auto* piece = item(s.tag);
        engine::Ref<GameObject> alive = piece->gameObject();
        Drag(piece, {150, 0});
        cake += s.accepted;
        EXPECT_EQ(static_cast<bool>(alive), !s.accepted) << "an accepted item is used up";
        EXPECT_EQ(pet::Backery::Cake.get(), cake);
        EXPECT_EQ(slot->gameObject()->tag(), s.slotTag);
        EXPECT_EQ(state(), s.shown);
        // A refused item still exists and would share its starting place with the next one.
        if (alive) engine::Destroy(alive.get());
        Run(0.6);
    }
    EXPECT_FALSE(badal) << "the third item ends the errand";
    EXPECT_TRUE(Playing("Hotel"));
    EXPECT_FALSE(controls["Port_Mid"]->activeSelf());
    Run(9);
    EXPECT_EQ(Cash(), 50);

    // The slot is still tagged Blue, so this item is accepted, used up and counted, but carts,
    // clouds and cash stay as they were.
    auto* fourth = item("Blue");
    engine::Ref<GameObject> alive = fourth->gameObject();
    Drag(fourth, {150, 0});
    EXPECT_FALSE(alive);
    EXPECT_EQ(pet::Backery::Cake.get(), 4);
    EXPECT_EQ(state(), "C-C-C-");
    EXPECT_FALSE(Playing("Hotel"));
    Run(9);
    EXPECT_EQ(Cash(), 50) << "a fourth item pays nothing";
}

}  // namespace
