/*
 * Tests buttons, fill images and text as a game would use them: a button's onClick runs operations
 * bound by name, with an optional argument, as well as plain listeners. Clicks arrive through the
 * whole path from scripted pointer to event system to button, and the counters in Manager show
 * what ran. Log captures check that bad bindings and bad values are reported while the rest goes
 * on working.
 */
#include "tests/engine/ui/UiFixture.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {
using Lines = std::vector<std::string>;

class Manager : public Component {
public:
    int ads = 0;
    std::vector<int> missions;
    void WatchAd() { ++ads; }
    void MapMissionBtn(int no) { missions.push_back(no); }
    // Maps the names used in bindings to member functions. A name not added here cannot be bound,
    // even if the method exists.
    static void Operations(OperationTable<Manager>& ops) {
        ops.Add("WatchAd", &Manager::WatchAd);
        ops.Add("MapMissionBtn", &Manager::MapMissionBtn);
    }
};

// The initializers run in this order after the base class has built the runtime, and later ones
// use earlier ones: the panel needs the canvas, and the button needs its object. The button covers
// (350,250) to (450,350).
struct ButtonUi : Ui {
    Manager* manager = GameObject::Create("GameManager")->AddComponent<Manager>();
    GameObject* canvas = MakeCanvas();
    GameObject* panel = Element("panel", canvas, {0, 0}, {400, 400});
    GameObject* go = Element("AdBtn", panel);
    Button* button = go->AddComponent<Button>();
};

TEST_F(ButtonUi, AClickRunsTheBoundOperationsThenTheListeners) {
    std::vector<std::string> order;
    button->onClick.AddCall(manager, "WatchAd");
    button->onClick.AddCall(manager, "MapMissionBtn", 2);
    button->onClick.AddListener([&] { order.push_back("listener"); });
    Press({400, 300});
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(manager->ads, 0) << "nothing until the release";
    Release();
    EXPECT_FALSE(button->pressed());
    EXPECT_EQ(manager->ads, 1);
    EXPECT_EQ(manager->missions, std::vector<int>{2});
    EXPECT_EQ(order, std::vector<std::string>{"listener"});

    // A press alone is not enough: (100,100) lies outside even the panel, so the release finds
    // nothing to click and the count stays at 1.
    Press({400, 300});
    MoveTo({100, 100});
    Release();
    EXPECT_EQ(manager->ads, 1) << "released elsewhere: no click";

    Element("label", go, {0, 0}, {50, 20});
    Tap({400, 300});
    EXPECT_EQ(manager->ads, 2) << "a tap on the button's label bubbles up to the button";
}

TEST_F(ButtonUi, UnusableButtonsDoNotClick) {
    button->onClick.AddCall(manager, "WatchAd");
    struct Case {
        const char* what;
        std::function<void(bool)> set;  // true makes the button unusable
        bool pointerOverUi;             // while unusable
    };
    const Case cases[] = {
        {"not interactable", [&](bool b) { button->interactable = !b; }, true},
        {"component disabled", [&](bool b) { button->SetEnabled(!b); }, true},
        {"under an inactive parent", [&](bool b) { panel->SetActive(!b); }, false},
    };
    for (auto& c : cases) {
        c.set(true);
        Press({400, 300});
        EXPECT_EQ(events().IsPointerOverGameObject(), c.pointerOverUi) << c.what;
        Release();
        EXPECT_EQ(manager->ads, 0) << c.what;
        // Calling Press directly obeys the same conditions as a tap: it returns false and runs
        // nothing here, but returns true and counts once the button is usable again.
        EXPECT_FALSE(button->Press()) << c.what;
        c.set(false);
    }
    Tap({400, 300});
    EXPECT_EQ(manager->ads, 1);
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(manager->ads, 2);
}

TEST_F(ButtonUi, BadBindingsAreReportedWhenMadeAndWhenFired) {
    LogCapture log;
    button->onClick.AddCall(manager, "NoSuchThing");
    // The name exists but the argument is text where an int is expected. This shows up when the
    // call is fired, not when it is bound, so the first log check lists just two messages.
    button->onClick.AddCall(manager, "MapMissionBtn", std::string("two"));
    button->onClick.AddCall(nullptr, "WatchAd");
    button->onClick.AddCall(manager, "WatchAd");
    EXPECT_EQ(log.Texts(), (Lines{"UIEvent: Manager on GameManager has no operation 'NoSuchThing'",
                                  "UIEvent: the call to 'WatchAd' has no target"}));
    log.Clear();
    Tap({400, 300});
    EXPECT_EQ(manager->ads, 1) << "the good call still runs";
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "UIEvent: Manager on GameManager has no operation 'NoSuchThing'");
    // Checks only the start of the message, leaving the wording of the reason free. The call
    // without a target is not reported again on firing.
    EXPECT_EQ(log.lines()[1].text.rfind("UIEvent: MapMissionBtn of Manager on GameManager ", 0), 0u);

    log.Clear();
    Destroy(manager->gameObject());
    // The frame lets the destruction finish before the tap. All the calls bound to the manager
    // must then be passed over without a word, including the faulty ones that logged before.
    rt.Frame(kFrame);
    Tap({400, 300});
    EXPECT_TRUE(log.lines().empty()) << "a destroyed target is skipped";
}

TEST_F(Ui, FillAmountIsClampedAndNaNRefused) {
    auto* image = Element("Fill", MakeCanvas())->GetComponent<Image>();
    EXPECT_EQ(image->fillAmount(), 1.0f);
    // Infinities clamp like other values out of range. NaN has no order against 0 or 1, so it is
    // tested apart: it is refused with an error and the previous amount stays.
    const std::pair<float, float> cases[] = {{-0.5f, 0}, {0.3f, 0.3f}, {1.5f, 1}, {INFINITY, 1}, {-INFINITY, 0}};
    for (auto [in, out] : cases) {
        image->SetFillAmount(in);
        EXPECT_EQ(image->fillAmount(), out) << in;
    }
    image->SetFillAmount(0);
    for (int i = 0; i < 10; ++i) image->SetFillAmount(image->fillAmount() + 0.1f);
    EXPECT_EQ(image->fillAmount(), 1.0f) << "ten tenths overshoot in float; the clamp makes it exactly 1";

    LogCapture log;
    image->SetFillAmount(NAN);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Image on Fill: fill amount NaN refused"));
}

TEST_F(Ui, GraphicsAndButtonsBringTheirOwnRectTransform) {
    auto* canvas = MakeCanvas();
    auto* label = GameObject::Create("Coin", canvas->transform());
    auto* text = label->AddComponent<Text>();
    text->text = "50";
    // The object was created without a RectTransform, so adding the text must have brought one,
    // and exactly one. The raycast shows that its default place is the canvas centre and that text
    // catches the pointer.
    ASSERT_NE(label->GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(label->GetComponents<RectTransform>().size(), 1u);
    EXPECT_EQ(events().RaycastTop({400, 300}), label);
    auto* b = GameObject::Create("b", canvas->transform())->AddComponent<Button>();
    EXPECT_NE(b->GetComponent<RectTransform>(), nullptr);
    EXPECT_NE(EventSystem::current(), nullptr);
}

}  // namespace
}  // namespace uitest
