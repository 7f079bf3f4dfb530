/*
 * Suspends a sequence by writing what it waits for into its promise, where the scheduler reads it.
 * BeginWait stores the kind and the current frame or fixed-step count, then the awaiter adds a
 * deadline, condition or awaited state if its kind needs one. Coroutine frames come from a pool,
 * and a Sequence destroys its frame unless release() has handed it over.
 */
#include "engine/time/Sequence.h"

#include "engine/base/Pool.h"
#include "engine/time/Scheduler.h"

namespace engine {

namespace {
void BeginWait(Sequence::Handle h, detail::WaitKind kind) { detail::BeginWait(h.promise(), kind); }
}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) { return pool::Allocate(size, pool::Arena::Sequences); }
void Sequence::promise_type::operator delete(void* p, std::size_t size) noexcept {
    pool::Free(p, size, pool::Arena::Sequences);
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();
}

bool Sequence::await_suspend(Handle awaiting) {
    SequenceOwner* owner = awaiting.promise().owner;
    // release() gives up the frame here, so this object's destructor no longer destroys it.
    SequenceHandle child = detail::g_clock.scheduler->Start(*owner, release());
    if (!child.running()) return false;  // finished within its first step: carry on at once
    BeginWait(awaiting, detail::WaitKind::Sequence);
    awaiting.promise().waitingFor = child.state();
    // The child refers to its waiter weakly while the waiter holds the child's state strongly, so
    // these links form no ownership cycle.
    child.state()->waiters.push_back(awaiting.promise().state);
    return true;
}

void SequenceHandle::await_suspend(Sequence::Handle awaiting) {
    BeginWait(awaiting, detail::WaitKind::Sequence);
    awaiting.promise().waitingFor = s_;
    s_->waiters.push_back(awaiting.promise().state);
}

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
    BeginWait(h, detail::WaitKind::GameTime);
    // The deadline is absolute: at game time 12, waiting 1.5 seconds stores 13.5.
    h.promise().until = *detail::g_clock.gameTime + seconds;
}

void WaitForSecondsRealtime::await_suspend(Sequence::Handle h) const {
    BeginWait(h, detail::WaitKind::RealTime);
    h.promise().until = *detail::g_clock.realTime + seconds;
}

void WaitForFixedUpdate::await_suspend(Sequence::Handle h) const { BeginWait(h, detail::WaitKind::FixedStep); }
void WaitForEndOfFrame::await_suspend(Sequence::Handle h) const { BeginWait(h, detail::WaitKind::EndOfFrame); }

void WaitUntil::await_suspend(Sequence::Handle h) const {
    BeginWait(h, detail::WaitKind::Condition);
    h.promise().condition = &condition;
    // WaitOver compares the condition's result with this flag, so false here means resume on true.
    h.promise().whileCondition = false;
}

void WaitWhile::await_suspend(Sequence::Handle h) const {
    BeginWait(h, detail::WaitKind::Condition);
    h.promise().condition = &condition;
    h.promise().whileCondition = true;
}

}  // namespace engine
