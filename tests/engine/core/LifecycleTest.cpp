/*
 * Tests the order in which the runtime calls component methods when objects are loaded, enabled,
 * spawned, deactivated and destroyed. Recorder components write each call under their label into a
 * shared Journal, and the tests compare its lines with the exact expected sequence. The journal is
 * cleared between steps so that each comparison covers one step only.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "tests/support/Recorder.h"

using namespace engine;
using testsupport::Journal;
using testsupport::Recorder;

namespace {

constexpr double kFrame = 0.02;  // one fixed step per frame

// In a scene callback waking waits until the callback is done, so journal, label and enabled state
// are set before the first Awake. Tests that use this outside such a callback clear the journal
// before they compare.
Recorder* AddRecorder(GameObject* go, Journal& j, std::string label, bool enabled = true) {
    auto* r = go->AddComponent<Recorder>();
    r->journal = &j;
    r->label = std::move(label);
    r->SetEnabled(enabled);
    return r;
}

struct Lifecycle : ::testing::Test {
    Journal j;  // outlives the runtime: teardown still writes OnDisable/OnDestroy
    Runtime rt;
};

TEST_F(Lifecycle, SceneLoadRunsEveryAwakeAndOnEnableBeforeAnyStart) {
    rt.RegisterScene("S", [&] {
        auto* a = GameObject::Create("a");
        AddRecorder(a, j, "a");
        auto* b = GameObject::Create("b");
        AddRecorder(b, j, "b");
    });
    rt.LoadSceneNow("S");
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    j.Clear();
    rt.Frame(kFrame);
    // Each phase goes through all components before the next one begins, in the order they were
    // created.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                                 "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectsAndDisabledComponentsWakeLater) {
    GameObject* inactive = nullptr;
    Recorder* disabled = nullptr;
    rt.RegisterScene("S", [&] {
        inactive = GameObject::Create("inactive");
        AddRecorder(inactive, j, "i");
        inactive->SetActive(false);
        auto* d = GameObject::Create("d");
        disabled = AddRecorder(d, j, "d", false);
    });
    rt.LoadSceneNow("S");
    // A disabled component on an active object still gets Awake, but an inactive object gets
    // nothing at all.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"d.Awake"}));
    rt.Frame(kFrame);
    // A whole frame adds nothing: neither Start nor the updates reach a component that is not
    // enabled.
    EXPECT_EQ(j.lines.size(), 1u);
    j.Clear();
    inactive->SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"i.Awake", "i.OnEnable"}));
    j.Clear();
    disabled->SetEnabled(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"d.OnEnable"}));
    j.Clear();
    rt.Frame(kFrame);
    // Pending Starts, in the order the components became enabled, before the first FixedUpdate.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"i.Start", "d.Start", "i.FixedUpdate", "d.FixedUpdate", "i.Update",
                                                 "d.Update", "i.LateUpdate", "d.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameWithChildren) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    AddRecorder(parent, j, "p");
    AddRecorder(child, j, "c");
    // Refs turn false once their object is destroyed, which the raw pointers could not show.
    Ref<GameObject> pref(parent), cref(child);
    // Gets the Starts out of the way, so the next frame holds only updates and teardown.
    rt.Frame(kFrame);
    j.Clear();
    Destroy(parent);
    EXPECT_TRUE(pref);  // still works until the end of the frame
    rt.Frame(kFrame);
    EXPECT_FALSE(pref);
    EXPECT_FALSE(cref);
    // The doomed objects get one more full frame. Then both are disabled before either is
    // destroyed, parent first each time.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p.FixedUpdate", "c.FixedUpdate", "p.Update", "c.Update",
                                                 "p.LateUpdate", "c.LateUpdate", "p.OnDisable", "c.OnDisable",
                                                 "p.OnDestroy", "c.OnDestroy"}));
}

// Instantiates a recorder from its Update, once.
struct Spawner : Component {
    Journal* journal = nullptr;
    bool done = false;
    void Update() override {
        // Update runs again in the test's second frame, which must not spawn another object.
        if (done) return;
        done = true;
        journal->Add("spawn");
        // The callback fills in the new object before it wakes, so its Awake already has the
        // journal and label.
        Instantiate(Prefab{"spawned", [this](GameObject& root) {
                               auto* r = root.AddComponent<Recorder>();
                               r->journal = journal;
                               r->label = "s";
                           }});
        // Written after Instantiate returns, so lines between the two markers prove that the new
        // object woke inside the call.
        journal->Add("spawned");
    }
};

TEST_F(Lifecycle, ObjectsInstantiatedDuringAFrameWakeAtOnceAndStartInTheNext) {
    // Setting the journal after AddComponent is early enough, because Update first reads it in the
    // frame below.
    GameObject::Create("spawner")->AddComponent<Spawner>()->journal = &j;
    rt.Frame(kFrame);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"spawn", "s.Awake", "s.OnEnable", "spawned"}));
    j.Clear();
    rt.Frame(kFrame);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"s.Start", "s.FixedUpdate", "s.Update", "s.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivationCallsOnDisableBelowAndReactivationOnEnableWithoutAwake) {
    auto* parent = GameObject::Create("p");
    AddRecorder(parent, j, "p");
    auto* child = GameObject::Create("c", parent->transform());
    AddRecorder(child, j, "c");
    auto* off = GameObject::Create("off", parent->transform());
    AddRecorder(off, j, "off");
    // Switched off by itself, so toggling the parent must leave it alone: it shows up in neither
    // list below.
    off->SetActive(false);
    j.Clear();
    parent->SetActive(false);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    j.Clear();
    parent->SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

}  // namespace
