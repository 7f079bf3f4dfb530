#include "engine/time/Scheduler.h"

#include <algorithm>


namespace engine {

Scheduler::Scheduler(const TimeState& time) : time_(time) {
    detail::g_clock = {&time.frameCount, &time.fixedStepCount, &time.time,           &time.unscaledTime,
                       &fixedWaiters_,   &endOfFrameWaiters_,  this};
}

Scheduler::~Scheduler() {
    if (detail::g_clock.scheduler == this) detail::g_clock = {};
    for (Promise* p : active_)
        if (p) {
            p->state->promise = nullptr;
            Sequence::Handle::from_promise(*p).destroy();
        }
}

inline void Scheduler::ResumeEntry(size_t index) {
    Promise* p = active_[index];
    switch (p->wait) {
        case detail::WaitKind::FixedStep: --fixedWaiters_; break;
        case detail::WaitKind::EndOfFrame: --endOfFrameWaiters_; break;
        case detail::WaitKind::Condition: p->condition = nullptr; break;
        case detail::WaitKind::Sequence: p->waitingFor.reset(); break;
        default: break;
    }
    p->wait = detail::WaitKind::None;
    auto h = Sequence::Handle::from_promise(*p);
    p->executing = true;
    h.resume();
    p->executing = false;
    // p->slot, not index: a stop made during the resume may have compacted the list.
    if (h.done()) {
        std::shared_ptr<detail::SequenceState> state = p->state;
        Kill(p->slot);
        ResumeWaiters(*state);
    } else if (p->killed) {
        Kill(p->slot);
    }
}

// A sequence awaiting one that has just run to its end carries on at once, in the same pass.
void Scheduler::ResumeWaiters(detail::SequenceState& finished) {
    if (finished.waiters.empty()) return;
    auto waiters = std::move(finished.waiters);
    ++iterating_;
    for (auto& weak : waiters) {
        auto ws = weak.lock();
        if (!ws || !ws->promise) continue;
        auto* w = static_cast<Promise*>(ws->promise);
        if (!w->killed && !w->executing && w->wait == detail::WaitKind::Sequence && w->waitingFor.get() == &finished)
            ResumeEntry(w->slot);
    }
    --iterating_;
}

SequenceHandle Scheduler::Start(SequenceOwner& owner, Sequence::Handle h) {
    Promise& p = h.promise();
    p.owner = &owner;
    p.state = std::make_shared<detail::SequenceState>();
    p.state->promise = &p;
    p.wait = detail::WaitKind::None;
    p.slot = active_.size();
    active_.push_back(&p);
    ++owner.sequenceCount_;
    p.ownerPrev = nullptr;
    p.ownerNext = owner.sequences_;
    if (owner.sequences_) owner.sequences_->ownerPrev = &p;
    owner.sequences_ = &p;
    SequenceHandle handle(p.state);
    ResumeEntry(p.slot);
    return handle;
}

void Scheduler::Kill(size_t index) {
    Promise* p = active_[index];
    if (!p) return;
    // A sequence stopped from inside itself (or from a sequence it started) is still
    // executing: it is freed when its resume returns.
    if (p->executing) {
        p->killed = true;
        return;
    }
    if (p->wait == detail::WaitKind::FixedStep) --fixedWaiters_;
    else if (p->wait == detail::WaitKind::EndOfFrame) --endOfFrameWaiters_;
    p->state->promise = nullptr;
    --p->owner->sequenceCount_;
    if (p->ownerPrev) p->ownerPrev->ownerNext = p->ownerNext;
    else p->owner->sequences_ = p->ownerNext;
    if (p->ownerNext) p->ownerNext->ownerPrev = p->ownerPrev;
    active_[index] = nullptr;
    ++freeSlots_;
    Sequence::Handle::from_promise(*p).destroy();
    // Compaction waits for the next pass: stopping many sequences at once (a scene unload)
    // stays linear.
}

void Scheduler::Compact() {
    if (freeSlots_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < active_.size(); ++r)
        if (active_[r]) {
            active_[r]->slot = w;
            active_[w++] = active_[r];
        }
    active_.resize(w);
    freeSlots_ = 0;
}

void Scheduler::Stop(SequenceOwner& owner, const SequenceHandle& handle) {
    if (!handle.running()) return;
    auto* p = static_cast<Promise*>(handle.state()->promise);
    if (p->owner != &owner) return;
    Kill(p->slot);
}

void Scheduler::StopAll(SequenceOwner& owner) {
    ++iterating_;
    for (auto* p = owner.sequences_; p;) {
        auto* next = p->ownerNext;
        Kill(p->slot);
        p = next;
    }
    --iterating_;
}

void Scheduler::ResumeFrame() {
    if (iterating_ == 0) Compact();
    ++iterating_;
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        Promise* p = active_[i];
        if (p && !p->killed && WaitOver(*p)) ResumeEntry(i);
    }
    --iterating_;
    if (iterating_ == 0) Compact();
}

void Scheduler::ResumeFixedStep() {
    if (fixedWaiters_ == 0) return;
    ++iterating_;
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        Promise* p = active_[i];
        if (p && !p->killed && p->wait == detail::WaitKind::FixedStep && p->suspendedAt < time_.fixedStepCount)
            ResumeEntry(i);
    }
    --iterating_;
    if (iterating_ == 0) Compact();
}

void Scheduler::ResumeEndOfFrame() {
    if (endOfFrameWaiters_ == 0) return;
    ++iterating_;
    size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
        Promise* p = active_[i];
        if (p && !p->killed && p->wait == detail::WaitKind::EndOfFrame) ResumeEntry(i);
    }
    --iterating_;
    if (iterating_ == 0) Compact();
}

void Scheduler::Invoke(SequenceOwner& owner, DelayedAction action, double delay, double repeat) {
    calls_.push_back({&owner, action, time_.time + delay, repeat, time_.frameCount, false});
}

void Scheduler::CancelInvoke(SequenceOwner& owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.owner == &owner && (name.empty() || c.action.name == name)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const SequenceOwner& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == &owner && (name.empty() || c.action.name == name);
    });
}

void Scheduler::RunDueInvokes() {
    if (calls_.empty()) return;
    ++callsIterating_;
    size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        if (calls_[i].cancelled || calls_[i].scheduledFrame >= time_.frameCount) continue;
        if (time_.time + kTimeEpsilon < calls_[i].due) continue;
        Call c = calls_[i];
        if (c.repeat > 0) calls_[i].due += c.repeat;
        else calls_[i].cancelled = true;
        c.action.run(*c.owner, c.action.target);
    }
    --callsIterating_;
    if (callsIterating_ == 0)
        calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
                     calls_.end());
}

void Scheduler::ForgetOwner(SequenceOwner& owner) {
    StopAll(owner);
    for (auto& c : calls_)
        if (c.owner == &owner) c.cancelled = true;
    if (callsIterating_ == 0)
        calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
                     calls_.end());
}

}  // namespace engine
