#pragma once
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
void RegisterLaunchReset(std::function<void()> reset);
}

// Resets every LaunchStatic to its initial value; the runtime calls it at each launch.
void ResetLaunchStatics();

// A process-wide static of the game that starts from its initial value at every launch
// (each new Runtime), and keeps its value through scene loads.
template <class T>
class LaunchStatic {
public:
    template <class... Args>
    explicit LaunchStatic(Args&&... args) : initial_(std::forward<Args>(args)...), value_(initial_) {
        detail::RegisterLaunchReset([this] { value_ = initial_; });
    }
    LaunchStatic(const LaunchStatic&) = delete;

    LaunchStatic& operator=(const T& v) {
        value_ = v;
        return *this;
    }
    LaunchStatic& operator=(T&& v) {
        value_ = std::move(v);
        return *this;
    }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& get() { return value_; }
    const T& get() const { return value_; }
    // For pointers and Refs: `GameManager::instance->UpdateCoins()`.
    decltype(auto) operator->() {
        if constexpr (std::is_pointer_v<T>) return value_;
        else return (value_);
    }
    LaunchStatic& operator++() { ++value_; return *this; }
    LaunchStatic& operator+=(const T& v) { value_ += v; return *this; }

private:
    T initial_;
    T value_;
};

}  // namespace engine
