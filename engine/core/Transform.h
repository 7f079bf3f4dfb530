#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

enum class Space { World, Self };

// Told when a transform's world pose or parent changes (the physics world keeps bodies in step).
class TransformListener {
public:
    virtual ~TransformListener() = default;
    virtual void OnTransformChanged(Transform& t) = 0;
    virtual void OnParentChanged(Transform& t) { OnTransformChanged(t); }
};

// Position, rotation and scale of an object, relative to its parent. Every object has one.
class Transform final : public Component {
public:
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    void SetPositionAndRotation(Vector3 p, Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 lossyScale() const;  // approximate world scale (exact without rotated non-uniform parents)

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Transform* parent() const { return parent_; }
    // Null parent detaches. With worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // null when out of range
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(std::string_view childName) const;  // direct child by name
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

    // One listener at a time; the engine's physics world uses it.
    void SetListener(TransformListener* l) { listener_ = l; }
    TransformListener* listener() const { return listener_; }
    // Sets the world pose without telling this transform's own listener (physics writing back).
    void SetWorldPoseSilently(Vector3 p, Quaternion q);

private:
    friend class GameObject;
    friend class Runtime;
    void NotifyChanged();
    void NotifyParentChanged();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformListener* listener_ = nullptr;
};

}  // namespace engine
