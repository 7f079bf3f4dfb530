/*
 * Looks things up in the running scene and reduces them to plain values: an object, a point, a
 * string or a hash. A caller usually starts with FindByName and hands the object on to UiCentre,
 * TextOf, AimPoint or ChildNames, while ObjectsWithClass, TaggedNames and StateDigest walk the
 * whole scene themselves. No results are kept between calls, so each answer holds only for the
 * moment it was asked.
 */
#include "app/runner/Probe.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/math/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pet::runner {

// The walk visits inactive objects too, and the callback cannot stop it, so once an active match
// is held the remaining visits return at once. With an inactive Door followed by an active Door,
// the second one is returned.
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

namespace {

// The first point sets both corners, so no starting value leaks into the box: points at x 2 and 4
// give a centre of 3. Check `any` before asking for the centre.
struct Box {
    bool any = false;
    engine::Vector3 lo, hi;
    void Add(engine::Vector3 p) {
        if (!any) {
            lo = hi = p;
            any = true;
            return;
        }
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    engine::Vector3 centre() const { return (lo + hi) * 0.5f; }
};

}  // namespace

engine::Vector3 AimPoint(engine::GameObject& object) {
    Box solid, triggers;
    for (engine::Collider* c : object.GetComponents<engine::Collider>()) {
        if (!c->isActiveAndEnabled()) continue;
        const engine::Bounds b = c->bounds();
        // Kept apart so that a wide trigger zone around a solid object does not pull the aim off
        // the solid part.
        Box& box = c->isTrigger() ? triggers : solid;
        box.Add(b.center - b.extents);
        box.Add(b.center + b.extents);
    }
    if (solid.any) return solid.centre();
    if (triggers.any) return triggers.centre();
    auto* filter = object.GetComponent<engine::MeshFilter>();
    auto* renderer = object.GetComponent<engine::Renderer>();
    if (filter && renderer && filter->sharedMesh() && filter->sharedMesh()->vertexCount() > 0) {
        const engine::Vector3 lo = filter->sharedMesh()->boundsMin(), hi = filter->sharedMesh()->boundsMax();
        Box box;
        // The bits of i pick the corner: 5 is binary 101, which takes hi.x, lo.y and hi.z. Under a
        // rotation any corner can be the outermost, so the world box needs all eight.
        for (int i = 0; i < 8; ++i)
            box.Add(object.transform()->TransformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
        return box.centre();
    }
    return object.transform()->position();
}

std::string FormatPosition(engine::Vector3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.3f,%.3f,%.3f", p.x, p.y, p.z);
    return buf;
}

std::string ChildNames(engine::GameObject& object) {
    std::string names;
    for (engine::Transform* child : object.transform()->children()) {
        if (!child->gameObject()->activeInHierarchy()) continue;
        if (!names.empty()) names += ',';
        names += child->gameObject()->name();
    }
    return names;
}

std::string ObjectsWithClass(engine::Runtime& rt, std::string_view className) {
    // The class is resolved once and then compared by descriptor address, not by name. The return
    // after a match leaves only the callback, so an object with two such components is listed
    // once.
    const engine::ClassInfo* wanted = engine::FindClass(className);
    std::string names;
    if (!wanted) return names;
    rt.ForEachObject([&](engine::GameObject& g) {
        if (!g.activeInHierarchy()) return;
        for (const auto& c : g.components()) {
            if (&c->classInfo() != wanted) continue;
            if (!names.empty()) names += ',';
            names += g.name();
            return;
        }
    });
    return names;
}

std::string TaggedNames(engine::Runtime& rt, std::string_view tag) {
    std::string names;
    // Names are not made unique: two tagged objects called Bowl give "Bowl,Bowl".
    rt.ForEachObject([&](engine::GameObject& g) {
        if (!g.CompareTag(tag) || !g.activeInHierarchy()) return;
        if (!names.empty()) names += ',';
        names += g.name();
    });
    return names;
}

namespace {
// Each byte is mixed into the running value, which wraps at 64 bits, so the order of the calls
// counts as much as the data. Changing a constant changes the digests and breaks the `expect
// digest` lines of existing recordings.
struct Fnv {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // The terminating null is hashed as a separator, so "ab" then "c" differs from "a" then "bc".
    void Text(const std::string& s) { Bytes(s.data(), s.size() + 1); }
    void Floats(std::initializer_list<float> fs) {
        for (float f : fs) {
            uint32_t bits;
            // Hashes the bit pattern, so even 0 and -0 give different digests.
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
    // The progress too: every key that reads other than 0, by key.
    for (auto& [key, value] : engine::Prefs::store()->Values()) {
        fnv.Text(key);
        fnv.Bytes(&value, sizeof value);
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv.h));
    return hex;
}

}  // namespace pet::runner
