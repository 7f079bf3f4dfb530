// The pointer-event state machine: hover, press, drag, release and click, delivered to the
// handlers found from the element hit (UiHitTest.cpp finds it).
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

bool Handles(const Component& c, PointerHook hook) {
    return c.isActiveAndEnabled() && (c.classInfo().pointerHooks & hook);
}

// The nearest object from `start` up through its parents with a live handler for `hook`.
GameObject* FindHandler(GameObject* start, PointerHook hook) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (Handles(*c, hook)) return t->gameObject();
    return nullptr;
}

void Call(Component& c, PointerHook hook, PointerEventData& data) {
    switch (hook) {
        case kPointerDown: c.OnPointerDown(data); break;
        case kPointerUp: c.OnPointerUp(data); break;
        case kPointerClick: c.OnPointerClick(data); break;
        case kPointerEnter: c.OnPointerEnter(data); break;
        case kPointerExit: c.OnPointerExit(data); break;
        case kBeginDrag: c.OnBeginDrag(data); break;
        case kDrag: c.OnDrag(data); break;
        case kEndDrag: c.OnEndDrag(data); break;
    }
}

// Every live handler of `hook` on the object gets the event; a handler may switch off or
// destroy the others, so each is checked again right before its call.
void Deliver(GameObject* go, PointerHook hook, PointerEventData& data) {
    if (!go) return;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (Handles(*c, hook)) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (t && Handles(*t, hook)) Call(*t, hook, data);
}

std::vector<GameObject*> Chain(GameObject* go) {
    std::vector<GameObject*> out;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) out.push_back(t->gameObject());
    return out;
}

}  // namespace

EventSystem* EventSystem::current() {
    Runtime* rt = Runtime::currentOrNull();
    return rt ? rt->Find<EventSystem>() : nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    auto& rt = Runtime::current();
    if (overUiFrame_ == rt.time().frameCount) return overUi_;
    return RaycastTop(rt.input().primaryPosition()) != nullptr;
}

void EventSystem::BeginFrame() {
    // Keeps the Transforms of UI elements (their world positions) in step with their layout.
    Collect();
}

void EventSystem::PointerEvents() {
    auto& rt = Runtime::current();
    InputState& in = rt.input();
    bool fingerDown = std::any_of(in.touches().begin(), in.touches().end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    if (fingerDown) touchPointer_ = true;
    else if (in.mouseHeld() || in.mousePosition() != lastMouse_) touchPointer_ = false;
    lastMouse_ = in.mousePosition();

    // A lifted finger is no pointer at all, except in the frame it lifts.
    bool present = !touchPointer_ || fingerDown || in.primaryUp();
    Vector2 pos = in.primaryPosition();
    GameObject* hit = present ? RaycastTop(pos) : nullptr;
    overUi_ = hit != nullptr;
    overUiFrame_ = rt.time().frameCount;

    data_.position = pos;
    data_.pointerId = touchPointer_ && !in.touches().empty() ? in.touches().front().fingerId : -1;
    data_.button = PointerButton::Left;
    // Enter comes before a press in the same frame, so a handler sees the press over itself.
    UpdateHover(hit);
    if (in.primaryDown()) Press(hit);
    if (pressActive_ && in.primaryHeld()) Drag();
    if (pressActive_ && in.primaryUp()) Release(hit);
    if (touchPointer_ && in.primaryUp()) UpdateHover(nullptr);
}

void EventSystem::UpdateHover(GameObject* hit) {
    if (!hovered_.empty() && hovered_.front().get() == hit && hit) return;
    if (hovered_.empty() && !hit) return;
    auto next = Chain(hit);
    auto inNext = [&](GameObject* g) { return std::find(next.begin(), next.end(), g) != next.end(); };
    // Objects above the lowest common ancestor keep the pointer: they get neither event.
    GameObject* common = nullptr;
    for (auto& r : hovered_)
        if (r && inNext(r.get())) {
            common = r.get();
            break;
        }
    auto old = hovered_;
    data_.pointerEnter = hit;
    for (auto& r : old) {
        if (r.get() == common) break;
        if (r) Deliver(r.get(), kPointerExit, data_);
    }
    for (GameObject* g : next) {
        if (g == common) break;
        Deliver(g, kPointerEnter, data_);
    }
    hovered_.assign(next.begin(), next.end());
}

void EventSystem::Press(GameObject* hit) {
    data_.pressPosition = data_.position;
    data_.delta = {};
    data_.eligibleForClick = true;
    data_.dragging = false;
    data_.rawPointerPress = hit;
    lastEventPosition_ = data_.position;
    pressActive_ = true;

    GameObject* down = FindHandler(hit, kPointerDown);
    Deliver(down, kPointerDown, data_);
    // With no down handler, the press belongs to whoever would take the click.
    data_.pointerPress = down ? down : FindHandler(hit, kPointerClick);
    data_.pointerDrag = FindHandler(hit, kDrag);
}

void EventSystem::Drag() {
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    Vector2 moved = data_.position - lastEventPosition_;
    if (!data_.dragging) {
        float threshold = static_cast<float>(pixelDragThreshold);
        if ((data_.position - data_.pressPosition).sqrMagnitude() < threshold * threshold) return;
        data_.dragging = true;
        data_.delta = moved;
        Deliver(drag, kBeginDrag, data_);
        // A drag taken by another object than the pressed one cancels the press and its click.
        if (data_.pointerPress && data_.pointerPress.get() != drag) {
            Deliver(data_.pointerPress.get(), kPointerUp, data_);
            data_.eligibleForClick = false;
            data_.pointerPress = nullptr;
            data_.rawPointerPress = nullptr;
        }
    }
    if (moved.sqrMagnitude() > 0 && data_.pointerDrag) {
        data_.delta = moved;
        Deliver(data_.pointerDrag.get(), kDrag, data_);
        lastEventPosition_ = data_.position;
    }
}

void EventSystem::Release(GameObject* hit) {
    data_.delta = data_.position - lastEventPosition_;
    GameObject* pressed = data_.pointerPress.get();
    Deliver(pressed, kPointerUp, data_);
    if (pressed && data_.eligibleForClick && FindHandler(hit, kPointerClick) == pressed)
        Deliver(pressed, kPointerClick, data_);
    if (data_.dragging) Deliver(data_.pointerDrag.get(), kEndDrag, data_);
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.dragging = false;
    data_.eligibleForClick = false;
    pressActive_ = false;
}

void EventSystem::Reset() {
    data_ = PointerEventData{};
    hovered_.clear();
    pressActive_ = false;
}

void EventSystem::SceneLoaded(int) { Reset(); }

}  // namespace engine
