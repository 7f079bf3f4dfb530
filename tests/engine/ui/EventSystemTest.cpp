/*
 * Drives the event system with scripted pointer input and checks which objects get which events,
 * and in what order. A test builds elements with the fixture's helpers, moves or presses the
 * pointer through calls that each run a frame, then compares the journal filled by the logging
 * components with an exact list. Clearing the journal does not reset hover or press state, so an
 * Enter is expected just when the pointer really comes in. Positions are pixels on an 800x600
 * screen with y going up: a default element covers (350,250) to (450,350).
 */
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using Lines = std::vector<std::string>;

TEST_F(Ui, PointerOverUiSeesOnlyLiveRaycastTargets) {
    auto* canvas = MakeCanvas();
    auto* panel = Element("panel", canvas);
    MoveTo({400, 300});
    EXPECT_TRUE(events().IsPointerOverGameObject());
    MoveTo({10, 10});
    EXPECT_FALSE(events().IsPointerOverGameObject());

    struct Block {
        const char* what;
        std::function<void(bool)> set;  // true blocks the hit
    };
    Image* image = panel->GetComponent<Image>();
    Canvas* c = canvas->GetComponent<Canvas>();
    const Block blocks[] = {
        {"raycastTarget off", [&](bool b) { image->raycastTarget = !b; }},
        {"image disabled", [&](bool b) { image->SetEnabled(!b); }},
        {"element inactive", [&](bool b) { panel->SetActive(!b); }},
        {"canvas disabled", [&](bool b) { c->SetEnabled(!b); }},
        {"canvas inactive", [&](bool b) { canvas->SetActive(!b); }},
    };
    for (auto& block : blocks) {
        // One switch is off at a time, because set(false) restores it before the next case. The
        // hover state left by the frame and a direct raycast must agree.
        block.set(true);
        MoveTo({400, 300});
        EXPECT_FALSE(events().IsPointerOverGameObject()) << block.what;
        EXPECT_EQ(events().RaycastTop({400, 300}), nullptr) << block.what;
        block.set(false);
        MoveTo({400, 301});
        EXPECT_TRUE(events().IsPointerOverGameObject()) << block.what;
    }
}

TEST_F(Ui, TheTopmostElementWins) {
    auto* back = MakeCanvas("back");
    auto* a = Element("a", back);
    auto* b = Element("b", back, {20, 0});  // later sibling: drawn over a
    auto* child = Element("child", a, {-40, 0}, {20, 20});
    // a covers x 350 to 450, b 370 to 470 and child 350 to 370. So 430 lies in a and b, 360 in a
    // and child, and 375 in a and b but past the child. RaycastAll lists hits from front to back.
    EXPECT_EQ(events().RaycastTop({430, 300}), b);
    EXPECT_EQ(events().RaycastTop({360, 300}), child) << "children draw over their parent";
    EXPECT_EQ(events().RaycastAll({375, 300}), (std::vector<GameObject*>{b, a}));

    auto* front = MakeCanvas("front");  // a later canvas draws over an earlier one
    auto* cover = Element("cover", front, {0, 0}, {400, 400});
    EXPECT_EQ(events().RaycastTop({430, 300}), cover);
    // sortingOrder outranks creation order, so the older canvas now comes out on top. At (300,450)
    // back has no element, and the hit falls through to cover, which spans (200,100) to (600,500).
    back->GetComponent<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(events().RaycastTop({430, 300}), b);
    EXPECT_EQ(events().RaycastTop({300, 450}), cover);
}

