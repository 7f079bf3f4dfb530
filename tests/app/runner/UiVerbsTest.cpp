/*
 * Runs short scripts through the whole command line, headless, and checks the exit status and the
 * printed lines for UI and position verbs. Play feeds a script to RunCommandLine with the scene
 * built by UiScenes and a fresh store, then joins both output streams into one Outcome. DragProbe
 * turns a drag into a log line, so its result can be read from the same text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/runner/Session.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace pet::runner {

// A UI piece that follows drags and says where it was let go.
class DragProbe : public engine::Component {
public:
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& data) override {
        auto* rect = GetComponent<engine::RectTransform>();
        // Adds up the pointer's steps, so the place it is dropped shows the whole path of the drag
        // and not just its last event.
        rect->anchoredPosition = rect->anchoredPosition + data.delta;
    }
    void OnEndDrag(engine::PointerEventData&) override {
        auto p = GetComponent<engine::RectTransform>()->anchoredPosition;
        char line[64];
        // Rounded to whole units, so small float errors from adding up the steps do not show.
        std::snprintf(line, sizeof line, "dropped at %.0f,%.0f", p.x, p.y);
        engine::Log::Info(line);
    }
};

namespace {

// One scene: a bar filled to 0.3, a piece at (-200, 0) and a slot at (150, 50) on a canvas,
// and an object at (1, 2, 3).
void UiScenes(engine::Runtime& rt) {
    // Builds the board the table below relies on; its expected numbers come from the positions and
    // the fill set here.
    engine::RegisterComponent<DragProbe>();
    rt.RegisterScene("Board", [] {
        engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->gameObject()->SetTag("MainCamera");
        engine::GameObject::Create("Ahead")->transform()->SetPosition({1, 2, 3});
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // Makes a 60 by 60 image under the canvas and returns the Image, so callers can go on to
        // set what differs.
        auto element = [&](const char* name, engine::Vector2 at) {
            auto* go = engine::GameObject::Create(name, canvas->transform());
            go->AddComponent<engine::RectTransform>()->anchoredPosition = at;
            go->GetComponent<engine::RectTransform>()->sizeDelta = {60, 60};
            return go->AddComponent<engine::Image>();
        };
        element("Bar", {0, 200})->SetFillAmount(0.3f);
        element("Piece", {-200, 0})->gameObject()->AddComponent<DragProbe>();
        // The slot takes no pointer hits; the drag needs it as a destination only.
        element("Slot", {150, 50})->raycastTarget = false;
    });
}

// The status stays -1 until a run has returned one.
struct Outcome {
    int status = -1;
    std::string out;
};

// Plays one script from start to end. --fresh-store keeps progress from an earlier row out, and
// the store is removed afterwards.
Outcome Play(const std::string& script) {
    const auto store = std::filesystem::temp_directory_path() /
                       ("pawhouse-uiverbs-" + std::to_string(::getpid()) + ".db");
    std::istringstream in(script);
    std::ostringstream out, err;
    Outcome o;
    o.status = RunCommandLine({"--headless", "--script", "-", "--store", store.string(), "--fresh-store"},
                              {in, out, err}, UiScenes);
    o.out = out.str() + err.str();
    std::filesystem::remove(store);
    return o;
}

TEST(UiVerbs, FillDragUiAndThePositionChecksSeeWhatAPlayerSees) {
    // One script with its exit status and a line it must print; an empty line checks the status
    // alone. A fill of 0.3 passes against 0.3004 but not 0.31. For positions the limit is
    // included: an object 0.5 away passes within 0.5 and fails within 0.4. Failed checks and
    // script errors both end with 1. The piece starts at (-200, 0), so reaching the slot at (150,
    // 50) takes a drag of (350, 50).
    struct Case {
        std::string lines;
        int status;
        std::string line;  // printed, after its time stamp
    } cases[] = {
        {"fill Bar\n", 0, "fill Bar=0.300"},
        {"expect fill Bar 0.3\nexpect fill Bar 0.3004\n", 0, ""},
        {"expect fill Bar 0.31\n", 1, "expect failed: line 1: fill Bar: expected 0.310, found 0.300"},
        {"expect fill Ahead 1\n", 1, "expect failed: line 1: fill Ahead: 'Ahead' has no UI image"},
        {"fill Nobody\n", 1, "script error: line 1: fill: no object named 'Nobody'"},
        {"expect pos Ahead 1 2 3 0\nexpect pos Ahead 1 2 3.5 0.5\n", 0, ""},
        {"expect pos Ahead 1 2 3.5 0.4\n", 1, "expect failed: line 1: pos Ahead: expected 1.000,2.000,3.500 within 0.4, found 1.000,2.000,3.000 (0.500 away)"},
        {"drag-ui Piece Slot 5\n", 0, "info: dropped at 150,50"},
        {"drag-ui Piece Ahead\n", 1, "script error: line 1: drag-ui: 'Ahead' is not a UI element"},
    };
    for (const Case& c : cases) {
        Outcome o = Play(c.lines);
        EXPECT_EQ(o.status, c.status) << c.lines << o.out;
        if (!c.line.empty()) {
            // The "] " closing the time stamp and the newline pin both ends, so a longer message
            // that merely contains the text does not pass.
            EXPECT_NE(o.out.find("] " + c.line + "\n"), std::string::npos) << o.out;
        }
    }
}

}  // namespace
}  // namespace pet::runner
