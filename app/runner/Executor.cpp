#include "app/runner/Executor.h"

#include <charconv>
#include <cmath>

#include "app/runner/Probe.h"
#include "app/runner/Validate.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"

namespace pet::runner {

namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string Seconds(double s) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, s);
    return ec == std::errc() ? std::string(buf, p) : std::to_string(s);
}

}  // namespace

Executor::Executor(engine::Runtime& runtime, Transcript& out, int fps)
    : rt_(runtime), out_(out), fps_(fps), dt_(1.0 / fps) {}

int Executor::Run(const Script& script) {
    for (const Command& c : script.commands) {
        Result r = Execute(c);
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
void Executor::Step() {
    if (quitting_) return;
    rt_.Frame(dt_);
    quitting_ = engine::Application::quitRequested();
}

void Executor::Steps(long long frames) {
    for (long long i = 0; i < frames && !quitting_; ++i) Step();
}

engine::Vector2 Executor::ScreenPoint(double x, double y) const {
    return {static_cast<float>(x), static_cast<float>(engine::Screen::height() - y)};
}

bool Executor::ObjectPoint(const Command& c, engine::Vector2& out, std::string& error) const {
    engine::GameObject* go = FindByName(rt_, c.name);
    if (!go || !go->activeInHierarchy()) {
        error = go ? "object '" + c.name + "' is not active" : "no object named '" + c.name + "'";
        return false;
    }
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        error = "no main camera to see '" + c.name + "' through";
        return false;
    }
    engine::Vector3 p = cam->WorldToScreenPoint(go->transform()->position());
    if (p.z <= cam->nearClipPlane) {
        error = "object '" + c.name + "' is behind the main camera";
        return false;
    }
    if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(engine::Screen::width()) ||
        p.y > static_cast<float>(engine::Screen::height())) {
        error = "object '" + c.name + "' is off screen";
        return false;
    }
    out = {p.x, p.y};
    return true;
}

void Executor::Glide(engine::Vector2 to, int frames) {
    engine::Vector2 from = rt_.scriptedInput().state().mousePosition;
    for (int i = 1; i <= frames; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(frames);
        rt_.scriptedInput().MoveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        Step();
    }
}

void Executor::PressFor(engine::Vector2 point, bool release) {
    rt_.scriptedInput().Press(point);
    Step();
    if (!release) return;
    rt_.scriptedInput().Release();
    Step();
}

Executor::Result Executor::Fail(const Command& c, const std::string& message) {
    out_.Line("script error: line " + std::to_string(c.line) + ": " + message);
    return Result::Failed;
}

Executor::Result Executor::ExpectFailed(const Command& c, const std::string& message) {
    out_.Line("expect failed: line " + std::to_string(c.line) + ": " + message);
    return Result::Failed;
}

