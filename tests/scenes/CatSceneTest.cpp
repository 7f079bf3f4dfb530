#include <cmath>
#include <string>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/GameManager.h"
#include "input/CatJoystick.h"
#include "scenes/Scenes.h"
#include "tests/support/CatFixture.h"
#include "tests/support/ReturningPet.h"
#include "tests/support/SightLine.h"

namespace cattest {
namespace {

// "Pet" as the game builds it, for a returning player at the first home step.
// One physics step a frame, as the cat's own tests run.
struct CatScene : ReturningPet {
    engine::Rigidbody* cat = Gm().Cat;

    std::string Main() const {
        engine::Camera* c = engine::Camera::main();
        return c ? c->gameObject()->name() : "none";
    }
    void Put(Vector3 at) {
        cat->SetPosition(at);
        cat->SetLinearVelocity({});
        Frames(3);
    }
};

TEST_F(CatScene, TheViewPassesFromTheHouseToTheFollowCameraTheTopViewAndThePool) {
    ASSERT_TRUE(cat);
    EXPECT_EQ(Main(), "Main Camera");
    Put({-6, 0.05f, -10});  // the open garden
    EXPECT_EQ(Main(), "CntrlCam");
    EXPECT_TRUE(GameObject::Find("CameraDragZone"));
    Put(GameObject::Find("GardenGate")->transform()->position() + Vector3{0, 0.05f, 0});
    EXPECT_EQ(Main(), "TopCam");
    EXPECT_FALSE(GameObject::Find("CameraDragZone"));  // the pan has the screen
    Put({4, 0.05f, -8});  // in the pool: the house camera, moved to its pool spot
    EXPECT_EQ(Main(), "Main Camera");
    EXPECT_EQ(GameObject::Find("Cam")->transform()->position(), GameObject::Find("PosInside")->transform()->position());
    Put({0, 0.05f, 3});
    EXPECT_EQ(Main(), "Main Camera");
    EXPECT_EQ(GameObject::Find("Cam")->transform()->position(), GameObject::Find("PosOutside")->transform()->position());
}

// Over the gate the top view follows the finger: the garden slides the way the finger goes,
// and the stick's right pushes the cat towards the screen's right.
TEST_F(CatScene, TheTopViewFollowsTheFingerAndTheStickAgreesWithIt) {
    ASSERT_TRUE(cat);
    Put(GameObject::Find("GardenGate")->transform()->position() + Vector3{0, 0.05f, 0});
    ASSERT_EQ(Main(), "TopCam");
    engine::Camera* top = engine::Camera::main();
    const Vector3 mark = GameObject::Find("GardenGate")->transform()->position();
    const float before = top->WorldToScreenPoint(mark).x;
    EXPECT_GT(top->WorldToScreenPoint(mark + Vector3{1, 0, 0}).x, before);  // screen-right is world +x

    rt->scriptedInput().Press({500, 360});
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        rt->scriptedInput().MoveTo({500.0f + 20 * i, 360});
        Frames(1);
    }
    rt->scriptedInput().Release();
    Frames(1);
    EXPECT_GT(top->WorldToScreenPoint(mark).x, before + 1);  // the gate went right with the finger

