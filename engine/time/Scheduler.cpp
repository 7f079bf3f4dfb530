#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/base/StableSort.h"

namespace engine {

namespace {

// Heap orders: the earliest first, then the earlier made.
constexpr auto WaitsLater = [](const auto& a, const auto& b) {
    return a.until > b.until || (a.until == b.until && a.serial > b.serial);
};
constexpr auto CallLater = [](const auto& a, const auto& b) {
    return a.due > b.due || (a.due == b.due && a.serial > b.serial);
};
constexpr auto BySerial = [](const auto& a, const auto& b) { return a.serial < b.serial; };

// The frame pass appends every sequence it resumes: kept out of line, the vector's own append
// costs as much as the resume.
template <class T>
[[gnu::always_inline]] inline void Append(std::vector<T>& v, const T& e) {
    if (v.size() == v.capacity()) [[unlikely]] v.reserve(v.capacity() * 2 + 16);
    v.emplace_back(e);
}

}  // namespace

Scheduler::Scheduler(const TimeState& time) : time_(time) {
    detail::g_clock = {&time.frameCount, &time.fixedStepCount, &time.time,           &time.unscaledTime,
                       &fixedWaiters_,   &endOfFrameWaiters_,  this};
}

Scheduler::~Scheduler() {
    if (detail::g_clock.scheduler == this) detail::g_clock = {};
    for (Promise* p : slots_)
        if (p) {
            p->state->promise = nullptr;
            Sequence::Handle::from_promise(*p).destroy();
        }
}

inline void Scheduler::Enqueue(Promise& p) {
    if (p.wait == detail::WaitKind::Frame || p.wait == detail::WaitKind::Condition) [[likely]] {
        // Walked by every frame pass; one that stays a member keeps its place.
        if (p.frameIndex == -1) JoinFrameList(p);
        return;
    }
    if (p.frameIndex != -1) LeaveFrameList(p);
    const Entry e{p.serial, p.slot, p.resumes, p.until};
    switch (p.wait) {
        case detail::WaitKind::GameTime:
            gameTimeWaits_.push_back(e);
            std::push_heap(gameTimeWaits_.begin(), gameTimeWaits_.end(), WaitsLater);
            break;
        case detail::WaitKind::RealTime:
            realTimeWaits_.push_back(e);
            std::push_heap(realTimeWaits_.begin(), realTimeWaits_.end(), WaitsLater);
            break;
        case detail::WaitKind::FixedStep: fixedWaits_.push_back(e); break;  // never due in its own pass
        case detail::WaitKind::EndOfFrame: Push(endOfFrameWaits_, e); break;
        default: break;  // awaiting another sequence: its end resumes this one
    }
}

inline void Scheduler::ResumeEntry(Promise* p) {
    // Only the queued waits (the timed, fixed-step, end-of-frame and stopped-child ones) are
    // told apart by the resume count: a frame wait has no entry anywhere to go stale.
    if (p->wait != detail::WaitKind::Frame) [[unlikely]] {
        ++p->resumes;
        switch (p->wait) {
            case detail::WaitKind::FixedStep: --fixedWaiters_; break;
            case detail::WaitKind::EndOfFrame: --endOfFrameWaiters_; break;
            case detail::WaitKind::Condition: p->condition = nullptr; break;
            case detail::WaitKind::Sequence: p->waitingFor.reset(); break;
            default: break;
        }
    }
    p->wait = detail::WaitKind::None;
    auto h = Sequence::Handle::from_promise(*p);
    p->executing = true;
    h.resume();
    p->executing = false;
    if (h.done()) {
        std::shared_ptr<detail::SequenceState> state = p->state;
        Kill(p);
        ResumeWaiters(*state);
    } else if (p->killed) {
        Kill(p);
    } else {
        Enqueue(*p);
    }
}

// A sequence awaiting one that has just run to its end carries on at once, in the same pass.
void Scheduler::ResumeWaiters(detail::SequenceState& finished) {
    if (finished.waiters.empty()) return;
    auto waiters = std::move(finished.waiters);
    for (auto& weak : waiters) {
        auto ws = weak.lock();
        if (!ws || !ws->promise) continue;
        auto* w = static_cast<Promise*>(ws->promise);
        if (w->killed || w->wait != detail::WaitKind::Sequence || w->waitingFor.get() != &finished) continue;
        if (w->executing) JoinStopped(*w);
        else ResumeEntry(w);
    }
}

void Scheduler::JoinFrameList(Promise& p) {
    p.frameIndex = -2 - static_cast<int32_t>(joined_.size());
    joined_.push_back(&p);
}

void Scheduler::LeaveFrameList(Promise& p) {
    if (p.frameIndex >= 0) {
        frameList_[static_cast<size_t>(p.frameIndex)] = nullptr;
        ++frameHoles_;
    } else {
        joined_[static_cast<size_t>(-2 - p.frameIndex)] = nullptr;
    }
    p.frameIndex = -1;
}

// One awaiting a sequence that was stopped carries on in the next frame pass, or in the one
// running now if it comes later in start order than the sequence resuming.
void Scheduler::JoinStopped(Promise& w) {
    if (w.frameIndex == -1) JoinFrameList(w);
    Pass* pass = framePass_;
    if (pass && w.serial > pass->serial && w.serial < pass->endSerial) {
        const Entry e{w.serial, w.slot, w.resumes, 0};
        pass->late.insert(std::upper_bound(pass->late.begin(), pass->late.end(), e, BySerial), e);
    }
}

// The joined members merge into the list in start order, and the holes go.
void Scheduler::RebuildFrameList() {
    joined_.erase(std::remove(joined_.begin(), joined_.end(), nullptr), joined_.end());
    std::sort(joined_.begin(), joined_.end(), [](const Promise* a, const Promise* b) { return a->serial < b->serial; });
    rebuilt_.clear();
    rebuilt_.reserve(frameList_.size() - frameHoles_ + joined_.size());
    size_t j = 0;
    for (Promise* p : frameList_) {
        if (!p) continue;
        while (j < joined_.size() && joined_[j]->serial < p->serial) rebuilt_.push_back(joined_[j++]);
        rebuilt_.push_back(p);
    }
    while (j < joined_.size()) rebuilt_.push_back(joined_[j++]);
    for (size_t i = 0; i < rebuilt_.size(); ++i) rebuilt_[i]->frameIndex = static_cast<int32_t>(i);
    frameList_.swap(rebuilt_);
    rebuilt_.clear();
    joined_.clear();
    frameHoles_ = 0;
}

void Scheduler::Push(Queue& list, const Entry& e) {
    // Due during the pass that serves this list, and later in start order than the one
    // running: it resumes in this pass.
    if (pass_ && pass_->list == &list && e.serial > pass_->serial && e.serial < pass_->endSerial) {
        auto at = std::upper_bound(pass_->late.begin(), pass_->late.end(), e, BySerial);
        pass_->late.insert(at, e);
        return;
    }
    list.push_back(e);
}


SequenceHandle Scheduler::Start(SequenceOwner& owner, Sequence::Handle h) {
    Promise& p = h.promise();
    p.owner = &owner;
    p.state = std::make_shared<detail::SequenceState>();
    p.state->promise = &p;
    p.wait = detail::WaitKind::None;
    p.serial = nextSerial_++;
    p.resumes = 0;
    if (!freeSlots_.empty()) {
        p.slot = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[p.slot] = &p;
    } else {
        p.slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(&p);
    }
    ++owner.sequenceCount_;
    p.ownerPrev = nullptr;
    p.ownerNext = owner.sequences_;
    if (owner.sequences_) owner.sequences_->ownerPrev = &p;
    owner.sequences_ = &p;
    SequenceHandle handle(p.state);
    ResumeEntry(&p);
    return handle;
}

void Scheduler::Kill(Promise* p) {
    // A sequence stopped from inside itself (or from a sequence it started) is still
    // executing: it is freed when its resume returns.
    if (p->executing) {
        p->killed = true;
        return;
    }
    switch (p->wait) {
        case detail::WaitKind::FixedStep: --fixedWaiters_; break;
        case detail::WaitKind::EndOfFrame: --endOfFrameWaiters_; break;
        case detail::WaitKind::GameTime:
        case detail::WaitKind::RealTime: ++staleTimed_; break;
        default: break;
    }
    if (p->frameIndex != -1) LeaveFrameList(*p);
    const bool finished = Sequence::Handle::from_promise(*p).done();
    std::shared_ptr<detail::SequenceState> state = p->state;
    state->promise = nullptr;
    --p->owner->sequenceCount_;
    if (p->ownerPrev) p->ownerPrev->ownerNext = p->ownerNext;
    else p->owner->sequences_ = p->ownerNext;
    if (p->ownerNext) p->ownerNext->ownerPrev = p->ownerPrev;
    slots_[p->slot] = nullptr;
    freeSlots_.push_back(p->slot);
    Sequence::Handle::from_promise(*p).destroy();
    // Those awaiting a sequence that was stopped carry on in the next frame pass (one that ran
    // to its end resumes them at once, in ResumeWaiters).
    if (!finished)
        for (auto& weak : state->waiters)
            if (auto ws = weak.lock(); ws && ws->promise) {
                auto* w = static_cast<Promise*>(ws->promise);
                if (!w->killed && w->wait == detail::WaitKind::Sequence && w->waitingFor == state) JoinStopped(*w);
            }
}

void Scheduler::Stop(SequenceOwner& owner, const SequenceHandle& handle) {
    if (!handle.running()) return;
    auto* p = static_cast<Promise*>(handle.state()->promise);
    if (p->owner != &owner) return;
    Kill(p);
}

void Scheduler::StopAll(SequenceOwner& owner) {
    for (auto* p = owner.sequences_; p;) {
        auto* next = p->ownerNext;
        Kill(static_cast<Promise*>(p));
        p = next;
    }
}

template <class Over>
void Scheduler::RunPass(Queue& list, Queue& scan, Over over) {
    if (!std::is_sorted(scan.begin(), scan.end(), BySerial))
        StableSort(scan, sortBuffer_, BySerial);
    Pass pass;
    pass.list = &list;
    pass.endSerial = nextSerial_;  // sequences started during the pass wait for the next one
    Pass* outer = pass_;
    pass_ = &pass;
    size_t i = 0, k = 0;
    // The common case, a walk of the list alone, as long as nothing came due meanwhile.
    while (i < scan.size() && pass.late.empty()) {
        const Entry entry = scan[i++];
        Promise* p = Live(entry);
        if (!p) continue;
        pass.serial = entry.serial;
        if (over(*p)) ResumeEntry(p);
        else Append(list, entry);
    }
    for (;;) {
        // The earlier started of the two.
        const Entry* e = nullptr;
        bool late = false;
        if (i < scan.size()) e = &scan[i];
        if (k < pass.late.size() && (!e || pass.late[k].serial < e->serial)) e = &pass.late[k], late = true;
        if (!e) break;
        const Entry entry = *e;  // the resume may grow the late list
        (late ? k : i)++;
        Promise* p = Live(entry);
        if (!p) continue;
        pass.serial = entry.serial;
        if (over(*p)) ResumeEntry(p);
        else list.push_back(entry);  // not due yet: the next pass looks again
    }
    pass_ = outer;
}

void Scheduler::TakeDue(Queue& heap, double now) {
    while (!heap.empty() && heap.front().until <= now + kTimeEpsilon) {
        std::pop_heap(heap.begin(), heap.end(), WaitsLater);
        Entry e = heap.back();
        heap.pop_back();
        if (Live(e)) due_.push_back(e);
        else if (staleTimed_ > 0) --staleTimed_;
    }
}

// Sequences stopped while asleep stay in the timed queues until they would have been due;
// when they are many, they are swept out.
void Scheduler::PurgeTimed() {
    for (Queue* heap : {&gameTimeWaits_, &realTimeWaits_}) {
        heap->erase(std::remove_if(heap->begin(), heap->end(), [&](const Entry& e) { return !Live(e); }), heap->end());
        std::make_heap(heap->begin(), heap->end(), WaitsLater);
    }
    staleTimed_ = 0;
}

// The frame pass walks, in start order, the members of the frame list (those that joined since
// its last rebuild sorted apart), the timed waits that have come due and the stopped-child waits
// that come due while it runs.
void Scheduler::RunFramePass() {
    if (!joined_.empty() || frameHoles_ * 4 > frameList_.size()) RebuildFrameList();
    Pass pass;
    pass.endSerial = nextSerial_;  // sequences started during the pass wait for the next one
    framePass_ = &pass;
    const uint64_t frame = time_.frameCount;  // the pass runs within one frame
    auto over = [this, frame](const Promise& p) {
        if (p.wait == detail::WaitKind::Frame) [[likely]] return p.suspendedAt < frame;
        return WaitOver(p);
    };
    // The list does not grow or move during the pass (those who join wait in joined_); those
    // who leave it leave a null.
    Promise* const* list = frameList_.data();
    const size_t n = frameList_.size();
    size_t i = 0, j = 0, k = 0;
    // The common case: the list alone, as long as nothing else is due.
    if (due_.empty())
        while (i < n && pass.late.empty()) {
            Promise* p = list[i++];
            if (!p || p->killed) continue;
            pass.serial = p->serial;
            if (over(*p)) ResumeEntry(p);
        }
    for (;;) {
        // The earliest started of the three: the list, the timed waits due, the late ones.
        while (i < n && (!list[i] || list[i]->killed)) ++i;
        uint64_t best = UINT64_MAX;
        int from = -1;
        if (i < n) best = list[i]->serial, from = 0;
        if (j < due_.size() && due_[j].serial < best) best = due_[j].serial, from = 1;
        if (k < pass.late.size() && pass.late[k].serial < best) best = pass.late[k].serial, from = 2;
        if (from < 0) break;
        pass.serial = best;
        if (from == 0) {
            Promise* p = list[i++];
            if (over(*p)) ResumeEntry(p);
        } else if (from == 1) {
            const Entry e = due_[j++];
            Promise* p = Live(e);
            if (!p) continue;
            // Taken from a timed queue as due; not in the frame in which it began waiting.
            if (p->suspendedAt >= time_.frameCount) held_.push_back(e);
            else ResumeEntry(p);
        } else {
            const Entry e = pass.late[k++];
            if (Promise* p = Live(e); p && over(*p)) ResumeEntry(p);
        }
    }
    framePass_ = nullptr;
}

void Scheduler::ResumeFrame() {
    if (staleTimed_ > 64 && staleTimed_ * 2 > gameTimeWaits_.size() + realTimeWaits_.size()) PurgeTimed();
    due_.clear();
    held_.clear();
    TakeDue(gameTimeWaits_, time_.time);
    TakeDue(realTimeWaits_, time_.unscaledTime);
    std::sort(due_.begin(), due_.end(), BySerial);
    RunFramePass();
    for (const Entry& e : held_)
        if (Promise* p = Live(e)) {
            Queue& heap = p->wait == detail::WaitKind::RealTime ? realTimeWaits_ : gameTimeWaits_;
            heap.push_back(e);
            std::push_heap(heap.begin(), heap.end(), WaitsLater);
        }
    held_.clear();
    due_.clear();
}

void Scheduler::ResumeFixedStep() {
    if (fixedWaits_.empty()) return;
    scan_.clear();
    scan_.swap(fixedWaits_);
    RunPass(fixedWaits_, scan_, [this](const Promise& p) {
        return p.wait == detail::WaitKind::FixedStep && p.suspendedAt < time_.fixedStepCount;
    });
    scan_.clear();
}

void Scheduler::ResumeEndOfFrame() {
    if (endOfFrameWaits_.empty()) return;
    scan_.clear();
    scan_.swap(endOfFrameWaits_);
    RunPass(endOfFrameWaits_, scan_,
            [](const Promise& p) { return p.wait == detail::WaitKind::EndOfFrame; });
    scan_.clear();
}

// ---- delayed calls ---------------------------------------------------------------------

void Scheduler::Invoke(SequenceOwner& owner, DelayedAction action, double delay, double repeat) {
    calls_.push_back({time_.time + delay, nextCallSerial_++, &owner, action, repeat, time_.frameCount, false});
    std::push_heap(calls_.begin(), calls_.end(), CallLater);
}

void Scheduler::CancelInvoke(SequenceOwner& owner, std::string_view name) {
    for (auto& c : calls_)
        if (!c.cancelled && c.owner == &owner && (name.empty() || c.action.name == name)) {
            c.cancelled = true;
            ++cancelledCalls_;
        }
    if (runningCalls_)
        for (auto& c : dueCalls_)
            if (c.owner == &owner && (name.empty() || c.action.name == name)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const SequenceOwner& owner, std::string_view name) const {
    auto match = [&](const Call& c) { return !c.cancelled && c.owner == &owner && (name.empty() || c.action.name == name); };
    return std::any_of(calls_.begin(), calls_.end(), match) ||
           (runningCalls_ && std::any_of(dueCalls_.begin(), dueCalls_.end(), match));
}

void Scheduler::RunDueInvokes() {
    if (calls_.empty() || runningCalls_) return;
    while (!calls_.empty() && time_.time + kTimeEpsilon >= calls_.front().due) {
        std::pop_heap(calls_.begin(), calls_.end(), CallLater);
        Call c = calls_.back();
        calls_.pop_back();
        if (c.cancelled) --cancelledCalls_;
        else dueCalls_.push_back(c);
    }
    std::sort(dueCalls_.begin(), dueCalls_.end(), BySerial);
    runningCalls_ = true;
    for (size_t i = 0; i < dueCalls_.size(); ++i) {
        Call& c = dueCalls_[i];
        if (c.cancelled || c.scheduledFrame >= time_.frameCount) continue;  // not in the frame it was made
        if (c.repeat > 0) c.due += c.repeat;
        else c.cancelled = true;
        const Call call = c;
        call.action.run(*call.owner, call.action.target);
    }
    runningCalls_ = false;
    // Repeating calls, and those made this frame, wait for their next time.
    for (const Call& c : dueCalls_)
        if (!c.cancelled) {
            calls_.push_back(c);
            std::push_heap(calls_.begin(), calls_.end(), CallLater);
        }
    dueCalls_.clear();
    if (cancelledCalls_ > 64 && cancelledCalls_ * 2 > calls_.size()) {
        calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
                     calls_.end());
        std::make_heap(calls_.begin(), calls_.end(), CallLater);
        cancelledCalls_ = 0;
    }
}

void Scheduler::ForgetOwner(SequenceOwner& owner) {
    StopAll(owner);
    const size_t cancelledBefore = cancelledCalls_;
    CancelInvoke(owner, {});
    if (runningCalls_ || cancelledCalls_ == cancelledBefore) return;
    // The owner's calls go now: a later component at the same address must not meet them.
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
                 calls_.end());
    std::make_heap(calls_.begin(), calls_.end(), CallLater);
    cancelledCalls_ = 0;
}

}  // namespace engine
