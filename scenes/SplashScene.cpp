/*
 * Builds the splash scene: the main camera, an object carrying the Splash component, and a canvas
 * whose full panel holds the logo and title, with the settings UI added last.
 */
#include "engine/base/Palette.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Splash.h"
#include "scenes/Builder.h"
#include "scenes/SettingsUi.h"
#include "scenes/SceneBuilders.h"

namespace pet {

using namespace build;

void BuildSplashScene() {
    GameObject* camera = Object("Main Camera", nullptr, {0, 1, -10});
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();

    Object("Splash")->AddComponent<Splash>();

    GameObject* canvas = Object("Canvas");
    canvas->AddComponent<engine::Canvas>();
    GameObject* screen = FullPanel("SplashScreen", canvas, {1, 0.85f, 0.55f})->gameObject();
    Picture("SplashLogo", screen, Place{.anchor = {0.5f, 0.5f}, .offset = {0, 60}, .size = {260, 260}},
            {0.95f, 0.62f, 0.2f}, "paw_logo");
    // The logo spans y -70 to 190 (60 ± 130) and the title -165 to -75, so five units separate
    // them.
    Label("SplashTitle", screen, Place{.anchor = {0.5f, 0.5f}, .offset = {0, -120}, .size = {700, 90}}, "Paw House",
          64)
        ->color = engine::palette::kTangerine;
    BuildSettings();
}

}  // namespace pet
