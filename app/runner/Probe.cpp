#include "app/runner/Probe.h"

#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pet::runner {

engine::GameObject* FindByName(engine::Runtime& rt, std::string_view name) {
    engine::GameObject* active = nullptr;
    engine::GameObject* any = nullptr;
    rt.ForEachObject(
        [&](engine::GameObject& g) {
            if (active || g.name() != name) return;
            if (g.activeInHierarchy()) active = &g;
            else if (!any) any = &g;
        },
        true);
    return active ? active : any;
}

std::optional<engine::Vector2> UiCentre(engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect || !rect->canvas()) return std::nullopt;
    return rect->ScreenRect().center();
}

std::optional<std::string> TextOf(engine::GameObject& object) {
    // A button's label usually sits on a child.
    auto* text = object.GetComponent<engine::Text>();
    if (!text) text = object.GetComponentInChildren<engine::Text>(true);
    if (!text) return std::nullopt;
    return text->text;
}

std::string TaggedNames(engine::Runtime& rt, std::string_view tag) {
    std::string names;
    rt.ForEachObject([&](engine::GameObject& g) {
        if (!g.CompareTag(tag) || !g.activeInHierarchy()) return;
        if (!names.empty()) names += ',';
        names += g.name();
    });
    return names;
}

}  // namespace pet::runner
