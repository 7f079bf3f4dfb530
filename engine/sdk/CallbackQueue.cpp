#include "engine/sdk/CallbackQueue.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine::sdk {

void CallbackQueue::Post(double delay, Callback fn) {
    if (!fn) return;
    // `!(delay > 0)` also catches NaN.
    double due = now_ + (delay > 0 ? delay : 0.0);
    pending_.emplace(Key{due, nextSeq_++}, std::move(fn));
}

void CallbackQueue::Pump(double realTime) {
    if (pumping_) {
        Log::Error("sdk: Pump called from one of its own callbacks; ignored");
        return;
    }
    if (realTime < now_) {
        Log::Warning("sdk: Pump time went backwards; the clock keeps its later time");
    }
    now_ = std::max(now_, realTime);
    pumping_ = true;
    // Anything posted from here on has a sequence at or past `limit`. Its due time is at least
    // now_, so it sorts after every older callback that is due, and the loop can stop at it.
    const std::uint64_t limit = nextSeq_;
    while (!pending_.empty()) {
        auto it = pending_.begin();
        if (it->first.first > now_ || it->first.second >= limit) break;
        auto node = pending_.extract(it);
        node.mapped()();
    }
    pumping_ = false;
}

}  // namespace engine::sdk
