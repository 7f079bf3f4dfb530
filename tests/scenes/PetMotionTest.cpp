#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "game/AudioManager.h"
#include "game/MusicPlaylist.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "game/GameManager.h"
#include "game/IsDragging.h"
#include "scenes/Scenes.h"
#include "tests/support/BuiltPet.h"

namespace {

using engine::Animator;
using engine::GameObject;
using engine::Vector3;

// The main scene as the game builds it, a moment after a normal start.
struct PetMotion : ::testing::Test, testsupport::BuiltPet {
    PetMotion() {
        store.SetInt("Checker", 1);
        Load(0.5);
    }
};

// Each piece gives its animators their clips as it builds them, switched on or not; nothing
// fills them in by name afterwards.
TEST_F(PetMotion, EveryAnimationControllerOfTheSceneHasItsClips) {
    std::vector<std::string> without;
    int count = 0;
    rt->ForEachObject(
        [&](GameObject& g) {
            if (auto* a = g.GetComponent<Animator>()) {
                ++count;
                if (!a->controller()) without.push_back(g.name());
            }
        },
        true);
    EXPECT_GT(count, 15);
    EXPECT_TRUE(without.empty()) << "first without clips: " << without.front();
    // The same for a glass the spawner makes during play.
    bool glassJuice = false;
    for (GameObject* glass : GameObject::FindGameObjectsWithTag("Glass"))
        if (engine::Transform* juice = glass->transform()->Find("GlassJuice")) {
            glassJuice = true;
            EXPECT_NE(juice->GetComponent<Animator>()->controller(), nullptr);
        }
    EXPECT_TRUE(glassJuice);
    for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(PetMotion, TheFridgeDoorSwingsOutOnItsHingeAndBack) {
    Animator& door = *Gm().FridgeDoor;
    // The door's panel: the animator's object itself, or a panel below a hinge object.
    engine::Transform* t = door.transform()->Find("FridgeDoorPanel");
    if (!t) t = door.transform();
    // In the fridge's frame the front faces -z.
    auto front = [&](Vector3 p) { return door.transform()->parent()->InverseTransformPoint(p).z; };
    Vector3 freeEdge = t->TransformPoint({0.5f, 0, 0}), hinge = t->TransformPoint({-0.5f, 0, 0});
    door.SetBool("F_D_Down_Open", true);
    door.SetBool("F_D_Down_Close", false);
    Play(1);
    EXPECT_EQ(door.currentState(), "Opening");
    EXPECT_LT(front(t->TransformPoint({0.5f, 0, 0})), front(freeEdge) - 1);
    EXPECT_LT((t->TransformPoint({-0.5f, 0, 0}) - hinge).magnitude(), 1e-3f) << "turns about its hinge";
    door.SetBool("F_D_Down_Open", false);
    door.SetBool("F_D_Down_Close", true);
    Play(1);
    EXPECT_LT((t->TransformPoint({0.5f, 0, 0}) - freeEdge).magnitude(), 1e-3f);
}

TEST_F(PetMotion, TheCatShowsWhatItDoes) {
    Animator& cat = *Gm().Cat->gameObject()->GetComponent<Animator>();
    GameObject* head = Gm().Cat->transform()->Find("CatLook")->Find("Head")->gameObject();
    EXPECT_EQ(cat.currentState(), "Sit");
    cat.SetTrigger("Eat");
    Play(0.3);
    EXPECT_EQ(cat.currentState(), "Eat");
    EXPECT_GT(engine::Quaternion::Angle(head->transform()->localRotation(), engine::Quaternion::identity()), 5);
    cat.SetTrigger("Sit");
    Play(0.5);
    EXPECT_EQ(cat.currentState(), "Sit");

    // Carried along the floor it walks; in the water it swims.
    GameObject* body = Gm().Cat->gameObject();
    for (int i = 0; i < 20; ++i) {
        body->transform()->SetPosition(body->transform()->position() + Vector3{0.02f, 0, 0});
        Play(kFrame);
    }
    EXPECT_EQ(cat.currentState(), "Walk");
    Play(0.5);
    EXPECT_EQ(cat.currentState(), "Sit");
    pet::IsDragging::IsSwim = true;
    Play(0.1);
    EXPECT_EQ(cat.currentState(), "Swim");
    EXPECT_EQ(Gm().BathCat->GetComponent<Animator>()->currentState(), "Swim");
}

}  // namespace

namespace {

// Every clip any scene plays has a recipe of its own (or of its family) in the sound bank.
TEST(GameSounds, EveryClipOfEveryScenePlaysARealSound) {
    engine::MemoryProgressStore store;
    engine::Prefs::SetStore(&store);
    engine::LogCapture log;
    std::vector<std::string> unknown;
    {
        engine::Runtime rt;
        pet::RegisterScenes(rt);
        auto& bank = rt.Get<engine::SoundBank>();
        for (const char* scene : {"Privacy", "Splash", "Pet"}) {
            rt.LoadSceneNow(scene);
            rt.ForEachObject(
                [&](GameObject& g) {
                    std::vector<engine::AudioClip> clips;
                    if (auto* s = g.GetComponent<engine::AudioSource>()) clips.push_back(s->clip);
                    if (auto* m = g.GetComponent<pet::AudioManager>())
                        for (auto& entry : m->sounds) clips.push_back(entry.clip);
                    if (auto* p = g.GetComponent<pet::MusicPlaylist>())
                        clips.insert(clips.end(), p->musicTracks.begin(), p->musicTracks.end());
                    for (auto& c : clips)
                        if (c && !bank.Knows(c.name())) unknown.push_back(c.name());
                },
                true);
        }
    }
    engine::Prefs::SetStore(nullptr);
    EXPECT_TRUE(unknown.empty()) << "first without a recipe: " << unknown.front();
}

}  // namespace
