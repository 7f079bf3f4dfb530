/*
 * Tests AudioSource by comparing what a source says of itself, such as isPlaying and time, with
 * the events it sends to the runtime's AudioOutput, read back from a recording. Source builds an
 * object with its settings in place, calls like Play and Stop send events at once, and Run moves
 * time on so that clips reach their end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

struct Audio : ::testing::Test {
    Runtime rt;
    // Initialized from rt, so it has to be declared after it.
    RecordingAudio& rec = rt.Get<AudioOutput>().recording();

    AudioSource* Source(const char* name, AudioClip clip = {}, bool playOnAwake = false) {
        GameObject* go = nullptr;
        AudioSource* s = nullptr;
        // Built, so the settings are in place before the source wakes.
        rt.Build([&] {
            go = GameObject::Create(name);
            s = go->AddComponent<AudioSource>();
            s->clip = std::move(clip);
            s->playOnAwake = playOnAwake;
        });
        // Build has run the callback by now, so the pointer is set.
        return s;
    }
    void Run(double seconds) { rt.RunFor(seconds, kFrame); }
};

TEST_F(Audio, OneShotsOverlapAndEachEndsAfterItsOwnLength) {
    AudioSource* s = Source("AudioManager");
    s->volume = 0.5f;
    AudioClip click("Click", 0.2f), door("DoorOpen", 1.0f);
    s->PlayOneShot(click, 1.0f);
    s->PlayOneShot(door, 0.8f);

    auto shots = rec.Of(AudioEventKind::OneShot);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, "Click");
    EXPECT_FLOAT_EQ(shots[0].volume, 0.5f);
    EXPECT_EQ(shots[1].clip, "DoorOpen");
    // The source's volume times the call's: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(shots[1].volume, 0.4f);
    EXPECT_EQ(shots[1].source, "AudioManager");
    EXPECT_EQ(shots[0].sourceId, shots[1].sourceId);
    EXPECT_EQ(s->playingOneShots(), 2);
    EXPECT_TRUE(s->isPlaying());

    // The 0.2 second click is over and the 1.0 second door still sounds; the next Run takes the
    // total to 1.1 and ends that too.
    Run(0.5);
    EXPECT_EQ(s->playingOneShots(), 1);
    EXPECT_TRUE(s->isPlaying());
    Run(0.6);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(rec.Count(AudioEventKind::Stop), 0) << "clips ending by themselves send nothing";
}

TEST_F(Audio, MainClipPlaysForItsLengthOrUntilStoppedWhenLooping) {
    AudioSource* s = Source("bg", AudioClip("Music", 1.0f));
    s->Play();
    Run(0.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
    Run(0.6);
    EXPECT_FALSE(s->isPlaying());

    s->loop = true;
    s->Play();
    Run(3.25);
    EXPECT_TRUE(s->isPlaying());
    // Three full rounds of the one-second clip and a quarter of the next.
    EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);

    auto plays = rec.Of(AudioEventKind::Play, "Music");
    // Going round the loop sends no further Play, and the single Stop comes from the explicit
    // call, not from the first clip running out.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_TRUE(plays[1].loop);
    EXPECT_EQ(rec.Count(AudioEventKind::Stop), 1);
}

TEST_F(Audio, PlayRestartsFromTheBeginningAndPauseHoldsThePlace) {
    AudioSource* s = Source("src", AudioClip("Clip", 1.0f));
    s->Play();
    Run(0.6);
    s->Play();
    // 1.2 seconds after the first Play, but only 0.6 after the second; without a restart the clip
    // would have ended.
    Run(0.6);
    EXPECT_TRUE(s->isPlaying()) << "the second Play started the clip again";

    s->Play();
    Run(0.3);
    s->Pause();
    // Twice the clip's length, so time that leaked through the pause would finish it. The place
    // stays at 0.3, and after UnPause the clip reaches 0.9, still playing, then 1.1, over.
    Run(2.0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.3f, 1e-3f);
    s->UnPause();
    Run(0.6);
    EXPECT_TRUE(s->isPlaying());
    Run(0.2);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, PlaybackFollowsRealTimeNotTheTimeScale) {
    AudioSource* s = Source("src", AudioClip("Clip", 1.0f));
    s->Play();
    rt.time().timeScale = 0;
    Run(1.5);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, PlayOnAwakePlaysOnEveryEnableAndDisablingStops) {
    AudioSource* s = Source("Dryer", AudioClip("Blow", 1.0f), true);
    // No frame has run yet: the Play is sent as the source wakes at the end of Build.
    EXPECT_EQ(rec.Count(AudioEventKind::Play, "Blow"), 1);
    EXPECT_TRUE(s->isPlaying());

    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(rec.Count(AudioEventKind::Stop), 1);
    s->SetEnabled(true);
    EXPECT_EQ(rec.Count(AudioEventKind::Play, "Blow"), 2);

    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->gameObject()->SetActive(true);
    EXPECT_EQ(rec.Count(AudioEventKind::Play, "Blow"), 3);

    AudioSource* quiet = Source("quiet", AudioClip("Blow", 1.0f), false);
    quiet->SetEnabled(false);
    quiet->SetEnabled(true);
    // The clip has the same name as the dryer's, so a Play from this source would raise the count
    // above 3.
    EXPECT_EQ(rec.Count(AudioEventKind::Play, "Blow"), 3);
}

TEST_F(Audio, MutedSourcesStillPlay) {
    AudioSource* s = Source("src", AudioClip("Clip", 1.0f));
    s->mute = true;
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // Muting travels as a flag on the event; the Play is still sent and the source keeps its own
    // time.
    EXPECT_TRUE(rec.events().back().mute);
}

TEST_F(Audio, BadRequestsAreLoggedAndPlayNothing) {
    AudioSource* s = Source("src");
    AudioSource* off = Source("off", AudioClip("Clip", 1.0f));
    off->SetEnabled(false);
    LogCapture log;
    s->Play();
    s->PlayOneShot({}, 1);
    // This source has a clip, so being disabled is the one reason to refuse it.
    off->Play();
    off->PlayOneShot(AudioClip("Clip", 1.0f));
    EXPECT_TRUE(rec.events().empty());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "AudioSource on src: Play without a clip",
                               "AudioSource on src: PlayOneShot was called without a clip",
                               "AudioSource on off: can't play a disabled audio source",
                               "AudioSource on off: can't play a disabled audio source",
                           }));
    EXPECT_EQ(log.lines()[1].level, LogLevel::Error);
}

TEST_F(Audio, ClipsAreSharedHandlesAndRefuseBadLengths) {
    AudioClip a("Water", 2.0f);
    AudioClip copy = a;
    EXPECT_TRUE(copy == a);
    // Equality is about the handle, not the contents: the same name and length made anew is
    // another clip.
    EXPECT_FALSE(AudioClip("Water", 2.0f) == a);
    EXPECT_FALSE(AudioClip());
    LogCapture log;
    // Negative, NaN and infinite lengths each become 0 and log one line.
    for (float bad : {-1.0f, NAN, INFINITY}) EXPECT_EQ(AudioClip("Bad", bad).length(), 0.0f);
    EXPECT_EQ(log.lines().size(), 3u);
}

class Counter final : public AudioBackend {
public:
    int events = 0;
    void Submit(const AudioEvent&) override { ++events; }
};

TEST_F(Audio, AnInstalledBackendGetsEveryEventBesideTheRecording) {
    Counter device;
    rt.Get<AudioOutput>().SetBackend(&device);
    AudioSource* s = Source("src", AudioClip("Clip", 1.0f));
    s->Play();
    s->PlayOneShot(AudioClip("Shot", 1.0f));
    s->Stop();
    EXPECT_EQ(device.events, 3);
    EXPECT_EQ(rec.events().size(), 3u);
    // The output holds a plain pointer to a local that is destroyed before the fixture's runtime,
    // so it has to be taken out before the test returns.
    rt.Get<AudioOutput>().SetBackend(nullptr);
}

}  // namespace
