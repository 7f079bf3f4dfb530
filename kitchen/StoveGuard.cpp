/*
 * Polls the shared dragging and burner flags at start, before each physics step and each frame,
 * and fits two collider sets and a box volume to them. No previous state is remembered: each pass
 * compares the live values and writes just the differences.
 */
#include "kitchen/StoveGuard.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/IsDragging.h"

namespace pet {

namespace {

void Switch(const std::vector<engine::Ref<engine::Collider>>& colliders, bool on) {
    for (const engine::Ref<engine::Collider>& c : colliders)
        if (c && c->enabled() != on) c->SetEnabled(on);
}

std::vector<engine::Ref<engine::Collider>> CollidersOf(engine::Transform* child) {
    std::vector<engine::Ref<engine::Collider>> out;
    if (child)
        for (engine::Collider* c : child->gameObject()->GetComponents<engine::Collider>()) out.emplace_back(c);
    return out;
}

}  // namespace

void StoveGuard::Start() {
    free_ = CollidersOf(transform()->Find("Free"));
    taken_ = CollidersOf(transform()->Find("Taken"));
    Follow();
}

void StoveGuard::Follow() {
    if (burner != 1 && burner != 2) return;
    const bool held = IsDragging::IsDraggingItem;
    // The shared flags mean "free" when true, hence the negation. With nothing held, both collider
    // sets go off whatever this says.
    const bool taken = !(burner == 1 ? static_cast<bool>(IsDragging::Stove1) : static_cast<bool>(IsDragging::Stove2));
    Switch(free_, held && !taken);
    Switch(taken_, held && taken);
    FitVolume(taken ? takenTop : freeTop);
}

// The volume keeps its bottom and grows or shrinks at its top.
void StoveGuard::FitVolume(float top) {
    engine::BoxCollider* box = volume.get();
    if (!box) return;
    const engine::Vector3 size = box->size(), center = box->center();
    // With centre 1 and height 2 the bottom is 0; a top of 3 then gives height 3 and centre 1.5.
    const float bottom = center.y - size.y / 2;
    if (std::abs(bottom + size.y - top) < 1e-5f) return;
    box->SetSize({size.x, top - bottom, size.z});
    box->SetCenter({center.x, (bottom + top) / 2, center.z});
}

}  // namespace pet
