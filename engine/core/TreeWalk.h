#pragma once
#include <vector>

#include "engine/core/Transform.h"

namespace engine::detail {

// Walks the hierarchy from `root` (included) depth first: parents before their children,
// earlier siblings first. `visit(Transform&)` returns whether to go on below that transform;
// its children are read after the visit, so the visit may change them.
template <class Visit>
void WalkTree(Transform& root, Visit&& visit) {
    std::vector<Transform*> stack{&root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (!visit(*t)) continue;
        const auto& children = t->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

}  // namespace engine::detail
