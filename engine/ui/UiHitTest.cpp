// Hit testing: which raycastable UI elements lie under a screen point, in draw order.
#include <algorithm>
#include <cmath>

#include "engine/base/StableSort.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr uint8_t kIsRect = 1, kIsGraphic = 2, kIsCanvas = 4;

// Root position then sibling indices, appended to `keys`: sorting by it gives hierarchy order.
void AppendHierarchyKey(Transform* t, const std::vector<GameObject*>& roots, std::vector<int>& keys) {
    const size_t start = keys.size();
    for (; t->parent(); t = t->parent()) keys.push_back(t->GetSiblingIndex());
    auto it = std::find(roots.begin(), roots.end(), t->gameObject());
    keys.push_back(static_cast<int>(it - roots.begin()));
    std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(start), keys.end());
}

}  // namespace

uint8_t EventSystem::KindOf(const Component& c) {
    auto [it, fresh] = kinds_.try_emplace(&c.classInfo(), 0);
    if (fresh) {
        // Every instance of a class has the same dynamic type, so one cast answers for all.
        if (dynamic_cast<const RectTransform*>(&c)) it->second |= kIsRect;
        if (dynamic_cast<const Graphic*>(&c)) it->second |= kIsGraphic;
        if (dynamic_cast<const Canvas*>(&c)) it->second |= kIsCanvas;
    }
    return it->second;
}

bool EventSystem::Target::Contains(Vector2 p) const {
    if (std::fabs(scale.x) < 1e-9f || std::fabs(scale.y) < 1e-9f) return false;
    // The screen point looks straight into the screen (+z); meet the element's plane there,
    // which also handles elements tilted out of the screen plane.
    Vector3 normal = rotation * Vector3::forward();
    if (std::fabs(normal.z) < 1e-6f) return false;
    float depth = (Vector3::Dot(position, normal) - (p.x * normal.x + p.y * normal.y)) / normal.z;
    Vector3 local = Quaternion::Inverse(rotation) * (Vector3{p.x, p.y, depth} - position);
    local.x /= scale.x;
    local.y /= scale.y;
    return local.x >= x && local.x <= x + width && local.y >= y && local.y <= y + height;
}

// Every buffer here is the event system's own and kept from pass to pass: a steady frame
// allocates nothing.
const std::vector<EventSystem::Target>& EventSystem::Collect() {
    canvases_.clear();
    keys_.clear();
    Runtime::current().Roots(roots_);
    detail::ForEachInstance<Canvas>(false, [&](Canvas* c) {
        if (c->isActiveAndEnabled() && c->isRootCanvas()) {
            size_t at = keys_.size();
            AppendHierarchyKey(c->transform(), roots_, keys_);
            canvases_.push_back({c, at, keys_.size() - at});
        }
        return true;
    });
    StableSort(canvases_, canvasBuffer_, [&](const CanvasEntry& a, const CanvasEntry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        auto ka = keys_.begin() + static_cast<std::ptrdiff_t>(a.keyAt);
        auto kb = keys_.begin() + static_cast<std::ptrdiff_t>(b.keyAt);
        return std::lexicographical_compare(ka, ka + static_cast<std::ptrdiff_t>(a.keyLength), kb,
                                            kb + static_cast<std::ptrdiff_t>(b.keyLength));
    });

    // Poses are composed down the tree as Transform composes them, so that each element costs
    // the same whatever its depth.
    std::vector<Target>& out = targets_;
    std::vector<Node>& stack = stack_;
    std::vector<Graphic*>& graphics = graphics_;
    out.clear();
    stack.clear();
    for (const CanvasEntry& entry : canvases_) {
        Canvas* canvas = entry.canvas;
        Transform* ct = canvas->transform();
        auto* crt = canvas->GetComponent<RectTransform>();
        if (!crt) continue;
        crt->SyncAsRoot(*canvas);
        Transform* parent = ct->parent();
        stack.push_back({ct, false, {}, parent ? parent->position() : Vector3{},
                         parent ? parent->rotation() : Quaternion::identity(),
                         parent ? parent->lossyScale() : Vector3::one()});
        while (!stack.empty()) {
            Node n = stack.back();
            stack.pop_back();
            GameObject* go = n.t->gameObject();
            if (!go->activeSelf()) continue;
            RectTransform* rt = nullptr;
            bool hidden = false;
            graphics.clear();
            const auto& comps = go->components();
            for (size_t i = 1; i < comps.size(); ++i) {  // [0] is the Transform
                Component* c = comps[i].get();
                uint8_t kind = KindOf(*c);
                if ((kind & kIsRect) && !rt) rt = static_cast<RectTransform*>(c);
                if (kind & kIsGraphic) graphics.push_back(static_cast<Graphic*>(c));
                if ((kind & kIsCanvas) && !c->isActiveAndEnabled()) hidden = true;
            }
            if (hidden) continue;  // a disabled canvas hides everything below it
            Rect own{};
            if (rt) {
                if (n.t == ct) own = rt->rect();
                else {
                    if (n.hasParentRect) rt->SyncIn(n.parentRect);
                    own = rt->RectIn(n.hasParentRect ? Vector2{n.parentRect.width, n.parentRect.height} : Vector2{});
                }
            }
            Vector3 position = n.position + n.rotation * Vector3::Scale(n.scale, n.t->localPosition());
            Quaternion rotation = n.rotation * n.t->localRotation();
            Vector3 scale = Vector3::Scale(n.scale, n.t->localScale());
            if (rt)
                for (Graphic* g : graphics)
                    if (g->raycastTarget && g->isActiveAndEnabled())
                        out.push_back({go, own.x, own.y, own.width, own.height, position, rotation, scale});
            const auto& children = n.t->children();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                stack.push_back({*it, rt != nullptr, own, position, rotation, scale});
        }
    }
    return out;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 p) {
    std::vector<GameObject*> hits;
    const auto& targets = Collect();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (std::find(hits.begin(), hits.end(), it->object) == hits.end() && it->Contains(p)) hits.push_back(it->object);
    return hits;
}

GameObject* EventSystem::RaycastTop(Vector2 p) {
    const auto& targets = Collect();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->Contains(p)) return it->object;
    return nullptr;
}

}  // namespace engine
