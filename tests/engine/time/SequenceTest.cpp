/*
 * Drives sequences (coroutines that pause at co_await), delayed calls and messages through a
 * Runtime, frame by frame. A test starts work on a component, advances with Frame or RunFor, and
 * compares what was noted with the expected order, times or counts. Most of the coroutines are
 * lambdas with captures, which they read through the lambda object, so each lambda is kept in a
 * local for as long as its sequence may run. Several tests end by checking that the scheduler's
 * runningCount is 0, so that no sequence is left behind.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

constexpr double kDt = 0.02;

// Runs the sequence it is given and records the game time of each step.
struct Host : Component {
    std::vector<std::string> steps;
    void Note(std::string s) { steps.push_back(std::move(s)); }
};

struct Sequences : ::testing::Test {
    Runtime rt;
    Host* host = nullptr;
    void SetUp() override { host = GameObject::Create("host")->AddComponent<Host>(); }
    // Game time in hundredths of a second, so one frame of kDt adds 2. Rounding keeps a sum that
    // falls just short, such as 0.0999, from reading as 9.
    std::string At() { return std::to_string(static_cast<int>(std::lround(rt.time().time * 100))); }
};

TEST_F(Sequences, WaitsOfEachKindResumeWhenDue) {
    bool flag = false;
    auto seq = [&]() -> Sequence {
        host->Note("start@" + At());
        co_await NextFrame{};
        host->Note("frame@" + At());
        co_await WaitForSeconds(0.1);
        host->Note("seconds@" + At());
        co_await WaitUntil([&] { return flag; });
        host->Note("until@" + At());
        co_await WaitForFixedUpdate{};
        host->Note("fixed@" + At());
    };
    host->StartSequence(seq());
    EXPECT_EQ(host->steps, (std::vector<std::string>{"start@0"}));  // first step within the call
    rt.Frame(kDt);
    // The wait began at 0.02, so it is due at 0.12, the last of these five frames. The frame after
    // it, at 0.14, still finds flag false, which is why "until" comes at 16.
    rt.RunFor(0.1, kDt);
    rt.Frame(kDt);
    flag = true;
    rt.Frame(kDt);
    rt.Frame(kDt);
    EXPECT_EQ(host->steps,
              (std::vector<std::string>{"start@0", "frame@2", "seconds@12", "until@16", "fixed@18"}));
}

// The conditions are the awaiters' own, checked once a frame; WaitWhile resumes once its
// condition fails, and one awaiter may be awaited again.
TEST_F(Sequences, ConditionWaitsCheckTheirAwaitersConditionEachFrame) {
    int frames = 0;
    auto seq = [&]() -> Sequence {
        co_await WaitWhile([&] { return frames < 2; });
        host->Note("while@" + std::to_string(frames));
        // A named local lives in the coroutine's own frame, so it survives the waits and can be
        // awaited twice.
        WaitUntil every3([&] { return frames % 3 == 0; });
        co_await every3;
        host->Note("until@" + std::to_string(frames));
        // Moves on from frame 3, where the condition still holds; the second wait then begins at 4
        // and ends at 6.
        co_await NextFrame{};
        co_await every3;
        host->Note("until@" + std::to_string(frames));
    };
    host->StartSequence(seq());
    for (int i = 0; i < 8; ++i) {
        ++frames;
        rt.Frame(kDt);
    }
    EXPECT_EQ(host->steps, (std::vector<std::string>{"while@2", "until@3", "until@6"}));
}

TEST_F(Sequences, TimeScaleZeroStopsGameTimeButNotRealTime) {
    auto seq = [&](bool real) -> Sequence {
        if (real) co_await WaitForSecondsRealtime(0.1);
        else co_await WaitForSeconds(0.1);
        host->Note(real ? "real" : "game");
    };
    host->StartSequence(seq(false));
    host->StartSequence(seq(true));
    // Both waits began at scale 1 and time 0. Ten frames of real time finish one, while the other
    // still needs its full 0.1 of game time once the scale is back.
    Time::SetTimeScale(0);
    rt.RunFor(0.2, kDt);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"real"}));
    EXPECT_EQ(rt.time().fixedStepCount, 0u);
    Time::SetTimeScale(1);
    rt.RunFor(0.1, kDt);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"real", "game"}));
}

TEST_F(Sequences, StopByHandleStopAllAndWaitingForAnother) {
    auto ticker = [&](std::string name) -> Sequence {
        for (;;) {
            co_await NextFrame{};
            host->Note(name);
        }
    };
    auto finite = [&]() -> Sequence {
        co_await WaitForSeconds(0.04);
        host->Note("finite done");
    };
    SequenceHandle a = host->StartSequence(ticker("a"));
    host->StartSequence(ticker("b"));
    SequenceHandle f = host->StartSequence(finite());
    auto waiter = [&]() -> Sequence {
        co_await f;
        host->Note("after finite");
        // Begins at 0.04, when f ends, and is done at 0.08, well before everything is stopped at
        // 0.12. That makes the second "finite done".
        co_await finite();  // a nested sequence runs to its end first
        host->Note("after nested");
    };
    host->StartSequence(waiter());
    rt.Frame(kDt);
    host->StopSequence(a);
    EXPECT_FALSE(a.running());
    rt.RunFor(0.1, kDt);
    host->StopAllSequences();
    // "a" gets one frame before it is stopped; "b" gets that one and the five of RunFor, so 6.
    auto count = [&](const std::string& s) { return std::count(host->steps.begin(), host->steps.end(), s); };
    EXPECT_EQ(count("a"), 1);
    EXPECT_EQ(count("b"), 6);
    EXPECT_EQ(count("finite done"), 2);
    EXPECT_EQ(count("after finite"), 1);
    EXPECT_EQ(count("after nested"), 1);
    size_t before = host->steps.size();
    rt.RunFor(0.1, kDt);
    EXPECT_EQ(host->steps.size(), before);
    EXPECT_EQ(rt.scheduler().runningCount(), 0u);
}

TEST_F(Sequences, AnAwaitingSequenceCarriesOnInTheFrameItsChildEnds) {
    auto child = [&]() -> Sequence {
        co_await WaitForSeconds(0.04);
        host->Note("child@" + At());
    };
    auto parent = [&]() -> Sequence {
        co_await child();
        host->Note("parent@" + At());
        // Started at 0.04 from inside a running sequence, so it is due at 0.08. Awaiting its
        // handle resumes the parent in that same frame, just as awaiting the child directly does.
        SequenceHandle other = host->StartSequence(child());
        co_await other;
        host->Note("after handle@" + At());
    };
    host->StartSequence(parent());
    rt.RunFor(0.1, kDt);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"child@4", "parent@4", "child@8", "after handle@8"}));
}

TEST_F(Sequences, DeactivationEndsSequencesDisablingDoesNot) {
    auto ticker = [&]() -> Sequence {
        for (;;) {
            co_await NextFrame{};
            host->Note("tick");
        }
    };
    host->StartSequence(ticker());
    host->SetEnabled(false);
    rt.Frame(kDt);
    // The one tick came while the component was disabled; the count then has to stay at 1 after
    // the object is switched off and on.
    EXPECT_EQ(host->steps.size(), 1u);
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);  // they do not come back
    rt.RunFor(0.1, kDt);
    EXPECT_EQ(host->steps.size(), 1u);
}

TEST_F(Sequences, StartingOnAnInactiveObjectLogsAndStartsNothing) {
    host->gameObject()->SetActive(false);
    // Begun after the object is switched off, so the single line expected below comes from
    // StartSequence.
    LogCapture log;
    bool ran = false;
    auto seq = [&]() -> Sequence {
        ran = true;
        co_return;
    };
    SequenceHandle h = host->StartSequence(seq());
    EXPECT_FALSE(h);
    // seq() has been called, yet its body has not run: a sequence does nothing until it is
    // started, and a refused one never gets to its first step.
    EXPECT_FALSE(ran);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("'host' is inactive"), std::string::npos);
}

// Sets its flag when destroyed. As a local of an endless coroutine, it can only be destroyed when
// the coroutine's frame is freed.
struct Owned {
    bool* freed;
    ~Owned() { *freed = true; }
};

TEST_F(Sequences, ADestroyedComponentsSequencesAreFreed) {
    bool freed = false;
    // The flag comes in as a parameter, which is copied into the coroutine's frame, rather than
    // through a capture.
    auto seq = [](bool* flag) -> Sequence {
        Owned local{flag};
        for (;;) co_await NextFrame{};
    };
    host->StartSequence(seq(&freed));
    // A sequence that stops all of its owner's sequences, itself included, from inside.
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    auto self = [other]() -> Sequence {
        co_await NextFrame{};
        // Stopping does not cut off the code that is running: the body goes on to its next
        // co_await and is not resumed from there.
        other->StopAllSequences();
        other->Note("continued to the next wait");
        co_await NextFrame{};
        other->Note("never");
    };
    other->StartSequence(self());
    Destroy(host->gameObject());
    rt.Frame(kDt);
    EXPECT_TRUE(freed);
    rt.RunFor(0.1, kDt);
    EXPECT_EQ(other->steps, (std::vector<std::string>{"continued to the next wait"}));
    EXPECT_EQ(rt.scheduler().runningCount(), 0u);
}

// Delayed calls and messages go through the class's operation table.
struct Caller : Component {
    int pings = 0;
    int lastInt = 0;
    std::string lastString;
    void Ping() { ++pings; }
    void SetInt(int v) { lastInt = v; }
    void SetString(std::string s) { lastString = std::move(s); }
    // Invoke, SendMessage and CallOperation find a method by the name given here; without an entry
    // it cannot be reached that way.
    static void Operations(OperationTable<Caller>& ops) {
        ops.Add("Ping", &Caller::Ping);
        ops.Add("SetInt", &Caller::SetInt);
        ops.Add("SetString", &Caller::SetString);
    }
};

TEST(DelayedCalls, RunInScaledTimeAndSurviveDisablingButNotDestruction) {
    Runtime rt;
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke("Ping", 0.1f);
    EXPECT_TRUE(c->IsInvoking("Ping"));
    // Neither disabling the component nor deactivating its object cancels the call: four frames
    // reach 0.08 with no ping, and the fifth, at 0.10, makes it.
    c->SetEnabled(false);
    c->gameObject()->SetActive(false);
    rt.RunFor(0.08, kDt);
    EXPECT_EQ(c->pings, 0);
    rt.Frame(kDt);
    EXPECT_EQ(c->pings, 1);
    EXPECT_FALSE(c->IsInvoking("Ping"));

    c->Invoke("Ping", 0.1f);
    c->CancelInvoke("Ping");
    rt.RunFor(0.2, kDt);
    EXPECT_EQ(c->pings, 1);

    // Due 0.02, 0.06 and 0.10 after this call, so three pings within the five frames, on top of
    // the one before.
    c->InvokeRepeating("Ping", 0.02f, 0.04f);
    rt.RunFor(0.1, kDt);
    EXPECT_EQ(c->pings, 4);
    // Without a name it cancels every delayed call of the component.
    c->CancelInvoke();

    LogCapture log;
    c->Invoke("Missing", 0.1f);
    c->Invoke("SetInt", 0.1f);  // needs an argument: refused
    EXPECT_EQ(log.lines().size(), 2u);

    c->Invoke("Ping", 0.1f);
    Destroy(c);
    rt.RunFor(0.2, kDt);
    EXPECT_EQ(rt.scheduler().runningCount(), 0u);
}

TEST(Messages, ReachComponentsWithTheOperationAndConvertArguments) {
    Runtime rt;
    auto* go = GameObject::Create("go");
    auto* c = go->AddComponent<Caller>();
    go->SendMessage("SetInt", 4);
    go->SendMessage("SetString", std::string("hi"));
    go->SendMessage("Nothing");  // no receiver: nothing happens
    EXPECT_EQ(c->lastInt, 4);
    EXPECT_EQ(c->lastString, "hi");

    const ClassInfo* info = FindClass("Caller");
    ASSERT_NE(info, nullptr);
    struct Case {
        const char* op;
        OpArg arg;
        bool ok;
    };
    // Text becomes a number only if it is one, and a number becomes text. "x" is refused and
    // leaves lastInt at the 12 set just before. Ping takes nothing, so it accepts an empty
    // argument but not 3.
    std::vector<Case> cases = {{"SetInt", std::string("12"), true}, {"SetInt", std::string("x"), false},
                               {"SetString", 5, true},             {"Ping", 3, false},
                               {"Ping", {}, true}};
    for (auto& k : cases) {
        std::string error;
        // The result of Find is used unchecked, so each op in the table has to be one that Caller
        // registers.
        EXPECT_EQ(CallOperation(*c, *info->Find(k.op), k.arg, &error), k.ok) << k.op << " " << error;
    }
    EXPECT_EQ(c->lastInt, 12);
    EXPECT_EQ(c->lastString, "5");
}

}  // namespace

namespace {

// Notes which of its operations ran, for the order of delayed calls.
struct Ordered : Component {
    // Owned by the test and null until it is set, so it must be set before a delayed call can run.
    std::vector<std::string>* log = nullptr;
    void A() { log->push_back("call A"); }
    void B() { log->push_back("call B"); }
    void C() { log->push_back("call C"); }
    static void Operations(OperationTable<Ordered>& ops) {
        ops.Add("A", &Ordered::A);
        ops.Add("B", &Ordered::B);
        ops.Add("C", &Ordered::C);
    }
};

// Whatever the kind of wait and whenever it comes due within the frame, sequences due in the
// same pass resume in the order in which they were started, and delayed calls due in the same
// frame run in the order in which they were made (the earliest deadline does not go first).
TEST(ResumeOrder, SequencesDueTogetherResumeInStartOrderAndCallsInTheOrderMade) {
    Runtime rt;
    std::vector<std::string> log;
    auto* host = GameObject::Create("host")->AddComponent<Ordered>();
    host->log = &log;
    struct Case {
        const char* name;
        std::function<Sequence(const char*)> make;
    };
    auto note = [&](const char* n) { log.push_back(n); };
    // The start order is deliberately not the order of the deadlines: sorting by deadline would
    // put "game 0" ahead of "game 0.4".
    const Case cases[] = {
        {"game 0.4", [&](const char* n) -> Sequence { co_await WaitForSeconds(0.4); note(n); }},
        {"real 0.1", [&](const char* n) -> Sequence { co_await WaitForSecondsRealtime(0.1); note(n); }},
        {"frame", [&](const char* n) -> Sequence { co_await NextFrame{}; note(n); }},
        {"game 0.2", [&](const char* n) -> Sequence { co_await WaitForSeconds(0.2); note(n); }},
        {"until", [&](const char* n) -> Sequence { co_await WaitUntil([] { return true; }); note(n); }},
        {"game 0", [&](const char* n) -> Sequence { co_await WaitForSeconds(0); note(n); }},
    };
    for (const auto& c : cases) host->StartSequence(c.make(c.name));
    host->Invoke("A", 0.4f);
    host->Invoke("B", 0.2f);
    host->InvokeRepeating("C", 0.1f, 1.0f);
    // One frame of 0.5 makes everything due at once. C was made last and is due first, at 0.1, yet
    // runs after A and B; its repeat at 1.1 is still to come.
    rt.Frame(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"game 0.4", "real 0.1", "frame", "game 0.2", "until", "game 0",
                                             "call A", "call B", "call C"}));
    // Counts sequences only: C is still waiting to repeat here and is cancelled on the next line.
    EXPECT_EQ(rt.scheduler().runningCount(), 0u);
    host->CancelInvoke();

    // Stopping a sequence resumes those awaiting it: in the same pass when they were started
    // after the one that stops it, else in the next frame.
    log.clear();
    SequenceHandle child;
    // Reads child when its first step runs, which is within StartSequence, so child has to be
    // assigned before either waiter starts.
    auto awaitChild = [&](const char* n) -> Sequence { co_await child; note(n); };
    auto forever = []() -> Sequence {
        for (;;) co_await NextFrame{};
    };
    auto stopChild = [&]() -> Sequence {
        co_await NextFrame{};
        note("stop");
        host->StopSequence(child);
    };
    child = host->StartSequence(forever());
    host->StartSequence(awaitChild("before"));
    host->StartSequence(stopChild());
    host->StartSequence(awaitChild("after"));
    rt.Frame(0.5);
    // "before" had its turn in this pass ahead of the stop, so it has to wait for the next frame;
    // "after" is still to come and goes on at once.
    EXPECT_EQ(log, (std::vector<std::string>{"stop", "after"}));
    rt.Frame(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"stop", "after", "before"}));
}

// Thousands asleep: stopping most of them and letting the rest come due keeps the count right.
TEST(ResumeOrder, ManySleepersStoppedOrDueAreAllAccountedFor) {
    Runtime rt;
    auto* host = GameObject::Create("host")->AddComponent<Ordered>();
    int woke = 0;
    std::vector<SequenceHandle> handles;
    auto sleep = [&](double s) -> Sequence {
        co_await WaitForSeconds(s);
        ++woke;
    };
    // Sleeps of 1 to 7 seconds in turn. Every third sequence is stopped below, 1000 of them, which
    // leaves 2000.
    for (int i = 0; i < 3000; ++i) handles.push_back(host->StartSequence(sleep(1 + i % 7)));
    for (int i = 0; i < 3000; i += 3) host->StopSequence(handles[static_cast<size_t>(i)]);
    EXPECT_EQ(rt.scheduler().runningCount(), 2000u);
    rt.RunFor(4.01, kDt);
    // Counts the sleepers that were not stopped and wait at most 4 seconds: 8 in every 21, or 1144
    // of the 3000. Those of 5 to 7 seconds must still be asleep at 4.01.
    int expected = 0;
    for (int i = 0; i < 3000; ++i)
        if (i % 3 != 0 && 1 + i % 7 <= 4) ++expected;
    EXPECT_EQ(woke, expected);
    // Brings the time to about 8 seconds, past the longest sleep of 7.
    rt.RunFor(4, kDt);
    EXPECT_EQ(woke, 2000);
    EXPECT_EQ(rt.scheduler().runningCount(), 0u);
}

}  // namespace
