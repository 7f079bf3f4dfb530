/*
 * Tests the two steps that turn audio events into sound: ClipMixer, which sums the samples of its
 * playing voices, and SoundBank, which makes samples for a clip name and length. The mixer tests
 * submit events with hand-made samples and read the mixed output, where each Mix call goes on from
 * where the last one stopped. No device or runtime is involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/ClipMixer.h"
#include "engine/audio/SoundBank.h"

using namespace engine;

namespace {

// A thousand samples a second keeps the sizes easy to check: 0.1 seconds is 100 samples.
constexpr int kRate = 1000;

AudioEvent Ev(AudioEventKind kind, uint64_t source, bool loop = false, bool music = false) {
    AudioEvent e;
    e.kind = kind;
    e.sourceId = source;
    e.loop = loop;
    e.music = music;
    return e;
}

// A clip whose every sample is `value`, `n` long.
ClipMixer::Samples Flat(float value, size_t n) { return std::make_shared<std::vector<float>>(n, value); }

std::vector<float> Mix(ClipMixer& m, int n) {
    std::vector<float> out(static_cast<size_t>(n));
    m.Mix(out.data(), n);
    return out;
}

TEST(ClipMixer, OneShotsOverlapAPlayReplacesTheSourcesClipAndLoopsStartOver) {
    ClipMixer m;
    m.Submit(Ev(AudioEventKind::OneShot, 1), Flat(0.25f, 10));
    m.Submit(Ev(AudioEventKind::OneShot, 1), Flat(0.25f, 5));
    auto out = Mix(m, 10);
    EXPECT_FLOAT_EQ(out[0], 0.5f) << "two one-shots of one source in the same frame both sound";
    // The five-sample shot has ended by now, leaving only the longer one.
    EXPECT_FLOAT_EQ(out[7], 0.25f);
    EXPECT_EQ(m.voiceCount(), 0);

    m.Submit(Ev(AudioEventKind::Play, 2, true), Flat(0.1f, 4));
    m.Submit(Ev(AudioEventKind::Play, 2, true), Flat(0.2f, 4));  // replaces, does not add
    // Twelve samples take the four-sample loop round three times.
    out = Mix(m, 12);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[11], 0.2f) << "the loop goes round";
    EXPECT_EQ(m.voiceCount(), 1);
    // Pause, UnPause and Stop act on the voice the source already has, found by its id, so they
    // carry no samples.
    m.Submit(Ev(AudioEventKind::Pause, 2), nullptr);
    EXPECT_FLOAT_EQ(Mix(m, 3)[0], 0);
    m.Submit(Ev(AudioEventKind::UnPause, 2), nullptr);
    EXPECT_FLOAT_EQ(Mix(m, 3)[0], 0.2f);
    m.Submit(Ev(AudioEventKind::Stop, 2), nullptr);
    EXPECT_EQ(m.voiceCount(), 0);
    m.Submit(Ev(AudioEventKind::Play, 3, true), Flat(0.2f, 0));
    EXPECT_EQ(m.voiceCount(), 0) << "an empty loop would never end";
}

TEST(ClipMixer, SwitchedOffTheMusicOrTheSoundsPlayOnUnheard) {
    ClipMixer m;
    std::vector<float> ramp(100);
    // Each sample tells its own position, so the output shows how far the clip has got.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 1000;
    m.Submit(Ev(AudioEventKind::Play, 1, false, true), std::make_shared<std::vector<float>>(ramp));
    m.Submit(Ev(AudioEventKind::OneShot, 2), Flat(0.5f, 100));
    m.SetSwitches(false, true);
    EXPECT_FLOAT_EQ(Mix(m, 10)[5], 0.5f) << "the sound alone";
    m.SetSwitches(true, false);
    auto out = Mix(m, 10);
    // Ten samples passed while the music was off, so it comes back at sample 10, which is 10 /
    // 1000.
    EXPECT_FLOAT_EQ(out[0], 0.010f) << "the music kept its place while silent";
    m.SetSwitches(false, false);
    EXPECT_FLOAT_EQ(Mix(m, 10)[0], 0);
    EXPECT_EQ(m.voiceCount(), 2);
    // 10 + 10 + 10 + 70 makes the full 100 samples of both clips.
    Mix(m, 70);
    EXPECT_EQ(m.voiceCount(), 0) << "silent clips end on time";
}

TEST(SoundBank, ClipsLastTheirLengthPeakAtTheirLevelAndAreMadeOnce) {
    SoundBank bank;
    bank.Add(
        "Click.wav", [](Synth& s) { s.Tone({.start = 0, .length = 0.05f, .hz = 90, .hzEnd = 90, .level = 1}); }, 0.4f);
    // A family covers names that contain its word, whatever the case: WATER here answers for
    // tap_water.wav and pool_water.wav.
    bank.AddFamily(
        "WATER", [](Synth& s) { s.Noise({.start = 0, .length = s.seconds(), .level = 1, .brightness = 0.3f}); }, 0.3f);
    auto click = bank.Samples("Click.wav", 0.1f, kRate);
    ASSERT_EQ(click->size(), 100u);
    auto peak = [](const std::vector<float>& v) {
        float p = 0;
        for (float x : v) p = std::fmax(p, std::fabs(x));
        return p;
    };
    EXPECT_NEAR(peak(*click), 0.4f, 1e-4);
    // Compares pointers: the second request returns the very same samples.
    EXPECT_EQ(bank.Samples("Click.wav", 0.1f, kRate), click) << "kept";

    EXPECT_TRUE(bank.Knows("tap_water.wav"));
    EXPECT_FALSE(bank.Knows("Bell.wav"));
    auto a = bank.Samples("pool_water.wav", 0.5f, kRate);
    SoundBank again;
    again.AddFamily(
        "water", [](Synth& s) { s.Noise({.start = 0, .length = s.seconds(), .level = 1, .brightness = 0.3f}); }, 0.3f);
    // Compares contents across two separate banks, so the noise must not depend on anything that
    // differs from run to run.
    EXPECT_EQ(*again.Samples("pool_water.wav", 0.5f, kRate), *a) << "the same every launch";
    auto unknown = bank.Samples("Bell.wav", 0.5f, kRate);
    EXPECT_NEAR(peak(*unknown), 0.3f, 1e-4) << "a soft note, not silence";
    EXPECT_TRUE(bank.Samples("Click.wav", 0, kRate)->empty());
}

}  // namespace
