/*
 * Drives letters over a sorting desk with a scripted pointer and checks where the bodies end up
 * and which sounds, animator calls and missions follow. The fixture sets the scene and supplies
 * letters and tagged targets. A test takes a letter with Grab, which returns once the lift is
 * over, steers it with MoveTo and ends with LetGo, which only begins the way back; further running
 * time is needed before the letter is at rest and can be taken again.
 */
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/missions/MissionFixture.h"
#include "tools/Letter.h"
#include "tools/Letter2.h"

using namespace missionstest;

namespace {

// A sorting desk seen from a camera at (0, 1, -5) looking along +z: letters on kinematic bodies
// at their rest poses, and trigger boxes deep enough that a dragged letter meets them at any
// depth.
struct LetterTest : MissionTest {
    engine::Camera* cam = nullptr;
    GameObject* celeb = nullptr;

    LetterTest() {
        auto* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 1, -5});
        cam = camera->AddComponent<engine::Camera>();
        celeb = GameObject::Create("Celeb");
        // Starts inactive, so a test can tell that a right drop switched it on.
        celeb->SetActive(false);
    }

    // The origin is a separate object and not a child, so the rest pose stays put while the letter
    // is carried. The model has to be the letter's first child, because Triggers reads the
    // animator from child 0.
    template <class T>
    T* Letter(const std::string& name, Vector3 at, const std::string& tag = "Letter1") {
        auto* origin = GameObject::Create(name + "Origin");
        origin->transform()->SetPosition(at);
        auto* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.05f, 0.2f});
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        GameObject::Create(name + "Model", go->transform())->AddComponent<engine::Animator>();
        auto* letter = go->AddComponent<T>();
        letter->knifeOrigin = origin->transform();
        // Set for both letter classes, so a target counts as right when it is tagged Letter1,
        // whatever the letter's own tag.
        letter->cuttableTag = "Letter1";
        letter->minBounds = {-3, 0, -3};
        letter->maxBounds = {3, 3, 3};
        letter->sliceSound = engine::AudioClip("Right", 0.5f);
        letter->Wrong = engine::AudioClip("WrongLetter", 1);
        letter->Celeb = celeb;
        return letter;
    }
    void Target(const std::string& name, Vector3 at, const std::string& tag) {
        auto* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        // Centred on z 0, the box reaches from z -4 to 4; in x it reaches 0.7 to each side of its
        // centre.
        box->SetSize({1.4f, 1.4f, 8});
        box->SetIsTrigger(true);
    }
    Vector2 ScreenOf(Vector3 world) const {
        Vector3 p = cam->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static engine::Rigidbody* Body(const engine::Component* c) { return c->GetComponent<engine::Rigidbody>(); }
    // Lifting takes several frames, so this polls for up to 30. A failed ASSERT_TRUE leaves only
    // this helper, and the calling test runs on.
    void Grab(const pet::LetterSort* letter) {
        rt->scriptedInput().Press(ScreenOf(Body(letter)->position()));
        for (int i = 0; i < 30 && !letter->dragging(); ++i) Frames(1);
        ASSERT_TRUE(letter->dragging());
    }
    // Only the pointer goes to the point's place on screen. The letter follows at the depth it is
    // held at, so it need not reach the world point itself.
    void MoveTo(Vector3 world, int frames) {
        rt->scriptedInput().MoveTo(ScreenOf(world));
        Frames(frames);
    }
    void LetGo() {
        rt->scriptedInput().Release();
        Frames(1);
    }
    int Triggers(const pet::LetterSort* letter, const char* name) {
        auto* animator = letter->transform()->GetChild(0)->GetComponent<engine::Animator>();
        return static_cast<int>(animator->CallsFor(name).size());
    }
};