TEST_F(Ui, PressAndClickBubbleToTheNearestHandler) {
    auto* canvas = MakeCanvas();
    auto* zone = Element("zone", canvas, {0, 0}, {300, 300});
    zone->AddComponent<PointerLog>();
    auto* label = Element("label", zone);  // no handler of its own
    Tap({400, 300});
    // The label is what the raycast hits, but having no handlers it passes the events up to its
    // parent.
    EXPECT_EQ(journal, (Lines{"zone:Enter", "zone:Down", "zone:Up", "zone:Click"}));

    journal.clear();
    label->AddComponent<ClickOnly>();
    Tap({400, 300});
    // The down goes to the zone, which then holds the press: the label's click handler is not
    // the pressed object, so no click happens (as in mainstream engines).
    EXPECT_EQ(journal, (Lines{"zone:Down", "zone:Up"}));

    journal.clear();
    label->AddComponent<PointerLog>();
    Tap({400, 300});
    // No label:Enter is expected: the pointer was already over the label when the log was added.
    // The two clicks come from PointerLog and ClickOnly, and the zone gets nothing because the
    // label now takes the down itself.
    EXPECT_EQ(journal, (Lines{"label:Down", "label:Up", "label:Click", "label:Click"}))
        << "every handler on the object gets the click";

    journal.clear();
    label->GetComponent<PointerLog>()->SetEnabled(false);
    label->GetComponent<ClickOnly>()->SetEnabled(false);
    Tap({400, 300});
    EXPECT_EQ(journal, (Lines{"zone:Down", "zone:Up", "zone:Click"})) << "disabled handlers do not count";
}

TEST_F(Ui, AClickNeedsTheReleaseOverThePressedObject) {
    auto* canvas = MakeCanvas();
    Element("a", canvas, {-100, 0})->AddComponent<PointerLog>();
    Element("b", canvas, {100, 0})->AddComponent<PointerLog>();
    Press({300, 300});
    MoveTo({500, 300});
    Release();
    // The hover changes come before the drag events of the same frame. The up still goes to a, the
    // pressed object, though the pointer is over b, and no click follows. EndDrag carries (0,0)
    // because nothing moved in the release frame.
    EXPECT_EQ(journal, (Lines{"a:Enter", "a:Down", "a:Exit", "b:Enter", "a:BeginDrag(200,0)", "a:Drag(200,0)",
                              "a:Up", "a:EndDrag(0,0)"}));
}

TEST_F(Ui, EnterAndExitFollowTheHoveredPath) {
    auto* canvas = MakeCanvas();
    auto* zone = Element("zone", canvas, {0, 0}, {400, 200});
    zone->AddComponent<PointerLog>();
    Element("left", zone, {-100, 0})->AddComponent<PointerLog>();
    Element("right", zone, {100, 0})->AddComponent<PointerLog>();

    MoveTo({300, 300});
    // Enter runs from the innermost object outwards. Going from left to right, the zone stays on
    // the hovered path as the parent of both, so it gets neither an Exit nor an Enter.
    EXPECT_EQ(journal, (Lines{"left:Enter", "zone:Enter"}));
    journal.clear();
    MoveTo({500, 300});
    EXPECT_EQ(journal, (Lines{"left:Exit", "right:Enter"}));
    journal.clear();
    MoveTo({400, 300});  // between the two: the zone itself
    MoveTo({400, 300});
    EXPECT_EQ(journal, (Lines{"right:Exit"}));
    journal.clear();
    MoveTo({10, 10});
    EXPECT_EQ(journal, (Lines{"zone:Exit"}));
}

TEST_F(Ui, ALiftedFingerLeavesButTheMouseKeepsHovering) {
    auto* canvas = MakeCanvas();
    Element("zone", canvas)->AddComponent<PointerLog>();
    // One finger touches down in the first frame and is gone in the second. Lifting it brings Up,
    // Click and then Exit at once, since a lifted finger no longer points at anything; the mouse
    // tap below ends without an Exit.
    rt.scriptedInput().SetFingers({{7, {400, 300}}});
    rt.Frame(kFrame);
    rt.scriptedInput().SetFingers({});
    rt.Frame(kFrame);
    EXPECT_EQ(journal, (Lines{"zone:Enter", "zone:Down", "zone:Up", "zone:Click", "zone:Exit"}));
    rt.Frame(kFrame);
    EXPECT_FALSE(events().IsPointerOverGameObject());

    journal.clear();
    Tap({400, 300});
    rt.Frame(kFrame);
    EXPECT_EQ(journal, (Lines{"zone:Enter", "zone:Down", "zone:Up", "zone:Click"}));
    EXPECT_TRUE(events().IsPointerOverGameObject());
}

