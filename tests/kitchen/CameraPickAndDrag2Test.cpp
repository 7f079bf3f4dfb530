/*
 * Runs the reduced drag controller in the scene made for the full one, which is switched off so
 * that only one answers the pointer. Grab and UntilDropped run frames until the lift or the drop
 * has ended, and the tests then read the item's pose, the drag flag, the store and the cat's
 * animator calls. The cases centre on where the two controllers differ: sound, height offset, UI,
 * trigger volumes and payment.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/IsDragging.h"
#include "kitchen/CameraPickAndDrag2.h"
#include "tests/kitchen/KitchenFixture.h"

namespace kitchentest {

using pet::IsDragging;

namespace {

// The kitchen's fixture with the reduced controller on the camera instead of the full one.
struct ReducedTest : KitchenTest {
    pet::CameraPickAndDrag2* reduced = nullptr;

    ReducedTest() {
        drag->SetEnabled(false);
        reduced = cam->gameObject()->AddComponent<pet::CameraPickAndDrag2>();
        reduced->draggableLayer = engine::LayerMask::Of(kItemLayer);
    }
    // Picks the item and waits for the lift, for at most 30 frames. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    void Grab(engine::Rigidbody* item) {
        Press(item->position());
        for (int i = 0; i < 30 && !reduced->dragRunning(); ++i) Frames(1);
        ASSERT_TRUE(reduced->dragRunning()) << "the lift of " << item->gameObject()->name() << " did not end";
    }
    // Frames until the drop has ended (the drag flag is cleared), at most `limit`.
    void UntilDropped(int limit = 200) {
        for (int i = 0; i < limit && IsDragging::IsDraggingItem; ++i) Frames(1);
        ASSERT_FALSE(IsDragging::IsDraggingItem) << "the drop did not end";
    }
    // Hides the base version, which sets up the mouth on the full controller. The mouth and the
    // animator must be passed on, or the reduced one would not know them.
    engine::Animator* Cat(Vector3 mouth) {
        engine::Animator* animator = KitchenTest::Cat(mouth);
        reduced->catMouth = drag->catMouth;
        reduced->catAnimator = animator;
        return animator;
    }
};

TEST_F(ReducedTest, ItemsRideOnTheFingersRayAndThePickIsSilent) {
    auto* apple = Item("Apple");
    Grab(apple);
    EXPECT_TRUE(IsDragging::IsDraggingItem);
    EXPECT_EQ(Key("IsDraggingItem"), 1);
    EXPECT_EQ(Sounds("Click"), 0);
    // No height offset and no depth coupling: the item ends near the ray point at its grab
    // depth (within the grab offset and the depth curve), where the full controller would put it
    // 0.3 higher and, so raised, deeper too.
    const Vector3 start = apple->position();
    // The item follows with a lag, so it gets 80 frames, 1.6 s, to reach the finger's point before
    // its place is read.
    MoveTo({1, 1.5f, start.z}, 80);
    EXPECT_NEAR(apple->position().x, 1, 0.04f);
    EXPECT_NEAR(apple->position().y, 1.5f, 0.04f);
    EXPECT_NEAR(apple->position().z, start.z, 0.04f);
}

TEST_F(ReducedTest, PressesAndReleasesOverTheUiPickAndDrop) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* button = GameObject::Create("Button", canvas->transform());
    auto* rect = button->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {300, 200};
    rect->sizeDelta = {100, 100};
    button->AddComponent<engine::Image>();
    const Vector2 overUi{700, 500};

    auto* apple = Item("Apple");
    Grab(apple);
    rt->scriptedInput().MoveTo(overUi);
    Frames(30);
    Release();
    EXPECT_EQ(reduced->held(), nullptr) << "the release over the button ends the drag";
    UntilDropped();
    // The descent ends with the item's underside 0.01 above the floor: half its size plus that
    // gap.
    EXPECT_NEAR(apple->position().y, kItemSize / 2 + 0.01f, 2e-3f);

    // An item seen through the button is picked.
    apple->SetUseGravity(false);
    // Hangs the item on the ray through the button's middle, 5 units along it. Gravity is off so
    // that it is still there when the press comes.
    apple->SetPosition(cam->ScreenPointToRay(overUi).GetPoint(5));
    Frames(1);
    rt->scriptedInput().Press(overUi);
    Frames(1);
    EXPECT_EQ(reduced->held(), apple);
}

TEST_F(ReducedTest, TriggerVolumesStopTheDragAndCarryWhatIsSetDownOnThem) {
    auto* apple = Item("Apple");
    // Saved with gravity off, so that the item stays where the descent leaves it.
    apple->SetUseGravity(false);
    auto* veil = Volume("Veil", {1.1f, 1.5f, 0}, {0.2f, 3, 3});
    Grab(apple);
    DragTo({2.5f, 0.6f, 0}, 80);
    // The veil's near face is at 1.1 - 0.1 = 1.0. The item stops half its size and 0.01 short of
    // it, as the full controller does only at a solid wall.
    EXPECT_NEAR(apple->position().x, 1.0f - kItemSize / 2 - 0.01f, 2e-3f);
    engine::Destroy(veil->gameObject());

    DragTo({-1, 1.5f, 0}, 60);
    // Placed under the item while it is held. Its top is at 0.3 + 0.3 = 0.6, and the item must
    // come down on that instead of the floor.
    Volume("Stove", {apple->position().x, 0.3f, apple->position().z}, {1, 0.6f, 1});
    Frames(1);
    Release();
    UntilDropped();
    EXPECT_NEAR(apple->position().y, 0.6f + kItemSize / 2 + 0.01f, 2e-3f);
    Frames(30);
    EXPECT_NEAR(apple->position().y, 0.6f + kItemSize / 2 + 0.01f, 2e-3f);
}

TEST_F(ReducedTest, AnItemPickedInsideATriggerVolumeIsLiftedOutOfIt) {
    auto* apple = Item("Apple");
    // Reaches from the floor to y 0.6, so the item is inside when picked. A volume that also
    // stopped what starts within it would hold the item there.
    Volume("Stove", {0, 0.3f, 0}, {1, 0.6f, 1});
    Frames(1);
    Grab(apple);
    DragTo({0, 1.5f, 0}, 60);
    EXPECT_GT(apple->position().y, 1.2f);
}

TEST_F(ReducedTest, FoodAtTheMouthIsEatenForNothingAndAGlassIsSetDown) {
    store.SetInt("TotalCash", 20);
    engine::Animator* cat = Cat({5, 0, 5});
    auto* apple = Item("Apple");
    const engine::Ref<engine::Rigidbody> alive = apple;
    Grab(apple);
    DragTo({0, 1, 0}, 60);
    // The mouth is brought near only now, when the item has settled, so the distance at the
    // release is 0.5 wherever the drag ended.
    reduced->catMouth->SetPosition(apple->position() + Vector3{0.5f, 0, 0});
    Release();
    for (int i = 0; i < 30 && cat->CallsFor("Eat").empty(); ++i) Frames(1);
    ASSERT_FALSE(cat->CallsFor("Eat").empty());
    EXPECT_EQ(apple->transform()->localScale(), Vector3::zero());
    // The meal lasts 1 s, which is 50 frames; two more let it finish and the item be destroyed.
    Frames(52);
    EXPECT_FALSE(cat->CallsFor("Sit").empty());
    EXPECT_FALSE(alive);
    EXPECT_FALSE(IsDragging::IsDraggingItem);
    EXPECT_EQ(Key("TotalCash"), 20);

    // Without this the apple's "Eat" would still be in the journal and the glass's last check
    // would fail.
    cat->ClearJournal();
    auto* glass = Item("Glass", "Glass", {-1, kItemSize / 2, 0});
    GameObject::Create("Liquid", glass->transform())->AddComponent<engine::Animator>();
    Grab(glass);
    DragTo({-1, 1, 0}, 60);
    reduced->catMouth->SetPosition(glass->position() + Vector3{0.5f, 0, 0});
    const Vector3 scale = glass->transform()->localScale();
    Release();
    UntilDropped();
    EXPECT_NEAR(glass->position().y, kItemSize / 2 + 0.01f, 2e-3f);
    EXPECT_EQ(glass->transform()->localScale(), scale);
    EXPECT_TRUE(cat->CallsFor("Eat").empty());
    EXPECT_EQ(Sounds("Juice") + Sounds("Water"), 0);
}

}  // namespace

}  // namespace kitchentest
