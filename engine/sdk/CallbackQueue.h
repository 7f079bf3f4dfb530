#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace engine::sdk {

// Callbacks waiting for their time on a clock that only Pump moves. The simulated SDKs post
// everything they report here, so nothing reaches the caller from inside one of its own calls.
class CallbackQueue {
public:
    using Callback = std::function<void()>;

    // Runs fn in the first Pump whose time is at or after now() + delay; never within Post.
    void Post(double delay, Callback fn);

    // Moves the clock to realTime (never backwards) and runs what is due, by due time, then by
    // posting order. Callbacks posted while pumping wait for the next Pump, even if already due.
    // Must not be called from one of its own callbacks.
    void Pump(double realTime);

    double now() const { return now_; }
    std::size_t pending() const { return pending_.size(); }
    void Clear() { pending_.clear(); }

private:
    using Key = std::pair<double, std::uint64_t>;  // due time, posting order
    std::map<Key, Callback> pending_;
    std::uint64_t nextSeq_ = 0;
    double now_ = 0;
    bool pumping_ = false;
};

}  // namespace engine::sdk
