#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/Sequence.h"
#include "engine/time/Time.h"

namespace engine {

// What a delayed call runs: a named action of its owner (for a component, one of its
// operations). `name` and `target` must outlive the call.
struct DelayedAction {
    std::string_view name;
    void (*run)(SequenceOwner& owner, const void* target) = nullptr;
    const void* target = nullptr;
};

// Runs the launch's timed sequences and delayed calls on the frame loop.
//
// A waiting sequence costs nothing until it is due: timed waits sit in time-ordered queues
// (one for game time, one for real time), frame and condition waits in the list the frame's
// pass walks, fixed-step and end-of-frame waits in lists of their own, and a sequence awaiting
// another is resumed by that one's end. Sequences due in the same pass resume in the order in
// which they were started; delayed calls due in the same frame run in the order in which they
// were made.
class Scheduler {
public:
    explicit Scheduler(const TimeState& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    SequenceHandle Start(SequenceOwner& owner, Sequence::Handle h);
    void Stop(SequenceOwner& owner, const SequenceHandle& handle);
    void StopAll(SequenceOwner& owner);
    size_t runningCount() const { return slots_.size() - freeSlots_.size(); }

    // The frame's sequence phase: everything whose wait is over, except fixed-step and
    // end-of-frame waits, which have their own phases.
    void ResumeFrame();
    void ResumeFixedStep();
    void ResumeEndOfFrame();

    void Invoke(SequenceOwner& owner, DelayedAction action, double delay, double repeat);
    void CancelInvoke(SequenceOwner& owner, std::string_view name);  // empty: all of owner's
    bool IsInvoking(const SequenceOwner& owner, std::string_view name) const;
    void RunDueInvokes();
    void ForgetOwner(SequenceOwner& owner);  // the owner is being destroyed

private:
    using Promise = Sequence::promise_type;

    // One queued wait of a sequence; stale once the sequence has been resumed or freed since.
    struct Entry {
        uint64_t serial;
        uint32_t slot;
        uint32_t resumes;
        double until;  // timed waits only
    };
    using Queue = std::vector<Entry>;
    // The pass in progress, so that a sequence that becomes due during it, later in start order
    // than the one running, still resumes in it (as a walk in start order would find it).
    struct Pass {
        Queue* list = nullptr;  // the list of waits the pass serves
        uint64_t serial = 0;    // the sequence resuming now
        uint64_t endSerial = 0; // the first started after the pass began
        Queue late;             // due during the pass, sorted by serial
    };

    [[gnu::always_inline]] inline void ResumeEntry(Promise* p);
    [[gnu::always_inline]] inline Promise* Live(const Entry& e) const {
        if (e.slot >= slots_.size()) return nullptr;
        Promise* p = slots_[e.slot];
        return p && p->serial == e.serial && p->resumes == e.resumes && !p->killed ? p : nullptr;
    }
    [[gnu::always_inline]] inline void Enqueue(Promise& p);
    void JoinFrameList(Promise& p);
    void LeaveFrameList(Promise& p);
    void JoinStopped(Promise& w);
    void RebuildFrameList();
    void RunFramePass();
    void Push(Queue& list, const Entry& e);
    void Kill(Promise* p);  // stops and frees it (at the end of its resume if it is running)
    void ResumeWaiters(detail::SequenceState& finished);
    // Walks `scan` in start order resuming what `over` accepts; what is not due yet goes back
    // to `list`.
    template <class Over>
    void RunPass(Queue& list, Queue& scan, Over over);
    void TakeDue(Queue& heap, double now);
    void PurgeTimed();

    bool WaitOver(const Promise& p) const {
        using detail::WaitKind;
        if (p.suspendedAt >= time_.frameCount) return false;  // never in the frame it began waiting
        switch (p.wait) {
            case WaitKind::Frame: return true;
            case WaitKind::GameTime: return time_.time + kTimeEpsilon >= p.until;
            case WaitKind::RealTime: return time_.unscaledTime + kTimeEpsilon >= p.until;
            case WaitKind::Condition: return (*p.condition)() != p.whileCondition;
            case WaitKind::Sequence: return !p.waitingFor || p.waitingFor->done();
            default: return false;
        }
    }
    // Game and real time are sums of frame lengths; a wait of exactly N frames must not slip
    // by one frame through rounding.
    static constexpr double kTimeEpsilon = 1e-6;

    const TimeState& time_;
    std::vector<Promise*> slots_;     // every running sequence; null entries are free slots
    std::vector<uint32_t> freeSlots_;
    uint64_t nextSerial_ = 1;
    int fixedWaiters_ = 0;
    int endOfFrameWaiters_ = 0;

    // Frame, condition and stopped-child waits, walked by every frame pass: the list in start
    // order (with holes where members left), and those that joined since it was last rebuilt.
    // A member's frameIndex is its place in the list, or -2 - its place among the joined.
    std::vector<Promise*> frameList_;
    std::vector<Promise*> joined_;
    std::vector<Promise*> rebuilt_;  // scratch of RebuildFrameList
    size_t frameHoles_ = 0;
    Pass* framePass_ = nullptr;
    Queue gameTimeWaits_;  // a heap: earliest first
    Queue realTimeWaits_;  // a heap: earliest first
    Queue fixedWaits_;
    Queue endOfFrameWaits_;
    Queue scan_, due_, held_, sortBuffer_;  // scratch of the passes
    size_t staleTimed_ = 0;    // freed sequences still in the timed heaps
    Pass* pass_ = nullptr;

    struct Call {
        double due;
        uint64_t serial;  // the order of making
        SequenceOwner* owner;
        DelayedAction action;
        double repeat;  // 0 for a single call
        uint64_t scheduledFrame;
        bool cancelled;
    };
    std::vector<Call> calls_;    // a heap: earliest due first
    std::vector<Call> dueCalls_; // scratch of RunDueInvokes
    uint64_t nextCallSerial_ = 1;
    size_t cancelledCalls_ = 0;
    bool runningCalls_ = false;
};

}  // namespace engine
