#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "tests/support/FlowFixture.h"

namespace flowtest {

// The smallest "Pet" the game manager needs: its panels, five cat and three map missions
// (all inactive, as in the scene) and the coin text.
struct PetScene {
    engine::Ref<pet::GameManager> gm;
    engine::GameObject* intro = nullptr;
    engine::GameObject* adPan = nullptr;
    engine::GameObject* loading = nullptr;
    engine::GameObject* map = nullptr;
    engine::GameObject* coinFx = nullptr;
    engine::GameObject* store = nullptr;
    engine::GameObject* celeb = nullptr;
    std::vector<engine::GameObject*> cat;
    std::vector<engine::GameObject*> mapMissions;
    engine::Text* coin = nullptr;
    engine::AudioSource* bg = nullptr;
};

inline constexpr float kIntro = 6;  // StrtDly of the test scene

inline PetScene BuildPetScene() {
    PetScene s;
    s.intro = Inactive("StrtCutSeen");
    s.adPan = Inactive("AdPan");
    s.loading = Inactive("Loading");
    s.map = Inactive("Map");
    s.coinFx = Inactive("CoinDetectParticle");
    s.celeb = Inactive("Celeb");
    s.store = engine::GameObject::Create("Store");
    for (int i = 0; i < 5; ++i) s.cat.push_back(Inactive(("CatMission" + std::to_string(i)).c_str()));
    for (int i = 0; i < 3; ++i) s.mapMissions.push_back(Inactive(("MapMission" + std::to_string(i)).c_str()));
    s.coin = engine::GameObject::Create("Coin")->AddComponent<engine::Text>();
    s.bg = engine::GameObject::Create("bg")->AddComponent<engine::AudioSource>();
    s.bg->playOnAwake = false;
    s.bg->loop = true;
    s.bg->clip = engine::AudioClip("music", 60);

    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<pet::GameManager>();
    gm->StrtDly = kIntro;
    gm->StrtCutSeen = s.intro;
    gm->AdPan = s.adPan;
    gm->Loading = s.loading;
    gm->Map = s.map;
    gm->CoinDetectParticle = s.coinFx;
    gm->Celeb = s.celeb;
    gm->Store = s.store;
    for (auto* m : s.cat) gm->CatMission.emplace_back(m);
    for (auto* m : s.mapMissions) gm->MapMission.emplace_back(m);
    gm->Coin = s.coin;
    gm->bg = s.bg;
    gm->PrivacyPolicyURL = "https://pawhouse.example/privacy";
    s.gm = gm;
    return s;
}

inline std::vector<int> ActiveIndices(const std::vector<engine::GameObject*>& objects) {
    std::vector<int> out;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
}

// A launch with "Boot" (build index 0, empty) and "Pet" (index 1), rebuilt at each load.
struct PetTest : FlowTest {
    PetScene pet;
    std::function<void()> extraBuild;  // more objects for "Pet", added after the manager

    PetTest() { RegisterScenes(); }

    void RegisterScenes() {
        rt->RegisterScene("Boot", [] {});
        rt->RegisterScene("Pet", [this] {
            pet = BuildPetScene();
            if (extraBuild) extraBuild();
        });
    }
    void Relaunch() {
        Launch();
        RegisterScenes();
    }
    // Loads "Pet" and runs its first frame, where the manager's Start runs.
    void StartPet() {
        ASSERT_TRUE(rt->LoadSceneNow("Pet"));
        rt->Frame(kFrame);
    }
};

}  // namespace flowtest
