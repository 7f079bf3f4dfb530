/*
 * Composes world poses from local position, rotation and scale along the parent chain, and turns
 * world-space requests back into local values. World poses are not cached, so a change to a parent
 * shows in its descendants at the next read. Setters store the local values first and then notify
 * the listeners on the transform and on everything below it. SetParent also keeps the child lists,
 * the objects' scene and their active state in step with the new hierarchy.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
};

Pose WorldPose(const Transform* t) {
    const Transform* chain[64];
    int n = 0;
    // Collected from the transform up to its root, then composed the other way, because each local
    // position is expressed in its parent's space.
    for (const Transform* p = t; p && n < 64; p = p->parent()) chain[n++] = p;
    Pose pose;
    for (int i = n - 1; i >= 0; --i) {
        const Transform* c = chain[i];
        // Position comes before rotation and scale, which must still be the parent's here. With a
        // parent at x = 10 and scale 2, a child at local x = 1 lands at 10 + 2 * 1 = 12.
        pose.position = pose.position + pose.rotation * Vector3::Scale(pose.scale, c->localPosition());
        pose.rotation = pose.rotation * c->localRotation();
        pose.scale = Vector3::Scale(pose.scale, c->localScale());
    }
    return pose;
}

// An axis scaled to zero has no inverse; returning 0 maps its points to local 0 instead of
// infinity.
float SafeInverse(float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 0.0f; }
}  // namespace

// A root's pose is its local one; written as the composition above would compute it (adding
// zero turns -0 into 0), so that both give the same bits.
Vector3 Transform::position() const { return parent_ ? WorldPose(this).position : Vector3{} + localPosition_; }
Quaternion Transform::rotation() const {
    return parent_ ? WorldPose(this).rotation : Quaternion::identity() * localRotation_;
}
Vector3 Transform::lossyScale() const { return WorldPose(this).scale; }

Vector3 Transform::TransformPoint(Vector3 p) const {
    Pose w = WorldPose(this);
    return w.position + w.rotation * Vector3::Scale(w.scale, p);
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Pose w = WorldPose(this);
    // Undoes TransformPoint in reverse order: offset, rotation, then scale. In the example above,
    // world x = 12 becomes 2, then 1.
    Vector3 local = Quaternion::Inverse(w.rotation) * (p - w.position);
    return {local.x * SafeInverse(w.scale.x), local.y * SafeInverse(w.scale.y), local.z * SafeInverse(w.scale.z)};
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    NotifyChanged();
}

void Transform::SetRotation(Quaternion q) {
    // Removing the parent's rotation on the left leaves the local one; normalizing keeps rounding
    // errors from building up over repeated calls.
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q;
    NotifyChanged();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = (Quaternion::Inverse(parent_->rotation()) * q).normalized();
    } else {
        localPosition_ = p;
        localRotation_ = q;
    }
    // One notification after both values are stored, so a listener never sees the new position
    // with the old rotation.
    NotifyChanged();
}

void Transform::SetWorldPoseSilently(Vector3 p, Quaternion q) {
    TransformListener* own = listener_;
    // Only this transform's listener is muted. The children moved too, so theirs are still told.
    listener_ = nullptr;
    SetPositionAndRotation(p, q);
    listener_ = own;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    NotifyChanged();
}

void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    NotifyChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    NotifyChanged();
}

void Transform::NotifyChanged() {
    if (listener_) listener_->OnTransformChanged(*this);
    // An index rather than an iterator, so the loop stays valid if a listener adds children and
    // the vector reallocates.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyChanged();
}

void Transform::NotifyParentChanged() {
    if (listener_) listener_->OnParentChanged(*this);
    // Further down only the world pose has changed, not the parent, so descendants get the
    // ordinary notification.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyChanged();
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf is true for the transform itself, so this also rejects self-parenting. A cycle
    // would make root() loop forever.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot make " + gameObject()->name() + " a child of its own descendant " +
                   parent->gameObject()->name());
        return;
    }
    GameObject* go = gameObject();
    bool wasActive = go->activeInHierarchy();
    // Read before relinking; afterwards the same local values would be composed through the new
    // parent.
    Pose world = WorldPose(this);
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Without worldPositionStays the local values are left alone and the object moves with its new
    // parent. With it they are solved again: world scale 2 under a parent of scale 4 becomes local
    // scale 0.5.
    if (worldPositionStays) {
        if (parent_) {
            Pose p = WorldPose(parent_);
            localPosition_ = parent_->InverseTransformPoint(world.position);
            localRotation_ = (Quaternion::Inverse(p.rotation) * world.rotation).normalized();
            localScale_ = {world.scale.x * SafeInverse(p.scale.x), world.scale.y * SafeInverse(p.scale.y),
                           world.scale.z * SafeInverse(p.scale.z)};
        } else {
            localPosition_ = world.position;
            localRotation_ = world.rotation;
            localScale_ = world.scale;
        }
    }
    // An object belongs to its root's scene.
    if (parent_) {
        // The whole subtree takes the new parent's scene. A detached object skips this and keeps
        // the scene it had.
        int scene = parent_->gameObject()->sceneHandle();
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject()->scene_ = scene;
            for (Transform* c : t->children_) stack.push_back(c);
        }
    }
    NotifyParentChanged();
    // Compared with the state before the move, since going under an inactive parent, or leaving
    // one, can change it without the object's own setting being touched.
    if (go->activeInHierarchy() != wasActive) go->runtime_->ActiveChanged(*go, wasActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject()->name() == childName) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::Translate(Vector3 delta, Space space) {
    // A Self delta is turned by the world rotation but not scaled, so its length is in world
    // units.
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) SetLocalRotation((localRotation_ * q).normalized());
    else SetRotation((q * rotation()).normalized());
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self) SetLocalRotation((localRotation_ * Quaternion::AngleAxis(degrees, axis)).normalized());
    else SetRotation((Quaternion::AngleAxis(degrees, axis) * rotation()).normalized());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    Pose w = WorldPose(this);
    // The offset from the point is rotated and added back: from x = 3, half a turn about the up
    // axis through x = 1 takes the offset 2 to -2 and ends at x = -1.
    SetPositionAndRotation(point + q * (w.position - point), (q * w.rotation).normalized());
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    Vector3 d = target - position();
    // A target at the transform's own position gives no direction, so the rotation is kept.
    if (d.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(d, worldUp));
}

}  // namespace engine
