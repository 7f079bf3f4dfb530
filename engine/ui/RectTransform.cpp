/*
 * Works out a UI element's rectangle from anchors, pivot and size, and keeps its Transform in line
 * with it. A root canvas takes its size from the screen; another element takes its size from the
 * parent's rectangle, so rect() recurses up the tree. UpdateLayout refreshes the Transforms, and
 * the world-space queries call it before they read positions. SyncIn remembers what it last wrote,
 * so that a direct move of the Transform can be told from a changed layout.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

Canvas* OwnRootCanvas(const RectTransform& rt) {
    auto* c = rt.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

RectTransform* ParentRect(const RectTransform& rt) {
    Transform* p = rt.transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }
}  // namespace

void RectTransform::Awake() {
    if (gameObject()->GetComponents<RectTransform>().size() > 1)
        Log::Error(gameObject()->name() + " has more than one RectTransform; the first one is used");
}

Vector2 RectTransform::ParentSize() {
    RectTransform* parent = ParentRect(*this);
    if (!parent) return {};
    Rect r = parent->rect();
    return {r.width, r.height};
}

Rect RectTransform::RectIn(Vector2 parentSize) const {
    // With anchors 0 and 1 in a parent 200 wide, a sizeDelta of -20 gives a width of 180. With
    // equal anchors the first term is zero and sizeDelta is the size itself.
    Vector2 size = Mul(anchorMax - anchorMin, parentSize) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() {
    if (Canvas* c = OwnRootCanvas(*this)) {
        // Dividing turns pixels into canvas units: 1920 pixels at a scale factor of 2 are 960
        // units.
        Vector2 size = ScreenSize() / c->effectiveScaleFactor();
        return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    }
    return RectIn(ParentSize());
}

void RectTransform::SyncAsRoot(Canvas& c) {
    // An overlay canvas sits on the screen: its pivot at the pivot's pixel, one canvas unit
    // being scaleFactor pixels.
    Transform* t = transform();
    float s = c.effectiveScaleFactor();
    Vector2 p = Mul(pivot, ScreenSize());
    Vector3 want{p.x, p.y, 0};
    if (t->position() != want) t->SetPosition(want);
    if (!(t->rotation() == Quaternion::identity())) t->SetRotation(Quaternion::identity());
    if (t->localScale() != Vector3{s, s, s}) t->SetLocalScale({s, s, s});
}

void RectTransform::SyncIn(const Rect& pr) {
    Transform* t = transform();
    Vector2 lo = pr.min() + Mul(anchorMin, {pr.width, pr.height});
    Vector2 hi = pr.min() + Mul(anchorMax, {pr.width, pr.height});
    // The pivot fraction picks the reference point between the two anchor points. In a parent
    // spanning -100 to 100, anchors 0.25 and 0.75 lie at -50 and 50, and a pivot of 0.5 gives 0.
    Vector2 reference = lo + Mul(hi - lo, pivot);
    Vector3 local = t->localPosition();
    // Before the first sync lastLocal_ holds no written position, so a difference from it means
    // nothing. Later, with the reference at 50 and the last position at 60, a Transform moved to
    // 75 yields an anchoredPosition of 25.
    bool movedDirectly = synced_ && (local.x != lastLocal_.x || local.y != lastLocal_.y);
    if (movedDirectly && anchoredPosition == lastAnchored_) anchoredPosition = Vector2{local.x, local.y} - reference;
    // The layout decides x and y; z stays as the Transform has it.
    Vector3 want{reference.x + anchoredPosition.x, reference.y + anchoredPosition.y, local.z};
    if (want != local) t->SetLocalPosition(want);
    synced_ = true;
    lastLocal_ = want;
    lastAnchored_ = anchoredPosition;
}

void RectTransform::Sync() {
    if (Canvas* c = OwnRootCanvas(*this)) {
        SyncAsRoot(*c);
        return;
    }
    if (RectTransform* parent = ParentRect(*this)) SyncIn(parent->rect());
}

void RectTransform::UpdateLayout() {
    std::vector<RectTransform*> chain;
    for (Transform* t = transform(); t; t = t->parent()) {
        auto* r = t->gameObject()->GetComponent<RectTransform>();
        // The chain ends at the first object without a RectTransform; what lies above it is not
        // laid out here.
        if (!r) break;
        chain.push_back(r);
    }
    // Collected from the element upwards, so walking it backwards places ancestors first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

Canvas* RectTransform::canvas() const {
    Canvas* root = nullptr;
    // Later finds overwrite earlier ones, which leaves the topmost canvas.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) {
    UpdateLayout();
    Rect r = rect();
    Transform* t = transform();
    corners[0] = t->TransformPoint({r.x, r.y, 0});
    corners[1] = t->TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = t->TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = t->TransformPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::ScreenRect() {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 p) {
    if (!canvas()) return false;
    UpdateLayout();
    Transform* t = transform();
    Vector3 scale = t->lossyScale();
    // An element scaled to nothing has no area to hit, and its scale could not be inverted below.
    if (std::fabs(scale.x) < 1e-9f || std::fabs(scale.y) < 1e-9f) return false;
    // The screen point looks straight into the screen (+z); meet the element's plane there,
    // which also handles elements tilted out of the screen plane.
    Vector3 origin = t->position();
    Vector3 normal = t->rotation() * Vector3::forward();
    if (std::fabs(normal.z) < 1e-6f) return false;
    // Solves the plane equation Dot(point - origin, normal) = 0 for z. An untilted element has the
    // normal (0, 0, 1), so the depth is simply origin.z.
    float depth = (Vector3::Dot(origin, normal) - (p.x * normal.x + p.y * normal.y)) / normal.z;
    Vector3 local = t->InverseTransformPoint({p.x, p.y, depth});
    return rect().Contains({local.x, local.y});
}

}  // namespace engine