    auto* stick = GameObject::Find("Joystick")->GetComponent<pet::CatJoystick>();
    ASSERT_TRUE(stick);
    const float catX = cat->position().x;
    rt->scriptedInput().Press(stick->ScreenCentre());
    Frames(1);
    rt->scriptedInput().MoveTo(stick->ScreenCentre() + Vector2{60, 0});  // the stick pushed right
    Frames(10);
    rt->scriptedInput().Release();
    Frames(1);
    EXPECT_GT(cat->position().x, catX + 0.1f);
}

// The top view keeps the cat in sight: along the hedge beside the gate, where the top camera
// has the view, the cat is on screen and its thought cloud does not cover it; further along
// the hedge the follow camera has it again.
TEST_F(CatScene, TheTopViewKeepsTheCatInSightAndClearOfItsCloud) {
    ASSERT_TRUE(cat);
    GameObject* cloud = GameObject::Find("CatThoughts")->transform()->Find("Cloud")->gameObject();
    cloud->SetActive(true);
    const Vector3 gate = GameObject::Find("GardenGate")->transform()->position();
    for (float dx : {-3.5f, -2.0f, 0.0f, 2.0f, 3.5f}) {
        for (float dz : {-0.8f, 0.8f}) {
            SCOPED_TRACE("at the gate +" + std::to_string(dx) + "," + std::to_string(dz));
            Put(gate + Vector3{dx, 0.05f, dz});
            ASSERT_EQ(Main(), "TopCam");
            engine::Camera* top = engine::Camera::main();
            const Vector3 body = top->WorldToScreenPoint(cat->position() + Vector3{0, 0.35f, 0});
            EXPECT_TRUE(body.z > 0 && body.x > 60 && body.x < 1220 && body.y > 60 && body.y < 660) << body.x << "," << body.y;
            const Vector3 eye = top->transform()->position();
            for (const char* puff : {"CloudPuff0", "CloudPuff1", "CloudPuff2"})
                EXPECT_FALSE(testsupport::SphereBlocks(GameObject::Find(puff), eye, cat->position() + Vector3{0, 0.35f, 0}))
                    << "the cloud over the cat";
        }
    }
    Put(gate + Vector3{-8, 0.05f, 0.8f});  // far along the hedge
    EXPECT_EQ(Main(), "CntrlCam");
}

// One cat on screen at a time: the walking cat away from the pool, the bath cat in the water
// while the cat is in the pool area, and the walking cat again once it has left.
TEST_F(CatScene, OnlyOneCatIsDrawnInEveryStateOfThePool) {
    ASSERT_TRUE(cat);
    GameObject* walking = GameObject::Find("Cat")->transform()->Find("CatLook")->gameObject();
    GameObject* bath = GameObject::Find("BathCat")->transform()->Find("CatLook")->gameObject();
    auto drawn = [&] { return std::string(walking->activeInHierarchy() ? "cat" : "") + (bath->activeInHierarchy() ? "bath cat" : ""); };
    EXPECT_EQ(drawn(), "cat");
    Put(GameObject::Find("PoolZone")->transform()->position() + Vector3{0, -0.45f, 0});
    EXPECT_EQ(drawn(), "bath cat");
    pet::GameManager::instance.get()->CatMission[4]->SetActive(true);  // the bath wish, at the pool
    Frames(2);
    EXPECT_EQ(drawn(), "bath cat");
    Put({0, 0.05f, 3});
    EXPECT_EQ(drawn(), "cat");
}

TEST_F(CatScene, TheTutorialsZoomHasTheViewWhileItLasts) {
    engine::Component::SendMessage(*GameObject::Find("Thinking"), "StrtTutorial");
    Play(4.1);
    EXPECT_EQ(Main(), "CloudCam");
    Play(6);
    EXPECT_EQ(Main(), "Main Camera");
}

// Every zone of the house and the garden can be walked into: the path from the cat ends
// inside it.
TEST_F(CatScene, EveryZoneAtHomeIsOnTheCatsPaths) {
    pet::GameManager::instance.get()->CatMission[2]->SetActive(true);  // the food's step
    for (const char* name : {"MatZone", "FoodZone", "JuicerZone", "PoolZone", "SwimZone", "DigBed", "GardenGate"}) {
        GameObject* zone = GameObject::Find(name);
        ASSERT_TRUE(zone) << name;
        Vector3 goal = zone->transform()->position();
        std::vector<Vector3> corners;
        ASSERT_TRUE(engine::NavMesh::CalculatePath(cat->position(), goal, engine::NavMesh::AllAreas, corners)) << name;
        const Vector3 end = corners.back();
        if (auto* box = zone->GetComponent<engine::Collider>()) {
            engine::Bounds b = box->bounds();
            EXPECT_TRUE(end.x >= b.min().x && end.x <= b.max().x && end.z >= b.min().z && end.z <= b.max().z) << name;
        } else {
            EXPECT_LT(std::hypot(end.x - goal.x, end.z - goal.z), 0.3f) << name;
        }
    }
}

}  // namespace
}  // namespace cattest
