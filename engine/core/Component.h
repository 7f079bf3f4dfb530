#pragma once
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Operations.h"
#include "engine/time/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct PointerEventData;

// Which per-frame hooks a class overrides; worked out from the class itself at AddComponent,
// so components without per-frame work cost nothing per frame.
enum HookMask : uint8_t { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4 };

// Base of every component. Hooks follow the lifecycle of the frame loop (see engine/README.md).
class Component : public Object, public SequenceOwner {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    const ClassInfo& classInfo() const { return *class_; }

    template <class T> T* GetComponent() const;

    // Timed sequences. Starting runs the first step at once; on an inactive object nothing
    // starts, an error line is logged and the handle is empty.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);  // only this component's sequences
    void StopAllSequences();

    // Delayed calls of this component's own no-argument operations, in game time.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float rate);
    void CancelInvoke(std::string_view operation);
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;
    bool IsInvoking() const;

    // Runs the named operation on every component of `target` that has it.
    static void SendMessage(GameObject& target, std::string_view operation, const OpArg& arg = {});

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* gameObject_ = nullptr;
    ClassInfo* class_ = nullptr;
    uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;     // OnEnable has run and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    int slot_[3] = {-1, -1, -1};  // positions in the runtime's update lists
};

template <class T>
constexpr uint8_t HookMaskFor() {
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    return m;
}

// Which UI pointer hooks a class overrides. The UI event system delivers an event to the
// nearest object (the element hit, then its parents) with a live component overriding it.
enum PointerHook : uint8_t {
    kPointerDown = 1, kPointerUp = 2, kPointerClick = 4, kPointerEnter = 8,
    kPointerExit = 16, kBeginDrag = 32, kDrag = 64, kEndDrag = 128
};

template <class T>
constexpr uint8_t PointerHookMaskFor() {
    using Hook = void (Component::*)(PointerEventData&);
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnPointerDown), Hook>) m |= kPointerDown;
    if constexpr (!std::is_same_v<decltype(&T::OnPointerUp), Hook>) m |= kPointerUp;
    if constexpr (!std::is_same_v<decltype(&T::OnPointerClick), Hook>) m |= kPointerClick;
    if constexpr (!std::is_same_v<decltype(&T::OnPointerEnter), Hook>) m |= kPointerEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnPointerExit), Hook>) m |= kPointerExit;
    if constexpr (!std::is_same_v<decltype(&T::OnBeginDrag), Hook>) m |= kBeginDrag;
    if constexpr (!std::is_same_v<decltype(&T::OnDrag), Hook>) m |= kDrag;
    if constexpr (!std::is_same_v<decltype(&T::OnEndDrag), Hook>) m |= kEndDrag;
    return m;
}

}  // namespace engine
