/*
 * Covers when a scene change takes effect, what survives it and which requests are refused. A
 * fixture registers two small scenes whose objects count their Awake calls in a static, so the
 * count shows how often objects were really built. A load asked for through SceneManager stays
 * pending until the frame ends, so the tests ask, run a frame and then look. The last test checks
 * that the static starts over with each runtime.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/LaunchStatic.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

struct Counter : Component {
    // Shared by the tests in this process. LaunchStatic puts it back to its initial 0 when a new
    // Runtime is made, so counts do not leak from one test to the next.
    static inline LaunchStatic<int> loads{0};
    void Awake() override { ++loads; }
};

struct Scenes : ::testing::Test {
    Runtime rt;
    void SetUp() override {
        // Registration order gives the build indices: First is 0 and Second is 1.
        rt.RegisterScene("First", [] {
            auto* keeper = GameObject::Create("Keeper");
            keeper->AddComponent<Counter>();
            SceneManager::DontDestroyOnLoad(keeper);
        });
        rt.RegisterScene("Second", [] { GameObject::Create("Thing")->AddComponent<Counter>(); });
    }
};

TEST_F(Scenes, LoadsTakeEffectAtTheEndOfTheFrameAndSurvivorsStay) {
    rt.LoadSceneNow(0);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");  // not yet
    rt.Frame(0.02);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    Ref<GameObject> thing = GameObject::Find("Thing");
    // Without this stop, a Thing that was never found would make the EXPECT_FALSE after the reload
    // pass for the wrong reason.
    ASSERT_TRUE(thing);

    // Reload of the active scene by its build index: a fresh copy of its objects.
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
    rt.Frame(0.02);
    EXPECT_FALSE(thing);
    EXPECT_NE(GameObject::Find("Thing"), nullptr);
    // One Awake for Keeper, one for the first Thing and one for the reloaded Thing. Keeper is not
    // woken again when scenes change, and together with the new Thing it makes the two roots.
    EXPECT_EQ(Counter::loads, 3);
    EXPECT_EQ(rt.Roots().size(), 2u);
}

TEST_F(Scenes, UnknownScenesAreRefusedWithAnError) {
    rt.LoadSceneNow(0);
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    // Two scenes are registered, so index 7 is out of range. Each refused request logs its own
    // line, in the order of the calls.
    SceneManager::LoadScene(7);
    rt.Frame(0.02);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "First");
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("Nowhere"), std::string::npos);
}

// What would pull the objects out from under a running pass waits for the frame's end, or is
// refused, and says so.
struct Meddler : Component {
    bool loadScene = false, nestFrame = false;
    void Update() override {
        if (loadScene) Runtime::current().LoadSceneNow("Second");
        if (nestFrame) Runtime::current().Frame(0.02);
        // Cleared so that each request is made once; Keeper survives the load, and the component
        // would otherwise repeat it in the next frame.
        loadScene = nestFrame = false;
    }
};

TEST_F(Scenes, LoadingASceneOrRunningAFrameFromInsideAFrameIsDeferredOrRefused) {
    LogCapture log;
    rt.LoadSceneNow(0);
    // Meddler sits on Keeper because that object outlives the change to Second, and the same
    // component is needed for the nested frame afterwards.
    auto* keeper = GameObject::Find("Keeper");
    auto* meddler = keeper->AddComponent<Meddler>();
    meddler->loadScene = true;
    rt.Frame(0.02);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Second");
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Scene 'Second' is loaded at the end of the frame: a scene cannot be replaced while "
                             "the frame runs"));
    const int frames = Time::frameCount();
    meddler->nestFrame = true;
    rt.Frame(0.02);
    // The ignored inner call must not advance the count, so one outer frame adds exactly 1.
    EXPECT_EQ(Time::frameCount(), frames + 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Runtime::Frame called from inside a frame: ignored"));
}

TEST(Launch, ANewRuntimeResetsTheLaunchStatics) {
    {
        Runtime rt;
        Counter::loads = 5;
    }
    // The first runtime is gone by now and has left 5 behind; constructing this one is what brings
    // the value back to 0.
    Runtime rt;
    EXPECT_EQ(Counter::loads, 0);
}

}  // namespace
