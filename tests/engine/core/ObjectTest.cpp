/*
 * Exercises game objects the way a script uses them: tags, layers, parenting, rotation,
 * destruction, prefab copies and lookups. Each test gets its own runtime from the fixture, builds
 * objects through the static calls and reads the outcome back. Poses, parents and active states
 * can be read straight after the call that sets them, while destruction shows once the runtime has
 * run a frame. The expected poses rest on a yaw of 90 degrees taking +z to +x and +x to -z.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "tests/support/Recorder.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {

using testsupport::ExpectNear;

// The number lets a test recognise a particular copy, as with the 7 that the prefab's builder
// writes.
struct Marker : Component {
    int value = 0;
};

struct Objects : ::testing::Test {
    testsupport::Journal j;  // outlives the runtime, whose teardown still writes to it
    Runtime rt;
};

TEST_F(Objects, TagLayerAndActiveState) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    EXPECT_EQ(child->tag(), "Untagged");
    child->SetTag("Food");
    EXPECT_TRUE(child->CompareTag("Food"));
    EXPECT_FALSE(child->CompareTag("food"));  // exact, case-sensitive

    // A layer is an index and a mask holds one bit per index, so Default (0) and Draggable (8)
    // give 1 | 256 = 257. An unknown name gives -1, which cannot be used as a shift.
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    LayerMask::SetLayerName(8, "Draggable");
    child->SetLayer(LayerMask::NameToLayer("Draggable"));
    EXPECT_EQ(child->layer(), 8);
    EXPECT_EQ(LayerMask::LayerToName(8), "Draggable");
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
    EXPECT_EQ(LayerMask::LayerToName(20), "");  // unnamed
    EXPECT_EQ(LayerMask::LayerToName(32), "");  // out of range
    EXPECT_EQ(LayerMask::GetMask("Default", "Draggable").value, (1u << 0) | (1u << 8));
    EXPECT_TRUE(LayerMask::All().Contains(31));
    EXPECT_FALSE(LayerMask::None().Contains(0));

    // Switching the parent off leaves the child's own flag alone and changes just the combined
    // state, so the child comes back with its parent without being touched itself.
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(Objects, SetParentKeepsTheWorldPose) {
    auto* a = GameObject::Create("a");
    a->transform()->SetPosition({1, 2, 3});
    a->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    a->transform()->SetLocalScale({2, 2, 2});
    auto* b = GameObject::Create("b");
    b->transform()->SetPosition({5, 0, 0});
    // The local pose is recomputed against a. The world offset (4, -2, -3), turned back by the yaw
    // and halved for the scale, is the local position (1.5, -1, 2), and the local scale becomes
    // 0.5 so that the world scale stays 1.
    b->transform()->SetParent(a->transform());
    ExpectNear(b->transform()->position(), {5, 0, 0});
    ExpectNear(b->transform()->lossyScale(), {1, 1, 1});
    EXPECT_EQ(a->transform()->childCount(), 1);
    EXPECT_EQ(a->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetChild(1), nullptr);

    // Moving the parent carries the child; local pose is relative to the parent.
    a->transform()->SetPosition({1, 2, 4});
    ExpectNear(b->transform()->position(), {5, 0, 1});
    b->transform()->SetLocalPosition({0, 0, 1});  // parent's +z is world +x, scaled by 2
    ExpectNear(b->transform()->position(), {3, 2, 4});

    b->transform()->SetParent(nullptr);  // detach keeps the world pose
    ExpectNear(b->transform()->position(), {3, 2, 4});
    EXPECT_EQ(a->transform()->childCount(), 0);

    LogCapture log;
    // With a now under b, the second call would put b below its own child. It must change nothing,
    // so b stays a root, and it must log exactly one line.
    a->transform()->SetParent(b->transform());
    b->transform()->SetParent(a->transform());  // would make a cycle
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(Objects, RotationsFollowTheEngineConventions) {
    auto* go = GameObject::Create("t");
    Transform* t = go->transform();
    t->SetRotation(Quaternion::Euler(0, 45, 0));
    ExpectNear(t->rotation() * Vector3{1, 0, 0}, {0.70710678f, 0, -0.70710678f});
    ExpectNear(t->forward(), {0.70710678f, 0, 0.70710678f});

    t->SetRotation(Quaternion::identity());
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    t->SetPosition({1, 0, 0});
    // Turns both the position and the facing about the origin: (1, 0, 0) goes to (0, 0, -1) and
    // forward goes from +x to -z. The own-axis move of 2 below therefore lowers z from -1 to -3,
    // and the world move raises it back to -1.
    t->RotateAround({0, 0, 0}, Vector3::up(), 90);
    ExpectNear(t->position(), {0, 0, -1});
    ExpectNear(t->forward(), {0, 0, -1});

    // Translate goes along the object's own axes unless told the world's.
    t->Translate({0, 0, 2});
    ExpectNear(t->position(), {0, 0, -3});
    t->Translate({0, 0, 2}, Space::World);
    ExpectNear(t->position(), {0, 0, -1});
}

TEST_F(Objects, RefTestsFalseOnceTheTargetIsDestroyed) {
    auto* go = GameObject::Create("x");
    auto* m = go->AddComponent<Marker>();
    Ref<GameObject> r(go);
    Ref<Marker> rm(m);
    // Converting to a base type must keep following the same target, so base has to turn false
    // together with rm.
    Ref<Component> base = rm;
    EXPECT_TRUE(r && rm && base);
    Destroy(m);
    rt.Frame(0.02);
    EXPECT_TRUE(r);
    EXPECT_FALSE(rm);
    EXPECT_FALSE(base);
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);
    // The delay counts in game time. After 0.48 s in steps of 0.02 the object is still there, and
    // the next frame reaches 0.50 and removes it.
    Destroy(go, 0.5f);
    rt.RunFor(0.48, 0.02);
    EXPECT_TRUE(r);
    rt.Frame(0.02);
    EXPECT_FALSE(r);
    EXPECT_TRUE(rm == nullptr);
}

TEST_F(Objects, PrefabInstancesWakeInsideInstantiate) {
    Prefab prefab{"Item", [&](GameObject& root) {
                      auto* r = root.AddComponent<testsupport::Recorder>();
                      // These fields are set after AddComponent has returned, yet the journal must
                      // hold "item.Awake". Awake therefore has to wait until the builder is done,
                      // while still running before Instantiate returns, as no frame is run here.
                      r->journal = &j;
                      r->label = "item";
                      GameObject::Create("child", root.transform())->AddComponent<Marker>()->value = 7;
                  }};
    auto* holder = GameObject::Create("holder");
    holder->transform()->SetPosition({10, 0, 0});
    GameObject* a = Instantiate(prefab, {1, 2, 3}, Quaternion::Euler(0, 90, 0), holder->transform());
    EXPECT_EQ(j.lines, (std::vector<std::string>{"item.Awake", "item.OnEnable"}));
    // The given position is a world position: under a holder at x = 10 the copy still stands at x
    // = 1, not 11.
    ExpectNear(a->transform()->position(), {1, 2, 3});
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    GameObject* b = Instantiate(prefab);
    EXPECT_NE(a, b);  // a fresh copy each time
    EXPECT_EQ(b->transform()->GetChild(0)->gameObject()->GetComponent<Marker>()->value, 7);
    EXPECT_EQ(a->GetComponentInChildren<Marker>()->value, 7);
}

TEST_F(Objects, FindByTagNameAndClass) {
    auto* a = GameObject::Create("a");
    a->AddComponent<Marker>()->value = 1;
    auto* b = GameObject::Create("b");
    b->SetTag("Player");
    b->AddComponent<Marker>()->value = 2;
    auto* hidden = GameObject::Create("hidden");
    hidden->SetTag("Player");
    hidden->AddComponent<Marker>();
    // Switched off last, so that the lookups below have something to skip: searches by tag, name
    // and type pass over it, and the type search counts it when given true.
    hidden->SetActive(false);

    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(GameObject::Find("hidden"), nullptr);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 3u);
    // Looking up an attached component by class name is checked before the registration below,
    // which is there for creating one by name.
    EXPECT_EQ(a->FindComponentByClass("Marker"), a->GetComponent<Marker>());
    RegisterComponent<Marker>();
    EXPECT_NE(a->AddComponent("Marker"), nullptr);
    EXPECT_EQ(a->AddComponent("NoSuchClass"), nullptr);
    // The Marker added by type and the one added by name make two; the unknown class added
    // nothing.
    EXPECT_EQ(a->GetComponents<Marker>().size(), 2u);
}

}  // namespace
