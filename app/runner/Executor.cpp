#include "app/runner/Executor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/runner/Checks.h"
#include "app/runner/Probe.h"
#include "app/runner/Validate.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"

namespace pet::runner {

Executor::Executor(engine::Runtime& runtime, Transcript& out, int fps, ExecutorHooks hooks)
    : rt_(runtime), out_(out), fps_(fps), dt_(1.0 / fps), hooks_(std::move(hooks)) {}

int Executor::Run(const Script& script) {
    for (const Command& c : script.commands) {
        if (hooks_.command) hooks_.command(c);
        Result r = RunCommand(c);
        if (stopped_) return 3;
        if (r == Result::Failed) return 1;
        if (r == Result::Quit) break;
        if (quitting_) {
            out_.Line("the game quit at line " + std::to_string(c.line));
            break;
        }
    }
    return 0;
}

// Once the game asks to quit no further frame runs, as in the player.
void Executor::Step() { Step(dt_); }

void Executor::Step(double dt) {
    if (quitting_) return;
    if (hooks_.frame) hooks_.frame(dt);
    else rt_.Frame(dt);
    for (const std::string& line : ads_.Frame(Ads())) out_.Line(line);
    quitting_ = engine::Application::quitRequested();
    if (stop_ && stop_()) quitting_ = stopped_ = true;
}

engine::ads::Network& Executor::Ads() const { return rt_.Get<engine::AdsService>().network; }

std::vector<std::string> Executor::TakeAdsLog() {
    std::vector<std::string> entries;
    for (const engine::ads::RequestRecord& r : ads_.TakeRequests(Ads())) {
        entries.push_back(RequestEntry(r));
        out_.Line("ads-log " + entries.back() + " " + r.unitId);
    }
    return entries;
}

void Executor::Steps(long long frames) {
    for (long long i = 0; i < frames && !quitting_; ++i) Step();
}

engine::Vector2 Executor::ScreenPoint(double x, double y) const {
    return {static_cast<float>(x), static_cast<float>(engine::Screen::height() - y)};
}

bool Executor::ObjectPoint(const std::string& name, engine::Vector2& out, std::string& error) const {
    engine::GameObject* go = FindByName(rt_, name);
    if (!go || !go->activeInHierarchy()) {
        error = go ? "object '" + name + "' is not active" : "no object named '" + name + "'";
        return false;
    }
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        error = "no main camera to see '" + name + "' through";
        return false;
    }
    engine::Vector3 p = cam->WorldToScreenPoint(AimPoint(*go));
    if (p.z <= cam->nearClipPlane) {
        error = "object '" + name + "' is behind the main camera";
        return false;
    }
    if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(engine::Screen::width()) ||
        p.y > static_cast<float>(engine::Screen::height())) {
        error = "object '" + name + "' is off screen";
        return false;
    }
    out = {p.x, p.y};
    return true;
}

bool Executor::UiPoint(const std::string& name, engine::Vector2& out, std::string& error) const {
    engine::GameObject* go = FindByName(rt_, name);
    if (!go || !go->activeInHierarchy()) {
        error = go ? "'" + name + "' is not active" : "no object named '" + name + "'";
        return false;
    }
    auto centre = UiCentre(*go);
    if (!centre) {
        error = "'" + name + "' is not a UI element";
        return false;
    }
    out = *centre;
    return true;
}

engine::Image* Executor::ImageNamed(const std::string& name, std::string& error) const {
    engine::GameObject* go = FindByName(rt_, name);
    engine::Image* image = go ? go->GetComponent<engine::Image>() : nullptr;
    if (!image) error = go ? "'" + name + "' has no UI image" : "no object named '" + name + "'";
    return image;
}

void Executor::Glide(engine::Vector2 to, int frames) {
    engine::Vector2 from = rt_.scriptedInput().state().mousePosition;
    for (int i = 1; i <= frames; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(frames);
        rt_.scriptedInput().MoveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        Step();
    }
}

void Executor::PlaceFinger(int id, engine::Vector2 at) {
    std::vector<engine::PointerSample::Finger> fingers = rt_.scriptedInput().state().fingers;
    auto f = std::find_if(fingers.begin(), fingers.end(), [&](const auto& g) { return g.id == id; });
    // A new finger goes last: the first one down stays the primary pointer.
    if (f == fingers.end()) fingers.push_back({id, at});
    else f->position = at;
    rt_.scriptedInput().SetFingers(std::move(fingers));
}

void Executor::LiftFinger(int id) {
    std::vector<engine::PointerSample::Finger> fingers = rt_.scriptedInput().state().fingers;
    std::erase_if(fingers, [&](const auto& g) { return g.id == id; });
    rt_.scriptedInput().SetFingers(std::move(fingers));
}

engine::Vector2 Executor::FingerAt(int id) const {
    for (const auto& f : rt_.scriptedInput().state().fingers)
        if (f.id == id) return f.position;
    return {};
}

void Executor::PressFor(engine::Vector2 point, bool release) {
    rt_.scriptedInput().Press(point);
    Step();
    if (!release) return;
    rt_.scriptedInput().Release();
    Step();
}

Executor::Result Executor::Fail(const Command& c, const std::string& message) {
    out_.Line("script error: line " + std::to_string(c.line) + ": " + Printable(message));
    return Result::Failed;
}

Executor::Result Executor::ExpectFailed(const Command& c, const std::string& message) {
    out_.Line("expect failed: line " + std::to_string(c.line) + ": " + Printable(message));
    return Result::Failed;
}

Executor::Result Executor::RunCommand(const Command& c) { return Row(c.verb).run(*this, c); }

}  // namespace pet::runner
