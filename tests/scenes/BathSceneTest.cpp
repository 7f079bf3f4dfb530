#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/GameManager.h"
#include "scenes/Builder.h"
#include "scenes/Scenes.h"
#include "tools/HandheldTool.h"
#include "tools/KnifeDrag.h"
#include "tests/support/BuiltPet.h"

namespace toolstest {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The main scene as the game builds it, started on the bath wish, with the cat taken to the
// pool the way its pool zone does it: the bath cat in the water, the camera at its inside spot.
struct BathScene : ::testing::Test, testsupport::BuiltPet {
    pet::GameManager* gm = nullptr;

    BathScene() {
        store.SetInt("Checker", 1);
        store.SetInt("MissnNo", 4);
        store.SetInt("TotalCash", 20);
        Load(0.2);
        gm = &Gm();
    }
    void AtThePool() {
        gm->BathCat->transform()->SetPosition(gm->CatpoolPos->transform()->position());
        gm->Cam->transform()->SetPosition(gm->PosInside->transform()->position());
        rt->RunFor(0.1, kFrame);
    }
    int Blobs() const {
        int n = 0;
        for (engine::Transform* spot : gm->Particle->transform()->children()) n += spot->childCount();
        return n;
    }
    // Picks the named tool where it lies and scrubs it over the cat's back for a while.
    void Scrub(const std::string& tool, double seconds) {
        auto& input = rt->scriptedInput();
        input.Press(ScreenOf(Named(tool)->transform()->position()));
        rt->RunFor(0.3, kFrame);
        input.MoveTo(ScreenOf(Named("BubbleHint")->transform()->position()));
        rt->RunFor(seconds, kFrame);
        input.Release();
        rt->RunFor(0.6, kFrame);
    }
};

TEST_F(BathScene, EveryToolCanBeTakenFromWhereItRestsAndTheFoamToolsFoamTheCat) {
    AtThePool();
    // Nothing on the screen covers them: no button, no stick.
    for (const char* name : {"ShampoGreen", "ShampoPink", "ShampoYellow", "SoapPink", "SoapRed", "BathItem", "Dryer",
                             "RubberDuck"}) {
        const Vector3 at = Named(name)->transform()->position();
        for (Vector3 edge : {Vector3{-0.08f, 0, 0}, Vector3{0.08f, 0, 0}, Vector3{0, 0.08f, 0}}) {
            GameObject* ui = engine::EventSystem::current()->RaycastTop(ScreenOf(at + edge));
            EXPECT_EQ(ui, nullptr) << name << " lies under " << (ui ? ui->name() : "");
        }
    }
    const char* foaming[] = {"ShampoGreen", "ShampoPink", "ShampoYellow", "SoapPink", "SoapRed"};
    const char* others[] = {"BathItem", "Dryer"};
    for (const char* name : foaming) {
        SCOPED_TRACE(name);
        const Vector2 p = ScreenOf(Named(name)->transform()->position());
        EXPECT_TRUE(p.x > 20 && p.x < 1260 && p.y > 20 && p.y < 700) << p.x << " " << p.y;
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(engine::Camera::main()->ScreenPointToRay(p), hit, 200));
        EXPECT_EQ(hit.collider->gameObject()->name(), name) << "nothing in front of it";
        const int before = Blobs();
        Scrub(name, 1);
        EXPECT_GT(Blobs(), before) << "foam on the cat";
        auto* tool = Named(name)->GetComponent<pet::HandheldTool>();
        EXPECT_EQ(tool->GetComponent<engine::Rigidbody>()->position(), tool->knifeOrigin->position()) << "back at rest";
    }
    EXPECT_EQ(Blobs(), 10) << "ten spots at most";
    for (const char* name : others) {
        SCOPED_TRACE(name);
        auto* tool = Named(name)->GetComponent<pet::HandheldTool>();
        auto& input = rt->scriptedInput();
        input.Press(ScreenOf(Named(name)->transform()->position()));
        rt->RunFor(0.3, kFrame);
        input.MoveTo(ScreenOf(Named("BubbleHint")->transform()->position()));
        bool stroked = false;
        for (int i = 0; i < 60 && !stroked; ++i) {
            rt->Frame(kFrame);
            stroked = tool->tilting();
        }
        EXPECT_TRUE(stroked) << "it reaches the cat";
        input.Release();
        rt->RunFor(0.6, kFrame);
    }

