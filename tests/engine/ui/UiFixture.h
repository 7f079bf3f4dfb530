/*
 * Gives the UI tests an engine runtime on an 800x600 screen, helpers that build canvases and
 * elements, and components that record the events they receive. The pointer helpers script the
 * input and then run one frame, in which the events are delivered, so results can be checked as
 * soon as a helper returns. The recording components find the running test's journal through a
 * global pointer that the fixture sets and clears.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

// Null outside a running fixture, so the recording components check it before writing.
inline std::vector<std::string>* g_journal = nullptr;

// Writes every pointer event it gets as "object:Event", drag events with their delta.
class PointerLog : public Component {
public:
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnBeginDrag(PointerEventData& d) override { Note("BeginDrag", &d); }
    void OnDrag(PointerEventData& d) override { Note("Drag", &d); }
    void OnEndDrag(PointerEventData& d) override { Note("EndDrag", &d); }

private:
    void Note(const char* what, PointerEventData* d = nullptr) {
        if (!g_journal) return;
        std::string line = name() + ":" + what;
        // The casts cut fractions off towards zero, so a delta of 4.9 is logged as 4. Tests should
        // move by whole pixels.
        if (d) line += "(" + std::to_string(static_cast<int>(d->delta.x)) + "," +
                       std::to_string(static_cast<int>(d->delta.y)) + ")";
        g_journal->push_back(line);
    }
};

// Takes clicks only, like a component that reacts to taps and nothing else.
class ClickOnly : public Component {
public:
    void OnPointerClick(PointerEventData&) override {
        if (g_journal) g_journal->push_back(name() + ":Click");
    }
};

// Presses and clicks, but no drags.
class Tapper : public Component {
public:
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }

private:
    void Note(const char* what) {
        if (g_journal) g_journal->push_back(name() + ":" + what);
    }
};

struct Ui : ::testing::Test {
    static constexpr double kFrame = 1.0 / 60;
    std::vector<std::string> journal;
    // Declared after the journal, so it is destroyed first. By then the destructor body has
    // cleared g_journal, and events sent during teardown are not recorded.
    Runtime rt;

    Ui() {
        Screen::SetSize(800, 600);
        g_journal = &journal;
    }
    ~Ui() override {
        g_journal = nullptr;
        Screen::SetSize(1280, 720);
    }

    GameObject* MakeCanvas(const char* name = "Canvas", float scale = 1) {
        auto* go = GameObject::Create(name);
        go->AddComponent<Canvas>()->scaleFactor = scale;
        return go;
    }
    // An element with an Image, centred on the parent unless told otherwise.
    GameObject* Element(const char* name, GameObject* parent, Vector2 pos = {}, Vector2 size = {100, 100}) {
        // The parent must not be null. Position and size are in canvas units, so on a canvas of
        // scale 2 the default element is 200 pixels wide.
        auto* go = GameObject::Create(name, parent->transform());
        auto* r = go->AddComponent<RectTransform>();
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        go->AddComponent<Image>();
        return go;
    }
    RectTransform* RectOf(GameObject* go) { return go->GetComponent<RectTransform>(); }

    void MoveTo(Vector2 p) {
        rt.scriptedInput().MoveTo(p);
        rt.Frame(kFrame);
    }
    void Press(Vector2 p) {
        rt.scriptedInput().Press(p);
        rt.Frame(kFrame);
    }
    void Release() {
        rt.scriptedInput().Release();
        rt.Frame(kFrame);
    }
    void Tap(Vector2 p) {
        // The down and the up fall in separate frames, and the pointer stays where it was
        // afterwards, so a second tap at the same place brings no new Enter.
        Press(p);
        Release();
    }
    EventSystem& events() { return rt.Get<EventSystem>(); }
};

}  // namespace uitest
