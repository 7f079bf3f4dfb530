#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/runner/Session.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pet::runner {
namespace {

engine::GameObject* Cube(const char* name, engine::Vector3 at, float side = 1) {
    auto* go = engine::CreatePrimitive(engine::PrimitiveType::Cube, name);
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale({side, side, side});
    return go;
}

engine::GameObject* Panel(const char* name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = at;  // the centre, engine pixels from the bottom-left
    rect->sizeDelta = size;
    go->AddComponent<engine::Image>();
    return go;
}

// A camera at the origin looking along +z (60 degrees tall, 1280x720) inside a room whose faces
// look outwards (so from inside it hides nothing), and one thing for each way of being seen.
void Sights(engine::Runtime& rt) {
    engine::RegisterComponent<engine::BoxCollider>();
    rt.RegisterScene("Sights", [] {
        auto* cam = engine::GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        Cube("Room", {0, 0, 0}, 60);
        Cube("Box", {0, 0, 10});
        Cube("Back", {0, 0, -10});
        Cube("Far", {50, 0, 10});
        // A collider alone, not drawn, in front of one; a drawn cube without a collider in front
        // of another; a see-through one in front of a third.
        Cube("Walled", {3, 0, 14});
        engine::GameObject::Create("Wall")->transform()->SetPosition({3, 0, 10});
        engine::GameObject::Find("Wall")->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0.2f});
        Cube("Shaded", {-3, 0, 14});
        Cube("Shade", {-3, 0, 10}, 2);
        Cube("Vase", {0, 2, 14});
        Cube("Glass", {0, 2, 10}, 2)->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Material::Create("Glass", {1, 1, 1, 0.4f}));
        // A quad facing the camera hides what is behind it; turned away it is not drawn.
        auto* sign = engine::CreatePrimitive(engine::PrimitiveType::Quad, "Sign");
        sign->transform()->SetPosition({-3, 2, 10});
        sign->transform()->SetLocalScale({2, 2, 1});
        Cube("Signed", {-3, 2, 14});
        auto* pane = engine::CreatePrimitive(engine::PrimitiveType::Quad, "Pane");
        pane->transform()->SetPosition({3, 2, 10});
        pane->transform()->SetLocalScale({2, 2, 1});
        pane->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
        Cube("Paned", {3, 2, 14});
        // Its own child drawn over it does not hide it.
        auto* bowl = Cube("Bowl", {0, -2, 10});
        Cube("Lid", {0, -2, 9.4f}, 0.8f)->transform()->SetParent(bowl->transform());
        Cube("Low", {-3, -2, 10});
        Cube("Off", {0, 0, 12})->SetActive(false);

        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* button = Panel("Button", canvas->transform(), {200, 100}, {160, 80});
        engine::GameObject::Create("Label", button->transform())->AddComponent<engine::Text>()->text = "Go";
        // Over the low cube's centre (about 450, 250 from the bottom-left).
        Panel("Sheet", canvas->transform(), {450, 250}, {100, 100});
        // Drawn later in the hierarchy, but its canvas sorts below the one created before it.
        auto* top = engine::GameObject::Create("Top");
        top->AddComponent<engine::Canvas>()->sortingOrder = 2;
        Panel("Cover", top->transform(), {1000, 100}, {200, 200});
        auto* under = engine::GameObject::Create("Under");
        under->AddComponent<engine::Canvas>();
        Panel("Buried", under->transform(), {1000, 100}, {80, 80});
        // A fully transparent element over another draws nothing there.
        Panel("Shown", under->transform(), {1000, 500}, {40, 40});
        Panel("Clear", under->transform(), {1000, 500}, {80, 80})->GetComponent<engine::Image>()->color = {1, 1, 1, 0};
    });
}

struct Seen {
    int status;
    std::string out, err;
};

Seen Play(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    int status = RunCommandLine({"--headless", "--script", "-"}, {in, out, err}, Sights);
    return {status, out.str(), err.str()};
}

TEST(ScreenView, SaysWhereEachThingIsAndWhyItCannotBeSeen) {
    struct Case {
        const char* name;
        const char* line;  // after "screen NAME="
    };
    const Case cases[] = {
        // A unit cube 10 ahead: its near face, 0.5 / (9.5 tan 30) of 360 px each side of the centre.
        {"Box", "607 327 673 393 visible"},
        {"Back", "hidden (behind the camera)"},
        {"Far", "hidden (out of view)"},
        {"Walled", "hidden (behind Wall)"},
        {"Shaded", "hidden (behind Shade)"},
        {"Vase", "visible"},
        {"Signed", "hidden (behind Sign)"},
        {"Paned", "visible"},
        {"Bowl", "visible"},
        {"Low", "hidden (under UI element Sheet)"},
        {"Off", "hidden (not active)"},
        // UI elements: the rectangle from the top-left; a label on the button is its own.
        {"Button", "120 580 280 660 visible"},
        {"Label", "visible"},
        {"Buried", "hidden (covered by Cover)"},
        {"Cover", "visible"},
        {"Shown", "visible"},
    };
    std::string script = "frames 1\n";
    for (const Case& c : cases) script += std::string("screen ") + c.name + "\n";
    Seen r = Play(script);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const Case& c : cases) {
        const std::string prefix = std::string("screen ") + c.name + "=";
        const size_t at = r.out.find(prefix);
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::string line = r.out.substr(at + prefix.size(), r.out.find('\n', at) - at - prefix.size());
        EXPECT_TRUE(line.size() >= std::string(c.line).size() &&
                    line.compare(line.size() - std::string(c.line).size(), std::string::npos, c.line) == 0)
            << c.name << ": " << line;
    }
}

TEST(ScreenView, ExpectScreenPassesAndFailsOnWhatItSees) {
    EXPECT_EQ(Play("frames 1\nexpect screen Box visible\nexpect screen Walled hidden\nexpect screen Off hidden\n").status, 0);
    Seen r = Play("frames 1\nexpect screen Walled visible\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("expect failed: line 2: screen Walled: expected visible, found "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("hidden (behind Wall)"), std::string::npos) << r.out;
    r = Play("frames 1\nscreen Nobody\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("screen: no object named 'Nobody'"), std::string::npos) << r.out;
    r = Play("expect screen Box seen\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("expect screen: the state must be visible or hidden, not 'seen'"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace pet::runner
