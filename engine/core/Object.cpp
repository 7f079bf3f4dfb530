/*
 * Marks an object dead for its Refs, and keeps the reset callbacks that each new Runtime runs in
 * the order they were registered.
 */
#include "engine/core/Object.h"

#include <functional>
#include <vector>

#include "engine/core/LaunchStatic.h"

namespace engine {

Object::~Object() { life_->alive = false; }

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void detail::RegisterLaunchReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetLaunchStatics() {
    for (auto& r : Resets()) r();
}

}  // namespace engine
