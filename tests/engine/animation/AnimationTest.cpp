/*
 * Drives Animator and PlayableDirector on a real Runtime in fixed steps and checks what they
 * record. For the animator that is a journal of calls beside its current parameter values; for the
 * director it is state, time and play count, followed across activation, pausing, time scale and
 * the end of the cutscene. Cutscene builds the directors, and Cue collects what their markers
 * call. Time moves only through Run, so checks made before it see the moment of the call itself.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Seconds per frame: Run(0.5) plays 25 frames.
constexpr double kFrame = 0.02;

// gtest makes a new fixture for each test, so no objects or time carry over from one to the next.
struct Anim : ::testing::Test {
    Runtime rt;
    void Run(double seconds) { rt.RunFor(seconds, kFrame); }
};

using Kind = AnimatorCall::Kind;

TEST_F(Anim, AnimatorJournalsEveryCallInOrderWithItsTime) {
    auto* a = GameObject::Create("FridgeDoor")->AddComponent<Animator>();
    a->ClearJournal();  // the wake's Enabled entry
    a->SetBool("Open", true);
    Run(0.5);
    a->SetTrigger("Drag");
    a->SetInteger("Step", 3);
    a->SetFloat("Speed", 0.25f);
    a->ResetTrigger("Drag");
    a->SetBool("Open", false);

    const auto& j = a->journal();
    ASSERT_EQ(j.size(), 6u);
    const Kind kinds[] = {Kind::SetBool, Kind::SetTrigger, Kind::SetInteger, Kind::SetFloat, Kind::ResetTrigger,
                          Kind::SetBool};
    // The journal keeps all values as floats: true and a set trigger are 1, false and a reset
    // trigger are 0.
    const float values[] = {1, 1, 3, 0.25f, 0, 0};
    for (size_t i = 0; i < j.size(); ++i) {
        EXPECT_EQ(j[i].kind, kinds[i]) << i;
        EXPECT_EQ(j[i].value, values[i]) << i;
    }
    // Exactly 0, since no frame has run yet. The next call comes after 25 frames, whose sum is
    // compared with a small tolerance.
    EXPECT_EQ(j[0].time, 0.0);
    EXPECT_NEAR(j[1].time, 0.5, 1e-9);
    EXPECT_EQ(a->CallsFor("Open").size(), 2u);
    EXPECT_FALSE(a->GetBool("Open"));
    EXPECT_EQ(a->GetInteger("Step"), 3);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.25f);
    EXPECT_FALSE(a->GetBool("Never")) << "unknown parameters read as their default";
}

// A game that sets a bool every frame (a chick standing still) keeps a bounded journal that
// still ends with its latest calls.
TEST_F(Anim, TheJournalKeepsTheLatestCallsWithoutGrowingForEver) {
    auto* a = GameObject::Create("Chick")->AddComponent<Animator>();
    for (int i = 0; i < 10000; ++i) a->SetInteger("Step", i);
    const auto& j = a->journal();
    // The size may lie anywhere between the two bounds, so old entries need not be dropped one at
    // a time.
    EXPECT_GE(j.size(), Animator::kJournalKept);
    EXPECT_LE(j.size(), 2 * Animator::kJournalKept);
    EXPECT_EQ(j.back().value, 9999);
    // This also needs the wake's Enabled entry to be gone: its value 1 followed by Step 0 would
    // break the count.
    for (size_t i = 1; i < j.size(); ++i) EXPECT_EQ(j[i].value, j[i - 1].value + 1) << "in order, none missing";
    // The parameter's value is held apart from the journal and does not suffer when entries are
    // dropped.
    EXPECT_EQ(a->GetInteger("Step"), 9999);
}

TEST_F(Anim, TriggersStayUntilReset) {
    auto* a = GameObject::Create("Letter")->AddComponent<Animator>();
    a->SetTrigger("Wrong");
    Run(1);
    EXPECT_TRUE(a->IsTriggerSet("Wrong"));
    // A trigger can be read as a bool too, and a second of frames does not use it up.
    EXPECT_TRUE(a->GetBool("Wrong"));
    a->ResetTrigger("Wrong");
    EXPECT_FALSE(a->IsTriggerSet("Wrong"));
}

TEST_F(Anim, UsingAParameterAsAnotherTypeIsRefused) {
    auto* a = GameObject::Create("Oven")->AddComponent<Animator>();
    // The first call fixes the type of "Open"; later calls of another type change nothing and are
    // not journalled.
    a->SetBool("Open", true);
    size_t before = a->journal().size();
    LogCapture log;
    a->SetFloat("Open", 2);
    a->SetTrigger("Open");
    // Reading with the wrong type gives that type's default, although the bool is true, and is
    // logged like the writes. That is the third message expected below; the correct GetBool adds
    // none.
    EXPECT_EQ(a->GetInteger("Open"), 0);
    EXPECT_TRUE(a->GetBool("Open"));
    EXPECT_EQ(a->journal().size(), before);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Animator on Oven: parameter 'Open' is of type Bool, not Float",
                                                      "Animator on Oven: parameter 'Open' is of type Bool, not Trigger",
                                                      "Animator on Oven: parameter 'Open' is of type Bool, not Int"}));
}

TEST_F(Anim, EnablingAndDisablingAreJournalled) {
    auto* a = GameObject::Create("Juicer")->AddComponent<Animator>();
    a->SetEnabled(false);
    a->SetBool("Shake", true);
    // The animator is already disabled, so making its object inactive adds no entry. The next one
    // comes when component and object are both on again.
    a->gameObject()->SetActive(false);
    a->SetEnabled(true);  // still inactive: no enable yet
    a->gameObject()->SetActive(true);

    std::vector<std::pair<Kind, float>> got;
    for (auto& c : a->journal()) got.emplace_back(c.kind, c.value);
    EXPECT_EQ(got, (std::vector<std::pair<Kind, float>>{
                       {Kind::Enabled, 1}, {Kind::Enabled, 0}, {Kind::SetBool, 1}, {Kind::Enabled, 1}}));
    // Entry 2 is the SetBool made while disabled: recorded, but marked as not live.
    EXPECT_FALSE(a->journal()[2].live);
    EXPECT_TRUE(a->GetBool("Shake")) << "parameters set while disabled are kept";
}

// Sets up the director inside Build, with the active state last, so that it has its duration and
// wrap mode before it starts to play. The runtime's object owns the director; the pointer is for
// looking at it.
PlayableDirector* Cutscene(Runtime& rt, double duration, bool active = false,
                           DirectorWrapMode wrap = DirectorWrapMode::None) {
    PlayableDirector* d = nullptr;
    rt.Build([&] {
        auto* go = GameObject::Create("Timeline");
        d = go->AddComponent<PlayableDirector>();
        d->duration = duration;
        d->wrapMode = wrap;
        go->SetActive(active);
    });
    return d;
}

TEST_F(Anim, DirectorPlaysFromTheStartOnEachActivation) {
    PlayableDirector* d = Cutscene(rt, 10);
    EXPECT_EQ(d->playCount(), 0);
    EXPECT_TRUE(d->stopped());

    d->gameObject()->SetActive(true);
    // Playing starts in the activation itself, before any frame has run.
    EXPECT_EQ(d->state(), PlayState::Playing);
    EXPECT_EQ(d->time(), 0.0);
    Run(2);
    EXPECT_NEAR(d->time(), 2, 1e-9);

    d->gameObject()->SetActive(false);
    EXPECT_EQ(d->state(), PlayState::Paused);
    // The state is Paused both here and after Pause(); stopped() is what tells them apart.
    EXPECT_TRUE(d->stopped());
    Run(1);
    d->gameObject()->SetActive(true);
    // The 2 seconds played before are forgotten: a new activation is a new play from 0, not a
    // resume.
    EXPECT_EQ(d->time(), 0.0);
    EXPECT_EQ(d->playCount(), 2);
    Run(1);
    EXPECT_NEAR(d->time(), 1, 1e-9);
}

TEST_F(Anim, DirectorPauseHoldsTheTimeAndResumeContinues) {
    PlayableDirector* d = Cutscene(rt, 10, true);
    Run(1);
    d->Pause();
    Run(3);
    EXPECT_EQ(d->state(), PlayState::Paused);
    // Held by Pause(), so there is still something for Resume to continue.
    EXPECT_FALSE(d->stopped());
    EXPECT_NEAR(d->time(), 1, 1e-9);

    d->Resume();
    d->Resume();  // already playing: nothing
    Run(1);
    EXPECT_NEAR(d->time(), 2, 1e-9);
    d->Pause();
    d->Play();  // a paused cutscene continues
    Run(1);
    EXPECT_NEAR(d->time(), 3, 1e-9);
    // Resume, and Play after a pause, continue the same play and are not counted again.
    EXPECT_EQ(d->playCount(), 1);

    // Stop gives up the position as well, so the Resume after it has no effect.
    d->Stop();
    d->Resume();  // stopped: nothing to resume
    EXPECT_EQ(d->state(), PlayState::Paused);
    EXPECT_EQ(d->time(), 0.0);
}

TEST_F(Anim, DirectorTimeIsGameTime) {
    PlayableDirector* d = Cutscene(rt, 10, true);
    Run(1);
    rt.time().timeScale = 0;
    Run(2);
    rt.time().timeScale = 0.5f;
    Run(2);
    // 1 second at full speed, 2 at scale 0 and 2 at half speed: 1 + 0 + 1 = 2.
    EXPECT_NEAR(d->time(), 2, 1e-6);
}

struct WrapCase {
    DirectorWrapMode mode;
    PlayState state;
    double time;
};

class DirectorWrap : public Anim, public ::testing::WithParamInterface<WrapCase> {};

// Runs a 2 second cutscene for 2.5 seconds. None stops it and returns the time to 0, Hold stays at
// 2 and still counts as playing, and Loop starts over and is at 2.5 - 2 = 0.5.
TEST_P(DirectorWrap, TheEndOfTheCutsceneFollowsTheWrapMode) {
    auto [mode, state, time] = GetParam();
    PlayableDirector* d = Cutscene(rt, 2, true, mode);
    Run(2.5);
    EXPECT_EQ(d->state(), state);
    EXPECT_NEAR(d->time(), time, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Modes, DirectorWrap,
                         ::testing::Values(WrapCase{DirectorWrapMode::None, PlayState::Paused, 0},
                                           WrapCase{DirectorWrapMode::Hold, PlayState::Playing, 2},
                                           WrapCase{DirectorWrapMode::Loop, PlayState::Playing, 0.5}));

// A target for markers. Operations lists Say under its name, which is how a marker's text finds
// the method. seen belongs to the test and must be set before the first marker fires.
class Cue : public Component {
public:
    std::vector<std::string>* seen = nullptr;
    void Say(std::string what) { seen->push_back(what); }
    static void Operations(OperationTable<Cue>& ops) { ops.Add("Say", &Cue::Say); }
};

TEST_F(Anim, MarkersFireOncePerPassInTimeOrder) {
    std::vector<std::string> seen;
    // Built inactive, so that the cue and the markers are in place before the first play.
    PlayableDirector* d = Cutscene(rt, 3, false, DirectorWrapMode::Loop);
    auto* cue = d->gameObject()->AddComponent<Cue>();
    cue->seen = &seen;
    // Listed out of time order on purpose: the calls must follow the times, not the list.
    d->markers = {{2.0, cue, "Say", std::string("late")},
                  {0.0, cue, "Say", std::string("start")},
                  {1.0, cue, "Say", std::string("early")},
                  {1.5, cue, "Missing", {}}};
    d->gameObject()->SetActive(true);
    // The marker at 0 fires on activation, without waiting for a frame.
    EXPECT_EQ(seen, std::vector<std::string>{"start"});
    LogCapture log;
    // Passes 1.0, 1.5 and 2.0. The missing operation at 1.5 is logged as an error and does not
    // keep the marker at 2.0 from firing.
    Run(2.5);
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "early", "late"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "PlayableDirector marker: Cue on Timeline has no operation 'Missing'"));
    Run(1);  // loops past 3 s: the start marker again
    EXPECT_EQ(seen.back(), "start");
    // 3.5 seconds in all is 0.5 into the second pass: the start marker has fired again and the one
    // at 1.0 has not, which makes four calls.
    EXPECT_EQ(seen.size(), 4u);
}

}  // namespace
