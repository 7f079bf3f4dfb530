#include "app/runner/ScreenView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "app/runner/Probe.h"
#include "engine/base/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pet::runner {

namespace {

using engine::Vector2;
using engine::Vector3;

// The screen bounds being gathered, engine pixels (bottom-left).
struct Extent {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void Add(Vector2 p) {
        if (!any) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            any = true;
            return;
        }
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
};

// Sets the view's bounds from engine pixels, turned to the top-left origin.
void SetBounds(ScreenView& view, float x0, float y0, float x1, float y1) {
    const auto h = static_cast<float>(engine::Screen::height());
    view.x0 = x0;
    view.x1 = x1;
    view.y0 = h - y1;
    view.y1 = h - y0;
}

bool OnScreen(Vector2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(engine::Screen::width()) &&
           p.y <= static_cast<float>(engine::Screen::height());
}

// The mesh an active, enabled renderer draws (null when it draws none).
const engine::Mesh* DrawnMesh(engine::GameObject& go) {
    auto* renderer = go.GetComponent<engine::MeshRenderer>();
    auto* filter = go.GetComponent<engine::MeshFilter>();
    if (!renderer || !renderer->isActiveAndEnabled() || !filter) return nullptr;
    const engine::Mesh* mesh = filter->sharedMesh().get();
    return mesh && !mesh->vertices.empty() && !mesh->triangles.empty() ? mesh : nullptr;
}

// Drawn without blending, so it hides what is behind it (a missing material draws opaque).
bool Opaque(engine::GameObject& go) {
    auto material = go.GetComponent<engine::MeshRenderer>()->sharedMaterial();
    return !material || material->color.a >= 1;
}

// The nearest front face of `go`'s mesh on the ray from `eye` along unit `dir`, within `(near,
// far)`; faces turned away from the eye are not drawn, so they hide nothing.
bool FrontFaceBetween(engine::GameObject& go, const engine::Mesh& mesh, Vector3 eye, Vector3 dir, float near,
                      float far) {
    const engine::Transform& t = *go.transform();
    const Vector3 scale = t.lossyScale();
    // A mirroring scale turns the winding over.
    const float facing = scale.x * scale.y * scale.z < 0 ? -1.f : 1.f;
    std::vector<Vector3> world(mesh.vertices.size());
    for (size_t i = 0; i < world.size(); ++i) world[i] = t.TransformPoint(mesh.vertices[i]);
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const Vector3 a = world[static_cast<size_t>(mesh.triangles[i])];
        const Vector3 b = world[static_cast<size_t>(mesh.triangles[i + 1])];
        const Vector3 c = world[static_cast<size_t>(mesh.triangles[i + 2])];
        const Vector3 e1 = b - a, e2 = c - a;
        if (facing * Vector3::Dot(Vector3::Cross(e1, e2), eye - a) <= 0) continue;
        // Moller-Trumbore.
        const Vector3 p = Vector3::Cross(dir, e2);
        const float det = Vector3::Dot(e1, p);
        if (std::fabs(det) < 1e-12f) continue;
        const Vector3 s = eye - a;
        const float u = Vector3::Dot(s, p) / det;
        if (u < 0 || u > 1) continue;
        const Vector3 q = Vector3::Cross(s, e1);
        const float v = Vector3::Dot(dir, q) / det;
        if (v < 0 || u + v > 1) continue;
        const float along = Vector3::Dot(e2, q) / det;
        if (along > near && along < far) return true;
    }
    return false;
}

// Every drawn UI element in draw order: root canvases by sorting order (then hierarchy), each
// canvas's elements parents first.
std::vector<engine::Graphic*> DrawnGraphics(engine::Runtime& rt) {
    struct Entry {
        engine::Graphic* graphic;
        int order;
    };
    std::vector<Entry> entries;
    rt.ForEachObject([&](engine::GameObject& go) {
        auto* graphic = go.GetComponent<engine::Graphic>();
        auto* rect = go.GetComponent<engine::RectTransform>();
        if (!graphic || !graphic->isActiveAndEnabled() || !rect || !rect->canvas() || graphic->color.a <= 0) return;
        if (auto* image = dynamic_cast<engine::Image*>(graphic); image && image->fillAmount() <= 0) return;
        if (auto* text = dynamic_cast<engine::Text*>(graphic); text && text->text.empty()) return;
        // A switched-off canvas hides everything below it.
        for (engine::Transform* t = go.transform(); t; t = t->parent())
            if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>(); canvas && !canvas->isActiveAndEnabled())
                return;
        entries.push_back({graphic, rect->canvas()->rootCanvas()->sortingOrder});
    });
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    std::vector<engine::Graphic*> out;
    for (const Entry& e : entries) out.push_back(e.graphic);
    return out;
}

// The topmost drawn element over `p` (engine pixels) that is not `self` or below it, drawn after
// `after` when it is given; null when none.
engine::GameObject* CoverAt(const std::vector<engine::Graphic*>& drawn, Vector2 p, const engine::Transform* self,
                            const engine::Graphic* after) {
    size_t from = 0;
    if (after)
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i] == after) from = i + 1;
    for (size_t i = drawn.size(); i-- > from;) {
        engine::GameObject* go = drawn[i]->gameObject();
        if (self && go->transform()->IsChildOf(self)) continue;
        if (go->GetComponent<engine::RectTransform>()->ScreenRect().Contains(p)) return go;
    }
    return nullptr;
}

