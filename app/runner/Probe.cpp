#include "app/runner/Probe.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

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

namespace {
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
    void Floats(std::initializer_list<float> fs) {
        for (float f : fs) {
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            Bytes(&bits, sizeof bits);
        }
    }
};
}  // namespace

std::string StateDigest(engine::Runtime& rt) {
    Fnv fnv;
    fnv.Text(rt.activeScene().name);
    rt.ForEachObject(
        [&](engine::GameObject& g) {
            engine::Transform* t = g.transform();
            engine::Vector3 p = t->localPosition(), s = t->localScale();
            engine::Quaternion q = t->localRotation();
            fnv.Text(g.name());
            unsigned char active = g.activeSelf();
            fnv.Bytes(&active, 1);
            fnv.Floats({p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z});
        },
        true);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv.h));
    return hex;
}

}  // namespace pet::runner