Executor::Result Executor::Execute(const Command& c) {
    switch (c.verb) {
        case Verb::Wait:
            Steps(std::llround(c.seconds * fps_));
            return Result::Next;
        case Verb::Frames:
            Steps(c.count);
            return Result::Next;
        case Verb::UntilScene: {
            long long limit = static_cast<long long>(std::ceil(c.seconds * fps_ - 1e-9));
            for (long long i = 0; i < limit && !quitting_ && rt_.activeScene().name != c.name; ++i) Step();
            if (quitting_ || rt_.activeScene().name == c.name) return Result::Next;
            return ExpectFailed(c, "until-scene " + c.name + ": still in '" + rt_.activeScene().name + "' after " +
                                       Seconds(c.seconds) + " s");
        }
        case Verb::Call: {
            const engine::ClassInfo* info = engine::FindClass(c.name);
            const engine::Operation* op = info ? info->Find(c.operation) : nullptr;
            if (!op) return Fail(c, "call: unknown " + c.name + "." + c.operation);
            engine::Component* target = nullptr;
            for (engine::Component* comp : info->instances)
                if (comp->isActiveAndEnabled()) {
                    target = comp;
                    break;
                }
            if (!target) return Fail(c, "call " + c.name + "." + c.operation + ": no active " + c.name);
            engine::OpArg arg;
            std::string why;
            if (!ResolveArgument(*op, c, arg, why) || !engine::CallOperation(*target, *op, arg, &why))
                return Fail(c, "call " + c.name + "." + c.operation + ": " + why);
            return Result::Next;
        }
        case Verb::Click: {
            engine::GameObject* go = FindByName(rt_, c.name);
            if (!go || !go->activeInHierarchy())
                return Fail(c, go ? "click: '" + c.name + "' is not active" : "click: no object named '" + c.name + "'");
            auto centre = UiCentre(*go);
            if (!centre) return Fail(c, "click: '" + c.name + "' is not a UI element");
            PressFor(*centre, true);
            return Result::Next;
        }
        case Verb::Tap:
        case Verb::Down:
            PressFor(ScreenPoint(c.x, c.y), c.verb == Verb::Tap);
            return Result::Next;
        case Verb::TapObject:
        case Verb::DownObject: {
            engine::Vector2 p;
            std::string why;
            if (!ObjectPoint(c, p, why)) return Fail(c, (c.verb == Verb::TapObject ? "tap-object: " : "down-object: ") + why);
            PressFor(p, c.verb == Verb::TapObject);
            return Result::Next;
        }
        case Verb::Move:
            Glide(ScreenPoint(c.x, c.y), c.count);
            return Result::Next;
        case Verb::MoveObject: {
            engine::Vector2 p;
            std::string why;
            if (!ObjectPoint(c, p, why)) return Fail(c, "move-object: " + why);
            Glide(p, c.count);
            return Result::Next;
        }
        case Verb::Up:
            rt_.scriptedInput().Release();
            Step();
            return Result::Next;
        case Verb::Background:
            engine::Application::EnterBackground();
            return Result::Next;
        case Verb::Foreground:
            engine::Application::EnterForeground();
            return Result::Next;
        case Verb::Set:
            engine::Prefs::SetInt(c.name, c.value);
            return Result::Next;
        case Verb::Get:
            out_.Line("get " + c.name + "=" + std::to_string(engine::Prefs::GetInt(c.name)));
            return Result::Next;
        case Verb::Active: {
            engine::GameObject* go = FindByName(rt_, c.name);
            out_.Line("active " + c.name + "=" + (go && go->activeInHierarchy() ? "1" : "0"));
            return Result::Next;
        }
        case Verb::Text: {
            engine::GameObject* go = FindByName(rt_, c.name);
            auto text = go ? TextOf(*go) : std::nullopt;
            if (!text) return Fail(c, go ? "text: '" + c.name + "' has no UI text" : "text: no object named '" + c.name + "'");
            out_.Line("text " + c.name + "=" + *text);
            return Result::Next;
        }
        case Verb::Digest:
            out_.Line("digest=" + StateDigest(rt_));
            return Result::Next;
        case Verb::ExpectDigest: {
            std::string found = StateDigest(rt_);
            if (found == c.expected) return Result::Next;
            return ExpectFailed(c, "digest: expected " + c.expected + ", found " + found);
        }
        case Verb::Tagged:
            out_.Line("tagged " + c.name + "=" + TaggedNames(rt_, c.name));
            return Result::Next;
        case Verb::ExpectGet: {
            int found = engine::Prefs::GetInt(c.name);
            if (found == c.value) return Result::Next;
            return ExpectFailed(c, "get " + c.name + ": expected " + std::to_string(c.value) + ", found " +
                                       std::to_string(found));
        }
        case Verb::ExpectActive: {
            engine::GameObject* go = FindByName(rt_, c.name);
            int found = go && go->activeInHierarchy();
            if (found == c.value) return Result::Next;
            return ExpectFailed(c, "active " + c.name + ": expected " + std::to_string(c.value) + ", found " +
                                       std::to_string(found) + (go ? "" : " (no such object)"));
        }
        case Verb::ExpectText: {
            engine::GameObject* go = FindByName(rt_, c.name);
            auto text = go ? TextOf(*go) : std::nullopt;
            if (text && *text == c.expected) return Result::Next;
            return ExpectFailed(c, "text " + c.name + ": expected " + Quote(c.expected) + ", found " +
                                       (text ? Quote(*text) : go ? "no UI text" : "no such object"));
        }
        case Verb::Quit:
            return Result::Quit;
    }
    return Fail(c, "unknown command");
}

}  // namespace pet::runner
