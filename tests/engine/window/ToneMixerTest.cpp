/*
 * Submits audio events to a ToneMixer and judges it by the loudness of the samples it mixes and by
 * the number of its voices. Its time passes only as samples are mixed, so the tests run without a
 * sound device or a real clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/window/ToneMixer.h"

using namespace engine;

namespace {

constexpr int kRate = 8000;
// A whole number, 8 samples, so that lengths in milliseconds come out exact.
constexpr int kPerMs = kRate / 1000;

AudioEvent Ev(AudioEventKind kind, uint64_t source, const char* clip = "", float length = 0, bool loop = false) {
    AudioEvent e;
    e.kind = kind;
    e.sourceId = source;
    e.clip = clip;
    e.length = length;
    e.loop = loop;
    return e;
}

// Peak level over the next `ms` milliseconds.
float Peak(ToneMixer& m, int ms) {
    // Mixing moves the clips on by ms, so Peak is also how the tests let time pass; some calls
    // ignore the result for that reason.
    std::vector<float> buf(static_cast<size_t>(ms * kPerMs));
    m.Mix(buf.data(), ms * kPerMs);
    float peak = 0;
    for (float v : buf) peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST(ToneMixer, BeepsAtTheStartOfAClipThenStaysSilentUntilItsEnd) {
    ToneMixer m(kRate);
    m.Submit(Ev(AudioEventKind::Play, 1, "Click", 0.5f));
    EXPECT_GT(Peak(m, 150), 0.05f);  // the beep is the first 120 ms
    EXPECT_EQ(Peak(m, 250), 0);
    EXPECT_EQ(m.voiceCount(), 1) << "still playing: the clip is half a second";
    // 150 + 250 + 100 ms is the clip's whole half second, so the voice is gone right after this
    // stretch.
    EXPECT_EQ(Peak(m, 100), 0);
    EXPECT_EQ(m.voiceCount(), 0);

    m.Submit(Ev(AudioEventKind::OneShot, 1, "Nothing", 0));  // zero length: nothing to hear
    EXPECT_EQ(m.voiceCount(), 0);
}

TEST(ToneMixer, LoopsBeepOncePerRepeatUntilStopped) {
    ToneMixer m(kRate);
    m.Submit(Ev(AudioEventKind::Play, 1, "Hum", 0.3f, true));
    // 120 ms of beep and 180 of silence make one 300 ms repeat, so every round starts exactly on
    // the next beep.
    for (int repeat = 0; repeat < 3; ++repeat) {
        EXPECT_GT(Peak(m, 120), 0.05f) << repeat;
        EXPECT_EQ(Peak(m, 180), 0) << repeat;
    }
    m.Submit(Ev(AudioEventKind::Stop, 1));
    EXPECT_EQ(m.voiceCount(), 0);
    EXPECT_EQ(Peak(m, 100), 0);
}

TEST(ToneMixer, FollowsEachSourceItsOwnWay) {
    ToneMixer m(kRate);
    m.Submit(Ev(AudioEventKind::Play, 1, "Music", 1.0f, true));
    m.Submit(Ev(AudioEventKind::OneShot, 1, "Pop", 0.2f));
    m.Submit(Ev(AudioEventKind::OneShot, 2, "Ding", 0.2f));
    // Source 1 has two voices, its main clip and a one-shot over it; source 2 has one.
    EXPECT_EQ(m.voiceCount(), 3);
    // A new Play replaces the source's main clip only.
    m.Submit(Ev(AudioEventKind::Play, 1, "Music", 1.0f, true));
    EXPECT_EQ(m.voiceCount(), 3);
    // Stop ends everything of its source, nothing of another.
    m.Submit(Ev(AudioEventKind::Stop, 1));
    EXPECT_EQ(m.voiceCount(), 1);
    m.Submit(Ev(AudioEventKind::Stop, 2));
    EXPECT_EQ(m.voiceCount(), 0);

    // Pause holds the main clip where it is.
    m.Submit(Ev(AudioEventKind::Play, 3, "Song", 0.4f));
    // 50 ms before the pause and 50 after it stay inside the 120 ms beep. With 299 more, 399 of
    // the 400 ms are used; the second spent paused does not count.
    Peak(m, 50);
    m.Submit(Ev(AudioEventKind::Pause, 3));
    EXPECT_EQ(Peak(m, 1000), 0);
    EXPECT_EQ(m.voiceCount(), 1) << "the paused clip waits";
    m.Submit(Ev(AudioEventKind::UnPause, 3));
    EXPECT_GT(Peak(m, 50), 0.01f) << "picks up inside its beep";
    Peak(m, 299);
    EXPECT_EQ(m.voiceCount(), 1) << "one millisecond of its 400 left";
    Peak(m, 1);
    EXPECT_EQ(m.voiceCount(), 0);

    AudioEvent muted = Ev(AudioEventKind::Play, 4, "Quiet", 0.2f);
    muted.mute = true;
    m.Submit(muted);
    EXPECT_EQ(Peak(m, 100), 0);
    EXPECT_EQ(m.voiceCount(), 1) << "muted clips still run their length";
}

TEST(ToneMixer, GivesEachClipNameItsOwnSteadyPitch) {
    EXPECT_EQ(ToneMixer::PitchFor("Click"), ToneMixer::PitchFor("Click"));
    // Counts changes from one name to the next, the first always being one. Asking for three of
    // five leaves room for names that happen to share a pitch.
    int distinct = 0;
    float previous = 0;
    for (const char* name : {"Click", "FridgeOpen", "Eat", "Coin", "Splash"}) {
        float p = ToneMixer::PitchFor(name);
        EXPECT_GE(p, 220.0f);
        // The small factor allows for float rounding at the upper end.
        EXPECT_LE(p, 880.0f * 1.0001f);
        distinct += p != previous;
        previous = p;
    }
    EXPECT_GE(distinct, 3);
}

}  // namespace