TEST_F(Ui, DragBeginsPastTheThresholdAndCarriesTheMovementSinceTheLastEvent) {
    auto* canvas = MakeCanvas();
    Element("piece", canvas, {0, 0}, {300, 300})->AddComponent<PointerLog>();
    Press({400, 300});
    MoveTo({404, 300});  // under the 10-pixel threshold
    MoveTo({415, 300});
    MoveTo({420, 310});
    MoveTo({420, 310});  // no movement, no drag event
    Release();
    // The move to 404 is 4 pixels from the press and sends nothing, but it is not lost: at 415 the
    // first delta is 15, counted from the press, not 11. The click survives the drag because the
    // same object was pressed and dragged.
    EXPECT_EQ(journal, (Lines{"piece:Enter", "piece:Down", "piece:BeginDrag(15,0)", "piece:Drag(15,0)",
                              "piece:Drag(5,10)", "piece:Up", "piece:Click", "piece:EndDrag(0,0)"}));
}

// Shows the fields a drag handler reads.
class DragProbe : public Component {
public:
    PointerEventData last;
    std::string pressName;
    void OnDrag(PointerEventData& d) override {
        // The event data is copied, so the test can read the values of the latest drag after the
        // handler has returned. pressName holds the name of the dragged object, not of the pressed
        // one.
        last = d;
        pressName = d.pointerDrag ? d.pointerDrag->name() : "";
    }
};

TEST_F(Ui, ADragElsewhereCancelsThePressedButtonsClick) {
    auto* canvas = MakeCanvas();
    auto* list = Element("list", canvas, {0, 0}, {400, 400});
    auto* probe = list->AddComponent<DragProbe>();
    auto* item = Element("item", list);
    // The item handles presses but no drags, so the press goes to the item and the drag to the
    // list above it. When these two differ, starting the drag sends the item its up and clears
    // pointerPress, which is why the probe sees null there.
    item->AddComponent<Tapper>();
    events().pixelDragThreshold = 5;
    Press({400, 300});
    MoveTo({400, 320});
    EXPECT_EQ(journal, (Lines{"item:Down", "item:Up"})) << "the item's up comes when the drag starts";
    Release();
    EXPECT_EQ(journal, (Lines{"item:Down", "item:Up"})) << "and no click follows";
    EXPECT_EQ(probe->pressName, "list");
    EXPECT_EQ(probe->last.pressPosition, (Vector2{400, 300}));
    EXPECT_EQ(probe->last.position, (Vector2{400, 320}));
    EXPECT_EQ(probe->last.delta, (Vector2{0, 20}));
    EXPECT_TRUE(probe->last.dragging);
    EXPECT_EQ(probe->last.pointerPress.get(), nullptr);
}

// Closes its own panel on the down, as a dismissible overlay does.
class Closer : public Component {
public:
    // Needs a parent to switch off. The object running this handler goes inactive along with it,
    // in the middle of the event's delivery.
    void OnPointerDown(PointerEventData&) override { gameObject()->transform()->parent()->gameObject()->SetActive(false); }
};

TEST_F(Ui, HandlersMayDeactivateWhatTheyAreOn) {
    auto* canvas = MakeCanvas();
    auto* panel = Element("panel", canvas, {0, 0}, {300, 300});
    Element("x", panel)->AddComponent<Closer>();
    // The release frame runs with the pressed object already inactive, so the event system has to
    // cope with a press whose target has gone from the screen.
    Tap({400, 300});
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(events().IsPointerOverGameObject());
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(Ui, EachFrameBringsUiTransformsInLineAndNestedCanvasesHide) {
    auto* canvas = MakeCanvas("Canvas", 2);
    auto* inner = Element("inner", canvas, {0, 0}, {200, 200});
    inner->AddComponent<Canvas>();
    auto* piece = Element("piece", inner, {0, 0}, {20, 20});
    RectOf(piece)->anchoredPosition = {50, 25};
    rt.Frame(kFrame);
    // The canvas scale doubles the offset: (400,300) plus 2 x (50,25) gives (500,350). The frame
    // alone must have updated the transform, as nothing here asks for a layout.
    EXPECT_EQ(piece->transform()->position(), (Vector3{500, 350, 0})) << "world position = pivot pixel";
    EXPECT_EQ(events().RaycastTop({500, 350}), piece);

    inner->GetComponent<Canvas>()->SetEnabled(false);
    // No frame runs in between, so the raycast must read the canvas state as it is now. The image
    // on inner also covers this point and has to vanish with the piece.
    EXPECT_EQ(events().RaycastTop({500, 350}), nullptr) << "a disabled inner canvas hides its subtree";
}

}  // namespace
}  // namespace uitest