TEST_F(LetterTest, TheClampKeepsPointsInTheBoxTurnedAboutItsCentre) {
    auto* letter = Letter<pet::Letter>("Letter", {0, 0.6f, 0});
    letter->minBounds = {-1, 0, -1};
    letter->maxBounds = {1, 1, 1};
    struct Case {
        bool turned;
        Vector3 in, out;
    } cases[] = {
        {true, {2, 0.5f, 0}, {std::sqrt(2.0f), 0.5f, 0}},
        {false, {2, 0.5f, 0}, {1, 0.5f, 0}},
        {false, {-4, 3, 0.2f}, {-1, 1, 0.2f}},
        {true, {0.3f, 0.2f, 0.1f}, {0.3f, 0.2f, 0.1f}},
    };
    for (const Case& c : cases) {
        letter->useBoundsRotation = c.turned;
        letter->boundsRotation = {0, 45, 0};
        const Vector3 got = letter->ClampPositionInRotatedBounds(c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-5f);
        EXPECT_NEAR(got.y, c.out.y, 1e-5f);
        EXPECT_NEAR(got.z, c.out.z, 1e-5f);
    }
}

TEST_F(LetterTest, TheFirstLiftAimsJustInFrontOfTheCameraLaterOnesHalfAUnitNearerThanTheLastGrab) {
    auto* letter = Letter<pet::Letter>("Letter", {0, 0.6f, 0});
    letter->minBounds = {-3, 0, -2};  // the box stops the first lift two units from the camera's plane
    const Vector3 rest{0, 0.6f, 0};
    const engine::Ray ray = cam->ScreenPointToRay(ScreenOf(rest));
    // Where a lift from `from` towards `aim` ends: the aim moves out over 1/liftSpeed s and the
    // letter covers liftSpeed x frame time of the way to it each frame.
    auto lifted = [&](Vector3 from, Vector3 aim) {
        Vector3 p = from;
        // Time advances before the aim is taken, and the step in which t reaches 1 still counts.
        // Each step covers just part of the gap, so the result trails the aim and the test
        // compares against this replay.
        for (float t = 0; t < 1;) {
            t += static_cast<float>(kFrame) * letter->liftSpeed;
            const Vector3 d = Vector3::Lerp(from, aim, t);
            p = p + (d - p) * (letter->liftSpeed * static_cast<float>(kFrame));
        }
        return p;
    };
    Grab(letter);
    // A point 0.05 along the ray lies at about z -4.95, far outside the box, so the clamp brings
    // it to z -2.
    const Vector3 firstAim = letter->ClampPositionInRotatedBounds(ray.GetPoint(0.05f));
    EXPECT_FLOAT_EQ(firstAim.z, -2);
    EXPECT_LT(Vector3::Distance(Body(letter)->position(), lifted(rest, firstAim)), 1e-3f);
    const float first = letter->grabbedAt();
    EXPECT_NEAR(first, Vector3::Distance(cam->transform()->position(), Body(letter)->position()), 1e-4f);
    LetGo();
    Run(0.5);
    EXPECT_EQ(Body(letter)->position(), rest) << "back at rest";
    Grab(letter);
    // Same start and same ray as before; only the distance differs, now taken from what the first
    // lift recorded.
    const Vector3 laterAim = letter->ClampPositionInRotatedBounds(ray.GetPoint(first - 0.5f));
    EXPECT_LT(Vector3::Distance(Body(letter)->position(), lifted(rest, laterAim)), 1e-3f);
}

