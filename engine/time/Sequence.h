#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Scheduler;
class SequenceOwner;

namespace detail {

enum class WaitKind : uint8_t { None, Frame, GameTime, RealTime, FixedStep, EndOfFrame, Condition, Sequence };

struct SequenceState;

struct SequencePromiseBase {
    // What the scheduler reads for every waiting sequence it looks at, together at the front.
    WaitKind wait = WaitKind::None;
    bool killed = false;     // stopped while running; freed once it suspends
    bool executing = false;  // inside its resume (or starting a nested sequence)
    bool whileCondition = false;  // the condition is a WaitWhile's: resume once it is false
    uint32_t resumes = 0;    // tells a queued wait from a later one of the same sequence
    int32_t frameIndex = -1; // place among the waits the frame pass walks (-1: none)
    uint32_t slot = 0;       // index in the scheduler's table
    uint64_t suspendedAt = 0;  // frame (or fixed-step) counter when the wait began
    uint64_t serial = 0;       // start order: sequences due together resume in it
    double until = 0;
    // The awaited WaitUntil's or WaitWhile's own condition: the awaiter lives in the sequence's
    // frame while it waits, so the promise (which every resume touches) stays small.
    const std::function<bool()>* condition = nullptr;
    std::shared_ptr<SequenceState> waitingFor;
    std::shared_ptr<SequenceState> state;
    SequenceOwner* owner = nullptr;
    SequencePromiseBase* ownerPrev = nullptr;  // the owner's sequences, an intrusive list
    SequencePromiseBase* ownerNext = nullptr;
};

// The running launch's clock and scheduler, filled in by the scheduler: the waits reach them
// here, so the common waits stay inline and this layer needs nothing above it.
struct SequenceClock {
    const uint64_t* frameCount = nullptr;
    const uint64_t* fixedStepCount = nullptr;
    const double* gameTime = nullptr;
    const double* realTime = nullptr;
    int* fixedWaiters = nullptr;
    int* endOfFrameWaiters = nullptr;
    Scheduler* scheduler = nullptr;
};
inline SequenceClock g_clock;

inline void BeginWait(SequencePromiseBase& p, WaitKind kind) {
    p.wait = kind;
    if (kind == WaitKind::FixedStep) {
        p.suspendedAt = *g_clock.fixedStepCount;
        ++*g_clock.fixedWaiters;
    } else {
        p.suspendedAt = *g_clock.frameCount;
        if (kind == WaitKind::EndOfFrame) ++*g_clock.endOfFrameWaiters;
    }
}

struct SequenceState {
    SequencePromiseBase* promise = nullptr;  // null once finished or stopped
    std::vector<std::weak_ptr<SequenceState>> waiters;  // sequences awaiting this one
    bool done() const { return promise == nullptr; }
};

}  // namespace detail

// What sequences and delayed calls belong to (every component is one). The scheduler keeps
// the owner's running sequences in an intrusive list here, so stopping them all is cheap.
class SequenceOwner {
protected:
    SequenceOwner() = default;
    ~SequenceOwner() = default;

private:
    friend class Scheduler;
    int sequenceCount_ = 0;
    detail::SequencePromiseBase* sequences_ = nullptr;  // head of the owner's running sequences
};

class SequenceHandle;

// The return type of a timed sequence (a coroutine). It does nothing until given to
// Component::StartSequence, which runs its first step within the call.
class Sequence {
public:
    struct promise_type : detail::SequencePromiseBase {
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept;
    ~Sequence();

    // Awaiting a sequence starts it on the awaiting sequence's owner and waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    explicit Sequence(Handle h) : h_(h) {}
    Handle h_;
};

// Refers to a started sequence; empty when it could not start. Outlives the sequence safely.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::shared_ptr<detail::SequenceState> s) : s_(std::move(s)) {}
    bool running() const { return s_ && !s_->done(); }
    explicit operator bool() const { return s_ != nullptr; }
    const std::shared_ptr<detail::SequenceState>& state() const { return s_; }

    // Waits until the sequence has finished or was stopped.
    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Sequence::Handle awaiting);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<detail::SequenceState> s_;
};

struct SuspendBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (scaled; stands still while the time scale is 0).
struct WaitForSeconds : SuspendBase {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Sequence::Handle h) const;
};

// Waits `seconds` of unscaled time.
struct WaitForSecondsRealtime : SuspendBase {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    void await_suspend(Sequence::Handle h) const;
};

// Waits until the next frame's sequence phase.
struct NextFrame : SuspendBase {
    void await_suspend(Sequence::Handle h) const { detail::BeginWait(h.promise(), detail::WaitKind::Frame); }
};

// Waits until just after the next physics step.
struct WaitForFixedUpdate : SuspendBase {
    void await_suspend(Sequence::Handle h) const;
};

// Waits until the end of this frame (after LateUpdate and destroys).
struct WaitForEndOfFrame : SuspendBase {
    void await_suspend(Sequence::Handle h) const;
};

// Waits until the condition holds, checked once a frame from the next frame on.
struct WaitUntil : SuspendBase {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Sequence::Handle h) const;
};

// Waits while the condition holds, checked once a frame from the next frame on.
struct WaitWhile : SuspendBase {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    void await_suspend(Sequence::Handle h) const;
};

}  // namespace engine
