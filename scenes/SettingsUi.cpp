/*
 * Adds the settings gear and its panel to a scene that already has a canvas. A SettingsPanel
 * component on a small holder object is the target of all four buttons, and it is given the panel
 * and the two switch labels to work with. The labels are found again by the naming rule of
 * ButtonTo, which returns the button and not its text.
 */
#include "scenes/SettingsUi.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SettingsPanel.h"
#include "scenes/Builder.h"

namespace pet::build {

namespace {

// The callback cannot end the walk, so the test on found is what keeps the first match from being
// replaced by a later one. Null when no active root canvas exists.
GameObject* FirstCanvas() {
    GameObject* found = nullptr;
    engine::Runtime::current().ForEachObject(
        [&](GameObject& g) {
            // A screen canvas at the root, not one inside an errand's objects.
            if (!found && !g.transform()->parent() && g.activeSelf() && g.GetComponent<engine::Canvas>()) found = &g;
        },
        true);
    return found;
}

// Relies on the child being named after its button: "MusicSwitch" has "MusicSwitchLabel". Null if
// that child or its Text is absent.
engine::Text* LabelOf(engine::Button* button) {
    Transform* label = button->transform()->Find(button->gameObject()->name() + "Label");
    return label ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void BuildSettings() {
    GameObject* canvas = FirstCanvas();
    if (!canvas) return;
    // The component sits beside the panel, not inside it, so switching the panel off leaves the
    // component's own object on.
    GameObject* holder =
        Element("Settings", canvas, Place{.anchor = {0.5f, 0.5f}, .offset = {0, 0}, .size = {0, 0}})->gameObject();
    auto* settings = holder->AddComponent<SettingsPanel>();

    engine::Button* gear =
        WithIcon(ButtonTo("SettingsGear", canvas, Place{.anchor = {1, 0}, .offset = {-60, 60}, .size = {96, 96}},
                          "\xE2\x9A\x99", settings, "OpenSettings"),
                 "settings");
    if (engine::Text* glyph = LabelOf(gear)) glyph->fontSize = 54;

    GameObject* panel =
        Off(Picture("SettingsPanel", canvas, Place{.anchor = {0.5f, 0.5f}, .offset = {0, 0}, .size = {460, 400}},
                    {0.2f, 0.24f, 0.3f, 1})
                ->gameObject());
    // The panel is 400 high and the switches 96, centred at 30 and -90, so they span -18 to 78 and
    // -138 to -42 with 24 units between them.
    settings->Panel = panel;
    Label("SettingsTitle", panel, Place{.anchor = {0.5f, 1}, .offset = {0, -45}, .size = {280, 60}}, "Settings", 40);
    settings->MusicLabel =
        LabelOf(ButtonTo("MusicSwitch", panel, Place{.anchor = {0.5f, 0.5f}, .offset = {0, 30}, .size = {320, 96}},
                         "Music: on", settings, "ToggleMusic"));
    settings->SoundLabel =
        LabelOf(ButtonTo("SoundSwitch", panel, Place{.anchor = {0.5f, 0.5f}, .offset = {0, -90}, .size = {320, 96}},
                         "Sound: on", settings, "ToggleSound"));
    WithIcon(ButtonTo("SettingsClose", panel, Place{.anchor = {1, 1}, .offset = {-54, -54}, .size = {96, 96}}, "X",
                      settings, "CloseSettings"),
             "close");
}

}  // namespace pet::build
