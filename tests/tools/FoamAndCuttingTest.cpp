/*
 * Checks how bath foam is placed on the cat, when the bath step fires, and how a knife swaps food
 * for its pieces. The foam tests call the painter directly or scrub with a shampoo, then read the
 * spots back as a string. The cutting tests bring tagged blades into a carrot's trigger volume, by
 * physics, by direct calls or by a dragged tool. Times are counted in frames of 0.02 s, so 50
 * frames make a second.
 */
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/math/Quaternion.h"
#include "game/MusicPlaylist.h"
#include "game/Thinking.h"
#include "tests/tools/ToolFixture.h"
#include "tools/Bathing.h"
#include "tools/CuttableObject.h"
#include "tools/DestroySoapBubble.h"
#include "tools/FoamTool.h"
#include "tools/KnifeDrag.h"
#include "tools/ShampoPainters.h"

namespace toolstest {

using engine::Quaternion;
using engine::Transform;

namespace {

// A blob that times itself out, as the scene's templates do.
engine::Prefab Blob(const std::string& name) {
    // The builder adds the timer to the blob's own root and points it at that root, so the whole
    // blob goes when its time is up.
    return {name, [](GameObject& root) { root.AddComponent<pet::DestroySoapBubble>()->Bubble = &root; }};
}

}  // namespace

// Holds one green painter and the current cat body. A spot counts as taken once it has a child,
// whatever that child is, and the helpers below both set up and read that state.
struct FoamTest : ToolTest {
    pet::ShampoPainterGreen* painter = nullptr;
    GameObject* body = nullptr;  // the cat body, its children the foam spots

