#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine::ads {

// Handlers for one kind of ad event. The network raises events only inside Network::Pump.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Handlers run in the order added.
    void Add(Handler handler) {
        if (handler) handlers_.push_back(std::move(handler));
    }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }

    void Raise(Args... args) const {
        // A handler may add handlers or clear this event; those changes apply to the next raise.
        auto snapshot = handlers_;
        for (auto& handler : snapshot) handler(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine::ads
