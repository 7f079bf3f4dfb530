/*
 * Runs the privacy screen and the sound components in a simulated runtime and judges them by
 * recorded links, recorded audio events, the log and the time at which things change. PrivacyTest
 * follows the move from the privacy scene to the splash scene. SoundTest builds a sound player or
 * a playlist and reads back what it played. Playlist times are relative to t0, which has to be
 * taken right after the frame that starts the component.
 */
#include "engine/audio/AudioOutput.h"
#include "engine/platform/Application.h"
#include "game/AudioManager.h"
#include "game/MusicPlaylist.h"
#include "game/PrivacyPolicy.h"
#include "tests/support/PetScene.h"

using namespace flowtest;
using engine::AudioClip;
using engine::AudioEventKind;
using pet::AudioManager;
using pet::MusicPlaylist;

namespace {

struct PrivacyTest : FlowTest {
    engine::GameObject* policyPanel = nullptr;
    engine::GameObject* waitPanel = nullptr;
    pet::PrivacyPolicy* policy = nullptr;

    PrivacyTest() { RegisterScenes(); }
    // Kept out of the constructor because ASSERT_TRUE returns from the function, which a
    // constructor does not allow. Both panels are created inactive, so one seen active was
    // switched on by the component.
    void RegisterScenes() {
        rt->RegisterScene("Privacy", [this] {
            policyPanel = Inactive("PrivacyPanel");
            waitPanel = Inactive("WaitPanel");
            policy = engine::GameObject::Create("PrivacyPolicy")->AddComponent<pet::PrivacyPolicy>();
            policy->panel = {policyPanel, waitPanel};
        });
        // Registered second, which gives it build index 1, the value awaited after Accept.
        rt->RegisterScene("Splash", [] {});
        ASSERT_TRUE(rt->LoadSceneNow("Privacy"));
        rt->Frame(kFrame);
    }
    const std::vector<std::string>& Opened() { return engine::Application::recordingUrlOpener().opened(); }
};

TEST_F(PrivacyTest, TheLinkOpensThePageAndOnlyAcceptingMovesOn) {
    EXPECT_TRUE(policyPanel->activeSelf());
    policy->Open_Link("https://pawhouse.example/privacy");
    // Requests are not merged: two calls leave two entries.
    policy->Open_Link("https://pawhouse.example/privacy");
    EXPECT_EQ(Opened(), std::vector<std::string>(2, "https://pawhouse.example/privacy"));
    policy->Open_Link("not an address");
    EXPECT_EQ(Opened().size(), 2u);
    EXPECT_FALSE(log.lines().empty());
    // Ten idle seconds must change nothing, so the later scene change comes from Accept and not
    // from a timer started with the screen.
    Run(10);
    EXPECT_EQ(rt->activeScene().name, "Privacy");
    EXPECT_TRUE(policyPanel->activeSelf());
    EXPECT_FALSE(waitPanel->activeSelf());

    policy->Accept();
    EXPECT_FALSE(policyPanel->activeSelf());
    EXPECT_TRUE(waitPanel->activeSelf());
    auto scene = Watch(2.5, [this] { return rt->activeScene().buildIndex; });
    ExpectTimeline(scene, {{2, 1}});

    // Accepted in the last launch, shown again in this one.
    Launch();
    RegisterScenes();
    EXPECT_TRUE(policyPanel->activeSelf());
}

TEST(GameManagerPrivacy, PPOpensTheConfiguredPage) {
    engine::Runtime rt;
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<pet::GameManager>();
    gm->PrivacyPolicyURL = "https://pawhouse.example/privacy";
    gm->PP();
    EXPECT_EQ(engine::Application::recordingUrlOpener().opened(),
              std::vector<std::string>{"https://pawhouse.example/privacy"});
}

struct SoundTest : FlowTest {
    const AudioClip click{"click", 0.3f};
    const AudioClip click2{"click2", 0.4f};
    const AudioClip door{"door", 1.0f};

    engine::RecordingAudio& Audio() { return rt->Get<engine::AudioOutput>().recording(); }

