// The page's window into the game for its own tests and the console (pawhouse.query in
// JavaScript), with the runner's words:
//   "get KEY"      the progress value, as the runner's `get` reads it
//   "scene"        the active scene's name
//   "screen NAME"  where a finger aims to touch the object (a UI element's centre), as fractions of the canvas from its
//                  top left ("0.512 0.430"), the point the runner's `tap-object` presses
//   "consent"      the same for the consent form's "Consent" answer, while the form is up
//   "ad"           the kind of the full-screen ad on screen ("app open", ...), else "none"
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "app/runner/Probe.h"
#include "engine/base/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/sdk/SdkServices.h"
#include "engine/sdk/window/ConsentOverlay.h"
#include "engine/storage/Prefs.h"

namespace {

std::string ScreenOf(std::string_view name) {
    engine::Runtime* rt = engine::Runtime::currentOrNull();
    if (!rt) return "error: the game is not running";
    engine::GameObject* go = pet::runner::FindByName(*rt, name);
    if (!go || !go->activeInHierarchy()) return "error: no active object named '" + std::string(name) + "'";
    char out[64];
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    if (auto ui = pet::runner::UiCentre(*go)) {
        std::snprintf(out, sizeof out, "%.4f %.4f", ui->x / w, 1.0f - ui->y / h);
        return out;
    }
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return "error: no main camera";
    engine::Vector3 p = cam->WorldToScreenPoint(pet::runner::AimPoint(*go));
    if (p.z <= cam->nearClipPlane || p.x < 0 || p.y < 0 || p.x > w || p.y > h)
        return "error: '" + std::string(name) + "' is off screen";
    std::snprintf(out, sizeof out, "%.4f %.4f", p.x / w, 1.0f - p.y / h);
    return out;
}

std::string ConsentAnswer() {
    engine::Runtime* rt = engine::Runtime::currentOrNull();
    if (!rt) return "error: the game is not running";
    if (!rt->Get<engine::ConsentSdkService>().consent.IsFormShowing()) return "error: no consent form is up";
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    engine::Rect r = engine::ConsentPanelRects({w, h, static_cast<float>(emscripten_get_device_pixel_ratio())}).consent;
    char out[64];
    std::snprintf(out, sizeof out, "%.4f %.4f", (r.x + r.width / 2) / w, 1.0f - (r.y + r.height / 2) / h);
    return out;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* paw_query(const char* query) {
    static std::string answer;
    std::string_view q = query ? query : "";
    if (q.substr(0, 4) == "get " && q.size() > 4) {
        answer = std::to_string(engine::Prefs::GetInt(q.substr(4)));
    } else if (q == "scene") {
        answer = engine::Runtime::currentOrNull() ? engine::SceneManager::GetActiveScene().name : "";
    } else if (q.substr(0, 7) == "screen " && q.size() > 7) {
        answer = ScreenOf(q.substr(7));
    } else if (q == "consent") {
        answer = ConsentAnswer();
    } else if (q == "ad") {
        engine::Runtime* rt = engine::Runtime::currentOrNull();
        auto showing = rt ? rt->Get<engine::AdsService>().network.ShowingFullScreenAd() : std::nullopt;
        answer = showing ? std::string(engine::ads::AdKindName(showing->kind)) : "none";
    } else {
        answer = "error: the page answers 'get KEY', 'scene', 'screen NAME', 'consent' and 'ad'";
    }
    return answer.c_str();
}