void LookAtElement(engine::Runtime& rt, engine::GameObject& go, ScreenView& view) {
    const engine::Rect r = go.GetComponent<engine::RectTransform>()->ScreenRect();
    SetBounds(view, r.x, r.y, r.x + r.width, r.y + r.height);
    const Vector2 centre = r.center();
    if (!OnScreen(centre)) {
        view.why = "out of view";
        return;
    }
    const std::vector<engine::Graphic*> drawn = DrawnGraphics(rt);
    // Drawn after the element itself: its own graphic when it has one, else after its parents.
    const engine::Graphic* own = go.GetComponent<engine::Graphic>();
    const bool listed = own && std::find(drawn.begin(), drawn.end(), own) != drawn.end();
    if (engine::GameObject* cover = CoverAt(drawn, centre, go.transform(), listed ? own : nullptr)) {
        // Without a graphic of its own, only what lies over it counts: not its parents' panels.
        if (listed || !go.transform()->IsChildOf(cover->transform())) {
            view.why = "covered by " + cover->name();
            return;
        }
    }
    view.visible = true;
}

void LookAtObject(engine::Runtime& rt, engine::GameObject& go, ScreenView& view) {
    engine::Camera* camera = engine::Camera::current();
    if (!camera) {
        view.why = "no camera";
        return;
    }
    // The bounds: every drawn mesh of the object and its active children, and its colliders.
    std::vector<Vector3> corners;
    auto box = [&](Vector3 lo, Vector3 hi, const engine::Transform* t) {
        for (int i = 0; i < 8; ++i) {
            const Vector3 p{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
            corners.push_back(t ? t->TransformPoint(p) : p);
        }
    };
    rt.ForEachObject([&](engine::GameObject& part) {
        if (!part.transform()->IsChildOf(go.transform())) return;
        if (const engine::Mesh* mesh = DrawnMesh(part)) box(mesh->boundsMin(), mesh->boundsMax(), part.transform());
    });
    for (engine::Collider* c : go.GetComponents<engine::Collider>())
        if (c->isActiveAndEnabled()) box(c->bounds().center - c->bounds().extents, c->bounds().center + c->bounds().extents, nullptr);
    const Vector3 aim = AimPoint(go);
    if (corners.empty()) corners.push_back(aim);
    Extent extent;
    for (const Vector3& p : corners) {
        const Vector3 s = camera->WorldToScreenPoint(p);
        if (s.z > camera->nearClipPlane) extent.Add({s.x, s.y});
    }
    SetBounds(view, extent.x0, extent.y0, extent.x1, extent.y1);

    const Vector3 centre = camera->WorldToScreenPoint(aim);
    if (centre.z <= camera->nearClipPlane) {
        view.why = "behind the camera";
        return;
    }
    if (centre.z > camera->farClipPlane || !OnScreen({centre.x, centre.y})) {
        view.why = "out of view";
        return;
    }
    if (engine::GameObject* cover = CoverAt(DrawnGraphics(rt), {centre.x, centre.y}, nullptr, nullptr)) {
        view.why = "under UI element " + cover->name();
        return;
    }
    // On the line from the camera to the centre: a collider of another object, or an opaque
    // face another object draws.
    const Vector3 eye = camera->transform()->position();
    const float distance = Vector3::Distance(eye, aim);
    const float margin = std::max(0.01f, distance * 1e-3f);
    if (distance <= margin) {
        view.visible = true;
        return;
    }
    const Vector3 dir = (aim - eye) * (1.f / distance);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(eye, dir, hit, distance - margin, engine::LayerMask::All(),
                                 engine::QueryTriggerInteraction::Ignore) &&
        !hit.collider->transform()->IsChildOf(go.transform())) {
        view.why = "behind " + hit.collider->gameObject()->name();
        return;
    }
    std::string blocker;
    rt.ForEachObject([&](engine::GameObject& other) {
        if (!blocker.empty() || other.transform()->IsChildOf(go.transform())) return;
        const engine::Mesh* mesh = DrawnMesh(other);
        if (mesh && Opaque(other) && FrontFaceBetween(other, *mesh, eye, dir, margin, distance - margin))
            blocker = other.name();
    });
    if (!blocker.empty()) {
        view.why = "behind " + blocker;
        return;
    }
    view.visible = true;
}

std::string Pixel(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    return std::string(buf) == "-0" ? "0" : buf;
}

}  // namespace

bool LookAt(engine::Runtime& rt, const std::string& name, ScreenView& out, std::string& error) {
    out = {};
    engine::GameObject* go = FindByName(rt, name);
    if (!go) {
        error = "no object named '" + name + "'";
        return false;
    }
    if (!go->activeInHierarchy()) return true;
    out.active = true;
    auto* rect = go->GetComponent<engine::RectTransform>();
    out.ui = rect && rect->canvas();
    if (out.ui) LookAtElement(rt, *go, out);
    else LookAtObject(rt, *go, out);
    return true;
}

std::string Describe(const ScreenView& view) {
    if (!view.active) return "hidden (not active)";
    std::string out = Pixel(view.x0) + " " + Pixel(view.y0) + " " + Pixel(view.x1) + " " + Pixel(view.y1);
    return out + (view.visible ? " visible" : " hidden (" + view.why + ")");
}

}  // namespace pet::runner