    void RegisterPlayerScene() {
        rt->RegisterScene("S", [this] {
            auto* am = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
            // "Click" appears twice with different clips and volumes, so the recorded event tells
            // which entry was used.
            am->sounds = {{"Click", click, 0.5f}, {"DoorOpen", door, 0.8f}, {"Click", click2, 0.25f}};
        });
    }
    MusicPlaylist* NewPlaylist(std::vector<AudioClip> tracks, float silence) {
        MusicPlaylist* p = nullptr;
        // The fields are filled in the same Build call that adds the component, and the frame
        // after it lets the playlist start with them.
        rt->Build([&] {
            p = engine::GameObject::Create("Cloud")->AddComponent<MusicPlaylist>();
            p->musicTracks = std::move(tracks);
            p->playDuration = silence;
        });
        rt->Frame(kFrame);
        return p;
    }
    // Turns clip names into numbers that a timeline can hold: click is 0, door is 1, and anything
    // else is 2.
    std::vector<Change<int>> Plays(const std::string& source) {
        std::vector<Change<int>> out;
        for (auto& e : Audio().Of(AudioEventKind::Play))
            if (e.source == source) out.push_back({e.time, e.clip == "click" ? 0 : e.clip == "door" ? 1 : 2});
        return out;
    }
};

TEST_F(SoundTest, TheFirstSoundPlayerStaysAndPlaysNamedSoundsOverlapping) {
    RegisterPlayerScene();
    ASSERT_TRUE(rt->LoadSceneNow("S"));
    // A Ref turns false once its object is destroyed, so it shows whether the first player
    // outlived the reload.
    engine::Ref<AudioManager> first = AudioManager::Instance.get();
    ASSERT_TRUE(first);
    ASSERT_TRUE(rt->LoadSceneNow("S"));  // the copy in the reloaded scene removes itself
    rt->Frame(kFrame);
    EXPECT_TRUE(first);
    EXPECT_EQ(AudioManager::Instance.get().get(), first.get());
    EXPECT_EQ(engine::FindObjectsOfType<AudioManager>().size(), 1u);

    Audio().Clear();
    first->Play("Click");
    first->Play("DoorOpen");
    auto shots = Audio().Of(AudioEventKind::OneShot);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, "click2") << "the later entry of a name wins";
    EXPECT_FLOAT_EQ(shots[0].volume, 0.25f);
    EXPECT_EQ(shots[1].clip, "door");
    EXPECT_FLOAT_EQ(shots[1].volume, 0.8f);
    EXPECT_EQ(first->audioSource->playingOneShots(), 2);

    // Names are matched by case: "click" does not find "Click", logs a warning and adds no third
    // one-shot.
    first->Play("click");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sound click not found!"));
    EXPECT_EQ(Audio().Of(AudioEventKind::OneShot).size(), 2u);
}

TEST_F(SoundTest, APlaylistCyclesItsClipsWithSilenceBetweenForever) {
    MusicPlaylist* p = NewPlaylist({click, door}, 2);
    const double t0 = Now();
    EXPECT_FALSE(p->audioSource->loop);
    // Twenty seconds hold eight plays: the last starts at 18.2 s, and the next would come at 18.2
    // + 1 + 2 = 21.2 s.
    Run(20);
    auto plays = Plays("Cloud");
    // click 0.3 s + 2 s, door 1 s + 2 s: a cycle of 5.3 s.
    const std::vector<Change<int>> expected = {{0, 0}, {2.3, 1}, {5.3, 0}, {7.6, 1}, {10.6, 0}, {12.9, 1}, {15.9, 0},
                                               {18.2, 1}};
    ASSERT_EQ(plays.size(), expected.size());
    for (size_t i = 0; i < plays.size(); ++i) {
        EXPECT_EQ(plays[i].value, expected[i].value) << i;
        EXPECT_NEAR(plays[i].at - t0, expected[i].at, kFrame) << i;
    }
    EXPECT_EQ(p->currentTrackIndex, 1);
}

TEST_F(SoundTest, ReenablingAPlaylistStartsNoSecondCycleAndDisablingStopsNothing) {
    MusicPlaylist* p = NewPlaylist({door}, 10);
    const double t0 = Now();
    p->SetEnabled(false);
    Run(0.5);
    EXPECT_TRUE(p->audioSource->isPlaying());
    p->SetEnabled(true);
    Run(30);
    // A 1 s clip and 10 s of silence repeat every 11 s, so the 30.5 s hold plays at 0, 11 and 22.
    // A second cycle begun on re-enabling would add a play near 0.5 s and break the count.
    auto plays = Plays("Cloud");
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_NEAR(plays[1].at - t0, 11, kFrame);
    EXPECT_NEAR(plays[2].at - t0, 22, kFrame);
    EXPECT_EQ(engine::FindObjectsOfType<engine::AudioSource>().size(), 1u);
}

TEST_F(SoundTest, AnEmptyPlaylistOnlyAddsItsSource) {
    MusicPlaylist* p = NewPlaylist({}, 1);
    Run(5);
    EXPECT_TRUE(p->audioSource);
    // With no track to pick, the playlist must stay silent without failing.
    EXPECT_TRUE(Audio().events().empty());
}

}  // namespace