    FoamTest() {
        painter = GameObject::Create("Painter")->AddComponent<pet::ShampoPainterGreen>();
        painter->foamPrefab = Blob("GreenFoam");
    }
    // Spots are created in order, so spot i is child i, which Spot and Taken rely on. They lie
    // 0.05 apart along the body's x. A new call replaces `body` without destroying the old one, so
    // a test that loops has to do that itself.
    GameObject* CatBody(int spots, Vector3 at = {0.8f, 1.2f, 0}) {
        body = Box("CatBody", at, {0.4f, 0.3f, 0.6f}, "BathBody")->gameObject();
        for (int i = 0; i < spots; ++i)
            GameObject::Create("Spot" + std::to_string(i), body->transform())
                ->transform()
                ->SetLocalPosition({0.05f * static_cast<float>(i), 0.15f, 0});
        return body;
    }
    Transform* Spot(int i) const { return body->transform()->GetChild(i); }
    // One character per spot in child order: four spots with the first two taken read "xx..".
    std::string Taken() const {
        std::string s;
        for (Transform* spot : body->transform()->children()) s += spot->childCount() > 0 ? 'x' : '.';
        return s;
    }
    // Fills a spot with something that is not foam, to show that any child blocks it.
    void Take(int i) { GameObject::Create("Sock", Spot(i)); }
};

TEST_F(FoamTest, EachCallFillsTheFirstFreeOfTheFirstTenSpots) {
    struct Case {
        const char* what;
        int spots;
        std::vector<int> taken;
        std::string after;  // after one call
    };
    for (const Case& c : {
             // The second case starts as ".xx." and the call fills the gap at the front, not the
             // free spot at the end. With eleven spots, the tenth is still filled, but once ten
             // are taken a call changes nothing.
             Case{"spots 0 and 1 taken", 4, {0, 1}, "xxx."},
             Case{"a freed first spot comes first", 4, {1, 2}, "xxx."},
             Case{"the tenth spot is still used", 11, {0, 1, 2, 3, 4, 5, 6, 7, 8}, "xxxxxxxxxx."},
             Case{"the eleventh spot is never used", 11, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "xxxxxxxxxx."},
             Case{"three spots, all taken", 3, {0, 1, 2}, "xxx"},
             Case{"no spots", 0, {}, ""},
         }) {
        SCOPED_TRACE(c.what);
        CatBody(c.spots);
        for (int i : c.taken) Take(i);
        painter->SpawnFoam(body->transform());
        EXPECT_EQ(Taken(), c.after);
        engine::Destroy(body);
        // A frame lets the old body go before the next case builds another of the same name.
        Frames(1);
    }
}

TEST_F(FoamTest, ABlobStandsUprightOnATurnedCatMovesWithItAndGoesAfterFifteenSeconds) {
    CatBody(3);
    body->transform()->SetRotation(Quaternion::Euler(0, 90, 30));
    Frames(1);
    painter->SpawnFoam(body->transform());
    painter->SpawnFoam(body->transform());
    ASSERT_EQ(Taken(), "xx.");
    Transform* blob = Spot(0)->GetChild(0);
    EXPECT_EQ(blob->position(), Spot(0)->position());
    // The cat is turned by 90 and 30 degrees, yet the blob's world rotation stays at identity: it
    // takes the spot's place but not its turn.
    EXPECT_LT(Quaternion::Angle(blob->rotation(), Quaternion::identity()), 1e-3f);
    body->transform()->SetPosition({2, 1, 0});
    EXPECT_LT(Vector3::Distance(blob->position(), Spot(0)->position()), 1e-5f);

    Frames(700);  // 14 s
    EXPECT_EQ(Taken(), "xx.");
    // 700 and 60 frames make 15.2 s, just past the blobs' fifteen seconds.
    Frames(60);
    EXPECT_EQ(Taken(), "...");
    // Spots whose blobs have timed out are free again, and filling restarts at the first.
    painter->SpawnFoam(body->transform());
    EXPECT_EQ(Taken(), "x..");
}

// A two-second scrub fits four plays of a 0.5 s clip, hence four blobs. Without a clip or a
// painter no foam comes, though the strokes themselves continue.
TEST_F(FoamTest, AShampooFoamsTheCatOncePerPlayOfItsSoundAndNeverWithoutOne) {
    struct Case {
        const char* what;
        bool sound;
        bool painterLive;
        int blobs;  // after a two-second scrub with a 0.5 s clip
    };
    int n = 0;
    for (const Case& c : {Case{"with its sound", true, true, 4}, Case{"silent", false, true, 0},
                          Case{"no painter", true, false, 0}}) {
        SCOPED_TRACE(c.what);
        painter->gameObject()->SetActive(c.painterLive);
        // The static Instance is emptied by hand as well, so no painter can be reached through it.
        // Nothing here sets it back, which is why this case comes last.
        if (!c.painterLive) pet::ShampoPainterGreen::Instance = engine::Ref<pet::ShampoPainterGreen>();
        CatBody(12);
        auto* shampoo = Tool<pet::ShampoGreen>("Shampoo" + std::to_string(n++));
        shampoo->cuttableTag = "BathBody";
        // Coupled, the tool's depth would change as it rises, and it could pass the body by.
        shampoo->enableYZAxisRelationship = false;
        if (c.sound) shampoo->sliceSound = engine::AudioClip("scrub", 0.5f);
        Frames(1);
        Grab(shampoo);
        rt->scriptedInput().MoveTo(ScreenOf(body->transform()->position()));
        int strokes = 0;
        bool wasTilting = false;
        for (int i = 0; i < 100; ++i) {
            Frames(1);
            // Counts the frames where tilting turns from false to true, so a stroke that lasts
            // several frames counts once.
            if (shampoo->tilting() && !wasTilting) ++strokes;
            wasTilting = shampoo->tilting();
        }
        // Spots fill from the front, so the index of the first free one is the number of blobs.
        // Twelve spots always leave a free one to find, as only ten are ever used.
        EXPECT_EQ(static_cast<int>(Taken().find_first_of('.')), c.blobs);
        EXPECT_GE(strokes, 3) << "the strokes go on regardless";
        LetGo();
        engine::Destroy(body);
        engine::Destroy(shampoo->gameObject());
        Frames(1);
    }
}

TEST_F(ToolTest, TheBathStepComesSixtySecondsAfterTheSetUpFirstWakesAndOnlyOnce) {
    auto* cat = GameObject::Create("CatVoice");
    auto* playlist = cat->AddComponent<pet::MusicPlaylist>();
    auto* cloud = GameObject::Create("Cloud")->AddComponent<pet::Thinking>();
    auto* wish0 = GameObject::Create("Wish0");
    auto* wish1 = GameObject::Create("Wish1");
    wish1->SetActive(false);
    cloud->Items = {wish0, wish1};
    auto* setUp = GameObject::Create("BathSetUp");
    // Switched off before the component is added, so the component first wakes at the
    // SetActive(true) below and the sixty seconds run from there, not from the start of the test.
    setUp->SetActive(false);
    setUp->AddComponent<pet::Bathing>()->Cat = cat;
    Frames(50);  // the set-up wakes one second in

    setUp->SetActive(true);
    // 2999 frames are 59.98 s, still too early; two more make 60.02 s.
    Frames(2999);
    EXPECT_TRUE(playlist->enabled());
    EXPECT_FALSE(wish1->activeSelf());
    Frames(2);
    EXPECT_FALSE(playlist->enabled());
    EXPECT_TRUE(wish1->activeSelf());

    // Off and on again: no second step.
    wish1->SetActive(false);
    setUp->SetActive(false);
    setUp->SetActive(true);
    // 62 s, longer than another full wait would take.
    Frames(3100);
    EXPECT_FALSE(wish1->activeSelf());
}

TEST_F(ToolTest, TheBathStepEndsWithoutEffectWhenTheSetUpGoesOffFirst) {
    auto* cat = GameObject::Create("CatVoice");
    auto* playlist = cat->AddComponent<pet::MusicPlaylist>();
    auto* setUp = GameObject::Create("BathSetUp");
    setUp->AddComponent<pet::Bathing>()->Cat = cat;
    // The set-up goes off after 20 s and comes straight back. The 60 s that follow end at 80 s
    // from the first waking, well past the original moment, and the playlist is still on.
    Frames(1000);
    setUp->SetActive(false);
    setUp->SetActive(true);
    Frames(3000);
    EXPECT_TRUE(playlist->enabled());
}

// `food` is a Ref that turns false once the carrot is destroyed, so tests read it to see whether
// the cut happened. `pieces` is a plain pointer and stays valid after a cut because the pieces
// leave the carrot before it goes.
struct CutTest : ToolTest {
    engine::Ref<pet::CuttableObject> food;
    GameObject* pieces = nullptr;