TEST_F(LetterTest, TheDraggedCentreFollowsTheRayPointAndAReleaseGlidesBackToTheRestPose) {
    auto* letter = Letter<pet::Letter>("Letter", {0, 0.6f, 0});
    letter->transform()->SetRotation(engine::Quaternion::Euler(0, 30, 0));
    Grab(letter);
    const float depth = letter->grabbedAt();
    // The pointer's target is kept as a screen point, so the expected position can be rebuilt from
    // the same ray at the held depth.
    const Vector2 aim = ScreenOf({1, 1.5f, 0});
    rt->scriptedInput().MoveTo(aim);
    Frames(60);
    const Vector3 expected = cam->ScreenPointToRay(aim).GetPoint(depth);
    EXPECT_LT(Vector3::Distance(Body(letter)->position(), expected), 0.01f);
    LetGo();
    Run(0.2);
    EXPECT_FALSE(letter->dragging());
    EXPECT_GT(Vector3::Distance(Body(letter)->position(), {0, 0.6f, 0}), 0.01f) << "still gliding";
    Run(0.3);
    EXPECT_EQ(Body(letter)->position(), (Vector3{0, 0.6f, 0}));
    // The origin object was never turned, so the return also undoes the 30 degrees given to the
    // letter.
    EXPECT_EQ(Body(letter)->rotation(), engine::Quaternion::identity());
}

TEST_F(LetterTest, ContactsReactOnlyWhileTheLettersSoundIsSilentAndARightDropMovesTheErrandOn) {
    Missions({"Port_Strt", "Port_Mid", "Port_End", "Post", "Hotel"});
    auto* letter = Letter<pet::Letter>("Letter", {0, 0.6f, 0});
    Target("WrongPlace", {-1.5f, 0.6f, 0}, "Letter2");
    Target("RightPlace", {1.5f, 0.6f, 0}, "Letter1");
    Grab(letter);
    MoveTo({-1.5f, 0.6f, 0}, 40);
    EXPECT_TRUE(Logged("No"));
    EXPECT_EQ(Played("WrongLetter"), 1);
    EXPECT_EQ(Triggers(letter, "Wrong"), 1);
    MoveTo({1.5f, 0.6f, 0}, 20);
    EXPECT_EQ(Played("Right"), 0) << "the wrong sound still plays";
    EXPECT_EQ(Triggers(letter, "Drag"), 0);
    // Going back to the middle takes the letter out of the right box, which begins at x 0.8, so
    // the next visit is a fresh entry made after the wrong sound has ended.
    MoveTo({0, 0.6f, 0}, 40);
    MoveTo({1.5f, 0.6f, 0}, 30);
    EXPECT_EQ(Played("Right"), 1);
    EXPECT_EQ(Triggers(letter, "Drag"), 1);
    EXPECT_TRUE(celeb->activeSelf());
    LetGo();
    Run(0.5);
    EXPECT_EQ(Body(letter)->position(), (Vector3{0, 0.6f, 0})) << "it goes back after a right drop too";
    // The two runs since the release make 3.3 s, still short of 4 s with the end of the move
    // added. The next 0.6 s give 3.9 s, and the frames between contact and release carry it past 4
    // s.
    Run(2.8);
    EXPECT_FALSE(Playing("Port_End"));
    Run(0.6);
    EXPECT_TRUE(Playing("Port_End")) << "4 s after the contact";
    EXPECT_FALSE(celeb->activeSelf());
}

TEST_F(LetterTest, TheSecondLetterEndsThePostStepWithTheHotelAndALetterWithoutItsSoundNeverReacts) {
    Missions({"Port_Strt", "Post", "Hotel"});
    auto* second = Letter<pet::Letter2>("Letter2", {0, 0.6f, 0});
    auto* mute = Letter<pet::Letter>("Mute", {-1, 0.6f, 0});
    mute->sliceSound = {};
    Target("RightPlace", {1.5f, 0.6f, 0}, "Letter1");
    // The silent letter goes first and gets half a second to return, so the pointer is free before
    // the second letter is taken.
    Grab(mute);
    MoveTo({1.5f, 0.6f, 0}, 40);
    EXPECT_EQ(Triggers(mute, "Drag"), 0);
    LetGo();
    Run(0.5);
    Grab(second);
    MoveTo({1.5f, 0.6f, 0}, 40);
    LetGo();
    Run(4);
    EXPECT_TRUE(Playing("Hotel"));
    EXPECT_FALSE(controls["Post"]->activeSelf());
}

}  // namespace
