#pragma once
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
class Scheduler {
public:
    explicit Scheduler(const TimeState& time);
    ~Scheduler();

    SequenceHandle Start(SequenceOwner& owner, Sequence::Handle h);
    void Stop(SequenceOwner& owner, const SequenceHandle& handle);
    void StopAll(SequenceOwner& owner);
    size_t runningCount() const { return active_.size() - freeSlots_; }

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
    [[gnu::always_inline]] inline void ResumeEntry(size_t index);
    void Kill(size_t index);
    void ResumeWaiters(detail::SequenceState& finished);
    void Compact();
    bool WaitOver(const Promise& p) const {
        using detail::WaitKind;
        if (p.suspendedAt >= time_.frameCount) return false;  // never in the frame it began waiting
        switch (p.wait) {
            case WaitKind::Frame: return true;
            case WaitKind::GameTime: return time_.time + kTimeEpsilon >= p.until;
            case WaitKind::RealTime: return time_.unscaledTime + kTimeEpsilon >= p.until;
            case WaitKind::Condition: return p.condition();
            case WaitKind::Sequence: return !p.waitingFor || p.waitingFor->done();
            default: return false;
        }
    }
    // Game and real time are sums of frame lengths; a wait of exactly N frames must not slip
    // by one frame through rounding.
    static constexpr double kTimeEpsilon = 1e-6;

    const TimeState& time_;
    std::vector<Promise*> active_;  // null entries are free slots
    size_t freeSlots_ = 0;
    int iterating_ = 0;
    int fixedWaiters_ = 0;
    int endOfFrameWaiters_ = 0;

    struct Call {
        SequenceOwner* owner;
        DelayedAction action;
        double due;
        double repeat;  // 0 for a single call
        uint64_t scheduledFrame;
        bool cancelled;
    };
    std::vector<Call> calls_;
    int callsIterating_ = 0;
};

}  // namespace engine