    // Fifteen seconds after it came, each blob is gone.
    rt->RunFor(16, kFrame);
    EXPECT_EQ(Blobs(), 0);
    for (const engine::LogLine& line : log.lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// The shelves stand beside the bath cat, not across it: from the pool camera the lines to the
// cat's face and to either side of its body meet no shelf, no tool and no other solid, and the
// cat is on the screen clear of the HUD.
TEST_F(BathScene, TheBathCatIsInViewWithNoShelfOrToolInFrontOfIt) {
    AtThePool();
    engine::Transform* look = gm->BathCat->transform()->Find("CatLook");
    ASSERT_NE(look, nullptr);
    const Vector3 body = look->Find("Body")->position();
    const Vector3 face = look->Find("Head")->position() + Vector3{0, 0.1f, 0};
    const Vector3 eye = engine::Camera::main()->transform()->position();
    for (Vector3 at : {face, body + Vector3{-0.12f, 0.05f, 0}, body + Vector3{0.12f, 0.05f, 0}}) {
        const Vector2 p = ScreenOf(at);
        EXPECT_TRUE(p.x > 0 && p.x < 1280 && p.y > 0 && p.y < 720) << p.x << " " << p.y;
        EXPECT_EQ(engine::EventSystem::current()->RaycastTop(p), nullptr) << p.x << " " << p.y;
        engine::RaycastHit hit;
        const Vector3 d = at - eye;
        EXPECT_FALSE(engine::Physics::Raycast(eye, d.normalized(), hit, d.magnitude()))
            << "in front of the cat: " << hit.collider->gameObject()->name();
    }
}

TEST_F(BathScene, TheKnifeOnTheCounterCutsTheCucumberIntoPiecesForTheCat) {
    auto& input = rt->scriptedInput();
    input.Press(ScreenOf(Named("Knife")->transform()->position()));
    rt->RunFor(0.3, kFrame);
    const Vector3 cucumber = Named("Cucumber")->transform()->position();
    input.MoveTo(ScreenOf(cucumber));
    rt->RunFor(1, kFrame);
    input.Release();
    rt->RunFor(1, kFrame);
    EXPECT_EQ(Named("Cucumber"), nullptr);
    ASSERT_NE(Named("CucumberPiece0"), nullptr);
    EXPECT_TRUE(Named("CucumberPiece0")->CompareTag("Cut"));
}

// The knife's handle takes the finger (the press at its far end picks the knife up) but never
// cuts: only the blade's volume does.
TEST_F(BathScene, TheKnifesHandlePicksItUpAndOnlyTheBladeCuts) {
    GameObject* knife = Named("Knife");
    GameObject* handleObject = pet::build::Named("KnifeHandle");
    ASSERT_TRUE(knife && handleObject);
    engine::Transform* handle = handleObject->transform();
    const Vector3 rest = knife->transform()->position();
    auto& input = rt->scriptedInput();
    input.Press(ScreenOf(handle->TransformPoint({0, 0, -0.4f})));
    rt->RunFor(0.3, kFrame);
    auto* drag = knife->GetComponent<pet::KnifeDrag>();
    ASSERT_TRUE(drag);
    EXPECT_TRUE(drag->dragging());
    input.Release();
    rt->RunFor(1, kFrame);
    EXPECT_LT((knife->transform()->position() - rest).magnitude(), 0.001f);

    // The handle reaching into the tomato's volume beside the blade: nothing is cut.
    ASSERT_TRUE(Named("Tomato"));
    const Vector3 tomato = Named("Tomato")->transform()->position();
    const Vector3 side = knife->transform()->TransformDirection({1, 0, 0});
    knife->transform()->SetPosition(knife->transform()->position() + (tomato - handle->position()) - 0.25f * side);
    rt->RunFor(0.2, kFrame);
    ASSERT_NE(Named("Tomato"), nullptr);
    // The blade's volume in it: cut.
    knife->transform()->SetPosition(tomato);
    rt->RunFor(0.2, kFrame);
    EXPECT_EQ(Named("Tomato"), nullptr);
    EXPECT_NE(Named("TomatoPiece0"), nullptr);
}

}  // namespace toolstest