    // A carrot's trigger volume at (1, 0.6, 0) with its two pieces under an inactive child.
    void Carrot() {
        auto* carrot = Box("Carrot", {1, 0.6f, 0}, {0.3f, 0.2f, 0.2f}, "Cuttable");
        // The uneven scale reaches the pieces too: their local offset of 0.05 puts them at x = 1 +
        // 0.05 * 2 = 1.1. A swap that lost the parent's scale or place would therefore show.
        carrot->transform()->SetLocalScale({2, 1, 1});
        food = carrot->gameObject()->AddComponent<pet::CuttableObject>();
        pieces = GameObject::Create("CarrotPieces", carrot->transform());
        pieces->transform()->SetLocalPosition({0.05f, 0, 0});
        GameObject::Create("CarrotPiece0", pieces->transform());
        pieces->SetActive(false);
        food->childToActivate = pieces;
    }
    // A kinematic blade tagged `tag` that moves into the carrot.
    engine::Rigidbody* Blade(const std::string& name, const std::string& tag, Vector3 at = {-1, 0.6f, 0}) {
        auto* blade = Box(name, at, {0.1f, 0.1f, 0.1f}, tag, false);
        auto* body = blade->gameObject()->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        return body;
    }
};

// The tag has to match exactly, case included: "knife" does not cut.
TEST_F(CutTest, OnlyTheKnifesTagCutsAndTheFoodIsSwappedForItsPiecesWhereItLay) {
    struct Case {
        const char* tag;
        bool cuts;
    };
    for (const Case& c : {Case{"Player", false}, Case{"knife", false}, Case{"Knife", true}}) {
        SCOPED_TRACE(c.tag);
        Carrot();
        // Read before the cut, since the carrot that places the pieces is gone afterwards.
        const Vector3 piecesAt = pieces->transform()->position();
        Frames(1);
        engine::Rigidbody* blade = Blade(std::string("Blade") + c.tag, c.tag);
        // Takes the blade from x = -1 onto the carrot in a physics step, so the trigger contact
        // comes from the engine itself.
        blade->MovePosition({1, 0.6f, 0});
        Frames(2);
        EXPECT_EQ(static_cast<bool>(food), !c.cuts) << "the food goes when cut";
        EXPECT_EQ(pieces->activeInHierarchy(), c.cuts);
        if (c.cuts) {
            EXPECT_EQ(pieces->transform()->parent(), nullptr);
            EXPECT_LT(Vector3::Distance(pieces->transform()->position(), piecesAt), 1e-5f);
            EXPECT_EQ(pieces->transform()->localScale(), Vector3(2, 1, 1)) << "its world scale kept";
        } else {
            // An uncut carrot stays behind, so it is removed by hand before the next case makes
            // its own.
            engine::Destroy(food->gameObject());
        }
        engine::Destroy(blade->gameObject());
        Frames(1);
    }
}

TEST_F(CutTest, ASecondKnifeContactDoesNothing) {
    Carrot();
    auto* plate = GameObject::Create("Plate");
    Frames(1);
    // Both blades stand two units from the carrot, so the only contacts are the ones called by
    // hand below.
    auto* knife = Blade("Knife", "Knife")->GetComponent<engine::Collider>();
    auto* other = Blade("Knife2", "Knife", {3, 0.6f, 0})->GetComponent<engine::Collider>();
    // Two blades in one step: the first cuts, and the pieces are put on a plate before the
    // second contact comes in the same step.
    food->OnTriggerEnter(*knife);
    ASSERT_TRUE(food->cut());
    pieces->transform()->SetParent(plate->transform());
    food->OnTriggerEnter(*other);
    // A second cut would detach the pieces again and leave them without a parent.
    EXPECT_EQ(pieces->transform()->parent(), plate->transform());
    Frames(1);
    // The food is still there for the second call and goes only by the end of the frame.
    EXPECT_FALSE(food);
}

// Runs the whole chain: the pointer drags the tool, its body meets the carrot's trigger, and the
// tag on the tool's object makes the cut.
TEST_F(CutTest, TheKnifeCutsAFoodItIsDraggedInto) {
    Carrot();
    auto* knife = Tool<pet::KnifeDrag>("Knife", {-1, 0.6f, 0});
    knife->gameObject()->SetTag("Knife");
    knife->enableYZAxisRelationship = false;
    Frames(1);
    Grab(knife);
    MoveTo({1, 0.6f, 0}, 60);
    EXPECT_TRUE(pieces->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Carrot"), nullptr);
}

}  // namespace toolstest
