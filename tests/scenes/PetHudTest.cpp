#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "scenes/Scenes.h"

namespace hudtest {
namespace {

using engine::GameObject;
using engine::Vector2;

constexpr double kFrame = 1.0 / 60;
constexpr float kWidth = 1280, kHeight = 720;
// The banners take 320x50 pixels at both top corners (origin bottom-left).
const engine::Rect kBanners[] = {{0, kHeight - 50, 320, 50}, {kWidth - 320, kHeight - 50, 320, 50}};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// "Pet" as the game builds it, for a returning player whose buttons all work.
struct PetHud : ::testing::Test {
    engine::MemoryProgressStore store;
    std::unique_ptr<engine::Runtime> rt;

    PetHud() {
        engine::Prefs::SetStore(&store);
        store.SetInt("Checker", 1);
        store.SetInt("Cloud", 1);
        store.SetInt("TotalCash", 40);
        engine::Screen::SetSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
        rt = std::make_unique<engine::Runtime>();
        pet::RegisterScenes(*rt);
        rt->LoadSceneNow("Pet");
        rt->RunFor(0.5, kFrame);
    }
    ~PetHud() override {
        rt.reset();
        engine::Prefs::SetStore(nullptr);
    }
    static std::string Name(GameObject* go) { return go ? go->name() : "nothing"; }
    static engine::Rect RectOf(GameObject* go) { return go->GetComponent<engine::RectTransform>()->ScreenRect(); }
    // What a press at the middle of the element reaches: the element itself or one of its parts.
    static bool OnTop(GameObject* go) {
        GameObject* top = engine::EventSystem::current()->RaycastTop(RectOf(go).center());
        return top && top->transform()->IsChildOf(go->transform());
    }
};

// With the HUD alone and with each panel open: every button the player can see is clear of the
// banners and is what a press on it reaches; the HUD's buttons behind an open panel are covered.
TEST_F(PetHud, EveryButtonIsClearOfTheBannersAndOnTopUnlessAPanelCoversIt) {
    ASSERT_TRUE(engine::EventSystem::current());
    for (const char* panel : {"", "Map", "Store", "AdPan", "Celeb", "Loading", "Fade"}) {
        SCOPED_TRACE(std::string("panel ") + panel);
        GameObject* open = nullptr;
        if (*panel) {
            engine::Transform* t = GameObject::Find("Canvas")->transform()->Find(panel);
            ASSERT_TRUE(t);
            open = t->gameObject();
            open->SetActive(true);
        }
        rt->Frame(kFrame);
        int buttons = 0;
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
            GameObject* go = button->gameObject();
            SCOPED_TRACE(go->name());
            const engine::Rect r = RectOf(go);
            for (const engine::Rect& banner : kBanners) EXPECT_FALSE(Overlap(r, banner));
            const bool onPanel = open && go->transform()->IsChildOf(open->transform());
            const bool behind = open && !onPanel && RectOf(open).Contains(r.center()) && go->name().rfind("Settings", 0) != 0;
            if (behind)
                EXPECT_FALSE(OnTop(go)) << "drawn over the open panel";
            else
                EXPECT_TRUE(OnTop(go)) << "covered by " << Name(engine::EventSystem::current()->RaycastTop(r.center()));
            ++buttons;
        }
        EXPECT_GE(buttons, 6);
        if (open) open->SetActive(false);
    }
}

}  // namespace
}  // namespace hudtest
