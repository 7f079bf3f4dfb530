/*
 * Plays a parsed script against the running game, one command after another, and writes answers
 * and failures to the transcript. Commands that take time go through a single stepping routine
 * that runs a frame, reports ad changes and notes whether the run should end. Gestures such as a
 * tap change the scripted input and then step, so that the game sees the change. Lookups by object
 * name hand back a reason when they fail; it becomes a script error or, for an expect command, a
 * failed expectation, and either one ends the run.
 */
#include "app/runner/Executor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/runner/Checks.h"
#include "app/runner/Probe.h"
#include "app/runner/Validate.h"
#include "app/runner/NumberText.h"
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

namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Words separated by single spaces.
std::string NormalSpaces(std::string_view s) {
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        // Leading, trailing and repeated blanks vanish, since a separator is added only ahead of a
        // second or later word: "  a \t b " becomes "a b".
        if (i > start) out += (out.empty() ? "" : " ") + std::string(s.substr(start, i - start));
    }
    return out;
}

// An empty list reads as a bare none, without quotes, which keeps it apart from a list holding the
// entry "none".
std::string Listing(const std::vector<std::string>& entries) {
    if (entries.empty()) return "none";
    std::string out;
    for (const std::string& e : entries) out += (out.empty() ? "" : ", ") + e;
    return "\"" + out + "\"";
}

std::string Seconds(double s) {
    // An empty result from ShortestText falls back to the fixed six decimals of std::to_string.
    std::string text = ShortestText(s);
    return text.empty() ? std::to_string(s) : text;
}

std::string Fixed3(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

std::string Triple(engine::Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%.3f,%.3f,%.3f", v.x, v.y, v.z);
    return buf;
}

}  // namespace

Executor::Executor(engine::Runtime& runtime, Transcript& out, int fps, ExecutorHooks hooks)
    : rt_(runtime), out_(out), fps_(fps), dt_(1.0 / fps), hooks_(std::move(hooks)) {}

// Returns 0 when the script ends, reaches quit or the game itself quits, 1 when a command fails,
// and 3 when the stop hook ended the run.
int Executor::Run(const Script& script) {
    for (const Command& c : script.commands) {
        // The hook hears of a command before it runs, so a recorder has the command ahead of the
        // frames it causes.
        if (hooks_.command) hooks_.command(c);
        Result r = Execute(c);
        // Tested first because a stop also sets quitting_: further down, the same run would be
        // reported as the game quitting, with status 0. A stop also outranks a failure of the same
        // command.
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
    // A frame hook takes the place of the runtime's own frame, so it has to run the game's frame
    // itself, as the window's hook does by stepping the window.
    if (hooks_.frame) hooks_.frame(dt);
    else rt_.Frame(dt);
    // Ad changes are read after the frame and before the quit flag, so those of the last frame are
    // still printed.
    for (const std::string& line : ads_.Frame(Ads())) out_.Line(line);
    quitting_ = engine::Application::quitRequested();
    // Setting quitting_ as well makes the frame loops end at once; stopped_ is what tells Run why.
    if (stop_ && stop_()) quitting_ = stopped_ = true;
}

engine::ads::Network& Executor::Ads() const { return rt_.Get<engine::AdsService>().network; }

// Takes the requests made since the last call, so a second call straight after finds none. The
// printed line carries the ad unit, but the returned entry leaves it out, and expectations are
// compared without it.
std::vector<std::string> Executor::TakeAdsLog() {
    std::vector<std::string> entries;
    for (const engine::ads::RequestRecord& r : ads_.TakeRequests(Ads())) {
        entries.push_back(RequestEntry(r));
        out_.Line("ads-log " + entries.back() + " " + r.unitId);
    }
    return entries;
}

void Executor::Steps(long long frames) {
    // Zero or negative counts run nothing, and a quit in the middle drops the remaining frames.
    for (long long i = 0; i < frames && !quitting_; ++i) Step();
}

// Scripts measure y down from the top of the screen, while the engine measures it up from the
// bottom. On a screen 1080 high, a script's y of 100 becomes 980.
engine::Vector2 Executor::ScreenPoint(double x, double y) const {
    return {static_cast<float>(x), static_cast<float>(engine::Screen::height() - y)};
}

// Finds where an object of the scene appears on screen. On failure it leaves out untouched and
// puts the reason in error; the caller adds the command's name.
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
    // A point at or before the near plane is turned down before its x and y are looked at, since a
    // projection from behind the camera can still land inside the screen.
    if (p.z <= cam->nearClipPlane) {
        error = "object '" + name + "' is behind the main camera";
        return false;
    }
    // The edges count as on screen: with a width of 1920, an x of 1920 passes and 1920.5 does not.
    if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(engine::Screen::width()) ||
        p.y > static_cast<float>(engine::Screen::height())) {
        error = "object '" + name + "' is off screen";
        return false;
    }
    out = {p.x, p.y};
    return true;
}

// The counterpart of ObjectPoint for UI elements: it needs no camera and does not test whether the
// centre lies on screen.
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

// Moves the pointer in equal parts from where it is now, with a frame after each part. Four frames
// from x 0 to x 100 visit 25, 50, 75 and 100. A count of 0 neither moves the pointer nor runs a
// frame.
void Executor::Glide(engine::Vector2 to, int frames) {
    engine::Vector2 from = rt_.scriptedInput().state().mousePosition;
    for (int i = 1; i <= frames; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(frames);
        rt_.scriptedInput().MoveTo({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        Step();
    }
}

void Executor::PlaceFinger(int id, engine::Vector2 at) {
    // The fingers are copied, changed and set again as a whole list, which leaves the other
    // fingers where they were.
    std::vector<engine::PointerSample::Finger> fingers = rt_.scriptedInput().state().fingers;
    auto f = std::find_if(fingers.begin(), fingers.end(), [&](const auto& g) { return g.id == id; });
    // A new finger goes last: the first one down stays the primary pointer.
    if (f == fingers.end()) fingers.push_back({id, at});
    else f->position = at;
    rt_.scriptedInput().SetFingers(std::move(fingers));
}

void Executor::LiftFinger(int id) {
    std::vector<engine::PointerSample::Finger> fingers = rt_.scriptedInput().state().fingers;
    // An id that is not down removes nothing, so lifting it leaves the list as it was.
    std::erase_if(fingers, [&](const auto& g) { return g.id == id; });
    rt_.scriptedInput().SetFingers(std::move(fingers));
}

engine::Vector2 Executor::FingerAt(int id) const {
    for (const auto& f : rt_.scriptedInput().state().fingers)
        if (f.id == id) return f.position;
    // With no such finger down, the answer is a default point and not an error.
    return {};
}

// The press gets a frame of its own before the release, so the game sees the pointer down in one
// frame and up in the next. Without release the pointer stays down for later moves, until an up
// command or another release.
void Executor::PressFor(engine::Vector2 point, bool release) {
    rt_.scriptedInput().Press(point);
    Step();
    if (!release) return;
    rt_.scriptedInput().Release();
    Step();
}

// Reads one fact for both the printing and the expecting commands. An object with no parent, or a
// renderer with no material, gives an empty value and succeeds; a missing object or renderer fails
// with a reason. On success error is left alone, which the expecting commands rely on.
bool Executor::ObjectFact(Verb verb, const std::string& name, std::string& value, std::string& error) const {
    engine::GameObject* go = FindByName(rt_, name);
    if (!go) {
        error = "no object named '" + name + "'";
        return false;
    }
    switch (verb) {
        case Verb::Pos:
            value = FormatPosition(go->transform()->position());
            return true;
        case Verb::Children:
            value = ChildNames(*go);
            return true;
        case Verb::Parent:
            value = go->transform()->parent() ? go->transform()->parent()->gameObject()->name() : std::string();
            return true;
        case Verb::Material: {
            auto* look = go->GetComponent<engine::Renderer>();
            if (!look) {
                error = "'" + name + "' is not drawn";
                return false;
            }
            value = look->sharedMaterial() ? look->sharedMaterial()->name : std::string();
            return true;
        }
        default:
            error = "not a fact of an object";
            return false;
    }
}

// Reports a command that could not be carried out. ExpectFailed differs only in the words it
// prints: both results end the run with status 1.
Executor::Result Executor::Fail(const Command& c, const std::string& message) {
    out_.Line("script error: line " + std::to_string(c.line) + ": " + Printable(message));
    return Result::Failed;
}

Executor::Result Executor::ExpectFailed(const Command& c, const std::string& message) {
    out_.Line("expect failed: line " + std::to_string(c.line) + ": " + Printable(message));
    return Result::Failed;
}

Executor::Result Executor::Execute(const Command& c) {
    switch (c.verb) {
        case Verb::Wait:
            // Rounds to the nearest frame: at 60 frames a second, 5.5 s is 330 frames, and 0.01 s,
            // or 0.6 of a frame, is 1.
            Steps(std::llround(c.Number(0) * fps_));
            return Result::Next;
        case Verb::Frames:
            Steps(c.Int(0));
            return Result::Next;
        case Verb::UntilScene: {
            const std::string& scene = c.Text(0);
            double seconds = c.Number(1);
            // Rounds up so that the wait is not shorter than asked: 2.5 s at 25 frames a second is
            // 63 frames. The small subtraction keeps a product that lands a hair above a whole
            // number, such as 180.00000000001, from costing an extra frame.
            long long limit = static_cast<long long>(std::ceil(seconds * fps_ - 1e-9));
            // The scene is tested before each step, so a scene that is already active costs no
            // frame.
            for (long long i = 0; i < limit && !quitting_ && rt_.activeScene().name != scene; ++i) Step();
            // A quit during the wait is not a failed expectation; Run sees quitting_ and ends the
            // script.
            if (quitting_ || rt_.activeScene().name == scene) return Result::Next;
            return ExpectFailed(c, "until-scene " + scene + ": still in '" + rt_.activeScene().name + "' after " +
                                       Seconds(seconds) + " s");
        }
        case Verb::UntilState: {
            const std::string& name = c.Text(0);
            const std::string& state = c.Text(1);
            double seconds = c.Number(2);
            long long limit = static_cast<long long>(std::ceil(seconds * fps_ - 1e-9));
            // Tells whether the named animator has finished the wanted state, and rewrites why on
            // each call, so that a timeout describes the latest frame. The object is looked up
            // anew each time, which lets the wait begin before it exists.
            auto played = [&](std::string& why) {
                engine::GameObject* go = FindByName(rt_, name);
                auto* animator = go ? go->GetComponent<engine::Animator>() : nullptr;
                if (!animator || !animator->controller()) {
                    why = go ? "'" + name + "' has no animator with states" : "no object named '" + name + "'";
                    return false;
                }
                why = "'" + name + "' plays '" + animator->currentState() + "'";
                // The state must be current, not blending, and have played its clip's length. The
                // factor forgives rounding: for a 2 s clip, 1.9999 s is enough and 1.9998 s is
                // not. The name is compared first, so FindState is asked only for a state the
                // animator is in.
                return animator->currentState() == state && !animator->isBlending() &&
                       animator->stateTime() * 1.0001f >= animator->controller()->states()
                                                              [static_cast<size_t>(animator->controller()->FindState(state))]
                                                                  .clip.length();
            };
            std::string why;
            for (long long i = 0; i < limit && !quitting_ && !played(why); ++i) Step();
            // Tested again after the last step, because the loop can end on its limit without
            // looking at the frame just run. With a limit of 0 this is the only test, and it fills
            // why.
            if (quitting_ || played(why)) return Result::Next;
            return ExpectFailed(c, "until-state " + name + " " + state + ": " + why + " after " + Seconds(seconds) + " s");
        }
        case Verb::Screenshot: {
            const std::string& path = c.Text(0);
            // Without a screenshot hook the command prints a note and goes on, so a script that
            // saves pictures can also run without a window.
            if (!hooks_.screenshot) {
                out_.Line("screenshot " + Printable(path) + ": no window, no frame to save");
                return Result::Next;
            }
            std::string error;
            if (!hooks_.screenshot(path, error)) return Fail(c, "screenshot " + path + ": " + error);
            out_.Line("screenshot " + Printable(path));
            return Result::Next;
        }
        case Verb::Call: {
            auto [cls, operation] = CallTarget(c);
            const engine::ClassInfo* info = engine::FindClass(cls);
            const engine::Operation* op = info ? info->Find(operation) : nullptr;
            if (!op) return Fail(c, "call: unknown " + c.Text(0));
            engine::Component* target = nullptr;
            // The first active and enabled instance gets the call; others of the class are left
            // alone.
            for (engine::Component* comp : info->instances)
                if (comp->isActiveAndEnabled()) {
                    target = comp;
                    break;
                }
            if (!target) return Fail(c, "call " + c.Text(0) + ": no active " + cls);
            engine::OpArg arg;
            std::string why;
            // The argument is resolved first, and the operation is not called if that fails. Both
            // steps explain themselves through why.
            if (!ResolveArgument(*op, c, arg, why) || !engine::CallOperation(*target, *op, arg, &why))
                return Fail(c, "call " + c.Text(0) + ": " + why);
            return Result::Next;
        }
        case Verb::Click: {
            const std::string& name = c.Text(0);
            engine::GameObject* go = FindByName(rt_, name);
            // Activity is tested before the UI centre, so a hidden button is reported as inactive
            // and no press is sent.
            if (!go || !go->activeInHierarchy())
                return Fail(c, go ? "click: '" + name + "' is not active" : "click: no object named '" + name + "'");
            auto centre = UiCentre(*go);
            if (!centre) return Fail(c, "click: '" + name + "' is not a UI element");
            PressFor(*centre, true);
            return Result::Next;
        }
        case Verb::Tap:
        case Verb::Down:
            // Tap and down differ only in whether the pointer is released again after the first
            // frame.
            PressFor(ScreenPoint(c.Number(0), c.Number(1)), c.verb == Verb::Tap);
            return Result::Next;
        case Verb::TapObject:
        case Verb::DownObject: {
            engine::Vector2 p;
            std::string why;
            // The point is worked out once, before the press; an object that moves during the
            // press frame is not followed.
            if (!ObjectPoint(c.Text(0), p, why)) return Fail(c, std::string(VerbName(c.verb)) + ": " + why);
            PressFor(p, c.verb == Verb::TapObject);
            return Result::Next;
        }
        case Verb::Move:
            Glide(ScreenPoint(c.Number(0), c.Number(1)), c.Int(2));
            return Result::Next;
        case Verb::MoveObject: {
            engine::Vector2 p;
            std::string why;
            if (!ObjectPoint(c.Text(0), p, why)) return Fail(c, "move-object: " + why);
            Glide(p, c.Int(1));
            return Result::Next;
        }
        case Verb::Up:
            rt_.scriptedInput().Release();
            Step();
            return Result::Next;
        case Verb::WalkTo:
            return WalkTo(c);
        case Verb::TouchDown:
            PlaceFinger(c.Int(2), ScreenPoint(c.Number(0), c.Number(1)));
            Step();
            return Result::Next;
        case Verb::TouchMove: {
            const int finger = c.Int(3), frames = c.Int(2);
            // The start is read once, before the loop, because PlaceFinger changes the finger's
            // position at each step. Reading it inside would make every part start from the last
            // one.
            const engine::Vector2 from = FingerAt(finger), to = ScreenPoint(c.Number(0), c.Number(1));
            for (int i = 1; i <= frames; ++i) {
                const float f = static_cast<float>(i) / static_cast<float>(frames);
                PlaceFinger(finger, from + (to - from) * f);
                Step();
            }
            return Result::Next;
        }
        case Verb::TouchUp:
            LiftFinger(c.Int(0));
            Step();
            return Result::Next;
        case Verb::Background:
            // Runs no frame of its own; the game's next frame comes with a later command that
            // steps.
            engine::Application::EnterBackground();
            return Result::Next;
        case Verb::Foreground:
            engine::Application::EnterForeground();
            return Result::Next;
        case Verb::Mouse: {
            const engine::Vector2 at = ScreenPoint(c.Number(0), c.Number(1));
            // Sets the pointer without running a frame, unlike down, move and up, so that a
            // following step command decides when the game sees it and how long that frame is.
            if (c.Int(2)) rt_.scriptedInput().Press(at);
            else {
                // The pointer is moved before it is released, so the release happens at the new
                // point and not at the old one.
                rt_.scriptedInput().MoveTo(at);
                rt_.scriptedInput().Release();
            }
            return Result::Next;
        }
        case Verb::Fingers: {
            std::vector<ListedFinger> listed;
            std::string why;
            if (!ParseFingers(c.Text(0), listed, why)) return Fail(c, why);
            std::vector<engine::PointerSample::Finger> fingers;
            for (const ListedFinger& f : listed) fingers.push_back({f.id, ScreenPoint(f.x, f.y)});
            // The list replaces all fingers at once: one that is left out is lifted. As with
            // mouse, no frame runs here.
            rt_.scriptedInput().SetFingers(std::move(fingers));
            return Result::Next;
        }
        case Verb::Step:
            // The frame's length comes from the script and not from the fixed rate, so frames of
            // uneven length can be played.
            Step(c.Number(0));
            return Result::Next;
        case Verb::Store:
        case Verb::Setting:
            // Written by the launch before its first scene loaded (ApplyLaunchValues).
            return Result::Next;
        case Verb::Set: {
            // The script's own write, not the game's: the checks do not judge it.
            CheckedStore::Trusted trusted;
            engine::Prefs::SetInt(c.Text(0), c.Int(1));
            return Result::Next;
        }
        case Verb::Get:
            out_.Line("get " + Printable(c.Text(0)) + "=" + std::to_string(engine::Prefs::GetInt(c.Text(0))));
            return Result::Next;
        case Verb::Active: {
            engine::GameObject* go = FindByName(rt_, c.Text(0));
            // A missing object prints 0, the same as an inactive one, whereas text fails on a
            // missing object.
            out_.Line("active " + Printable(c.Text(0)) + "=" + (go && go->activeInHierarchy() ? "1" : "0"));
            return Result::Next;
        }
        case Verb::Text: {
            const std::string& name = c.Text(0);
            engine::GameObject* go = FindByName(rt_, name);
            auto text = go ? TextOf(*go) : std::nullopt;
            if (!text) return Fail(c, go ? "text: '" + name + "' has no UI text" : "text: no object named '" + name + "'");
            out_.Line("text " + Printable(name) + "=" + *text);
            return Result::Next;
        }
        case Verb::Digest:
            out_.Line("digest=" + StateDigest(rt_));
            return Result::Next;
        case Verb::ExpectNear:
        case Verb::ExpectPos: {
            // Both commands make the same distance test; only the word in the failure message
            // differs.
            const std::string check = c.verb == Verb::ExpectPos ? "pos " : "near ";
            engine::GameObject* go = FindByName(rt_, c.Text(0));
            const engine::Vector3 wanted{static_cast<float>(c.Number(1)), static_cast<float>(c.Number(2)),
                                         static_cast<float>(c.Number(3))};
            if (!go) return ExpectFailed(c, check + c.Text(0) + ": no such object");
            const engine::Vector3 found = go->transform()->position();
            const double away = engine::Vector3::Distance(found, wanted);
            // The tolerance is inclusive: with 0.5 allowed, an object exactly 0.5 away passes.
            if (away <= c.Number(4)) return Result::Next;
            return ExpectFailed(c, check + c.Text(0) + ": expected " + Triple(wanted) + " within " +
                                       Seconds(c.Number(4)) + ", found " + Triple(found) + " (" + Fixed3(away) +
                                       " away)");
        }
        case Verb::ExpectDigest: {
            std::string found = StateDigest(rt_);
            if (found == c.Text(0)) return Result::Next;
            return ExpectFailed(c, "digest: expected " + c.Text(0) + ", found " + found);
        }
        case Verb::Pos:
        case Verb::Parent:
        case Verb::Children:
        case Verb::Material: {
            std::string value, why;
            if (!ObjectFact(c.verb, c.Text(0), value, why)) return Fail(c, std::string(VerbName(c.verb)) + ": " + why);
            out_.Line(std::string(VerbName(c.verb)) + " " + c.Text(0) + "=" + value);
            return Result::Next;
        }
        case Verb::ExpectParent:
        case Verb::ExpectMaterial: {
            const Verb fact = c.verb == Verb::ExpectParent ? Verb::Parent : Verb::Material;
            std::string value, why;
            // A missing object fails the expectation here, where the printing command would report
            // a script error. An empty why means the fact was read but differs, so the message
            // shows the value; otherwise it shows the reason.
            if (ObjectFact(fact, c.Text(0), value, why) && value == c.Text(1)) return Result::Next;
            return ExpectFailed(c, std::string(VerbName(fact)) + " " + c.Text(0) + ": expected " + Quote(c.Text(1)) +
                                       ", found " + (why.empty() ? Quote(value) : why));
        }
        case Verb::Find:
            out_.Line("find " + c.Text(0) + "=" + ObjectsWithClass(rt_, c.Text(0)));
            return Result::Next;
        case Verb::Tagged:
            out_.Line("tagged " + Printable(c.Text(0)) + "=" + TaggedNames(rt_, c.Text(0)));
            return Result::Next;
        case Verb::Fill: {
            std::string why;
            engine::Image* image = ImageNamed(c.Text(0), why);
            if (!image) return Fail(c, "fill: " + why);
            out_.Line("fill " + Printable(c.Text(0)) + "=" + Fixed3(image->fillAmount()));
            return Result::Next;
        }
        case Verb::ExpectFill: {
            std::string why;
            engine::Image* image = ImageNamed(c.Text(0), why);
            if (!image) return ExpectFailed(c, "fill " + c.Text(0) + ": " + why);
            const std::string found = Fixed3(image->fillAmount());
            // Compares the printed forms, so amounts that agree to three decimals pass: 0.3333
            // matches an expected 0.333. A value copied from the fill command's output therefore
            // matches.
            if (found == Fixed3(c.Number(1))) return Result::Next;
            return ExpectFailed(c, "fill " + c.Text(0) + ": expected " + Fixed3(c.Number(1)) + ", found " + found);
        }
        case Verb::DragUi: {
            engine::Vector2 from, to;
            std::string why;
            // Both ends are found before the press, so a failure leaves the pointer as it was. The
            // target stays fixed even if its element moves during the drag.
            if (!UiPoint(c.Text(0), from, why) || !UiPoint(c.Text(1), to, why)) return Fail(c, "drag-ui: " + why);
            rt_.scriptedInput().Press(from);
            // The press has its own frame before the glide and the release one after it, so a drag
            // over 10 frames takes 12.
            Step();
            Glide(to, c.Int(2));
            rt_.scriptedInput().Release();
            Step();
            return Result::Next;
        }
        case Verb::ExpectGet: {
            int found = engine::Prefs::GetInt(c.Text(0));
            if (found == c.Int(1)) return Result::Next;
            return ExpectFailed(c, "get " + c.Text(0) + ": expected " + std::to_string(c.Int(1)) + ", found " +
                                       std::to_string(found));
        }
        case Verb::ExpectActive: {
            engine::GameObject* go = FindByName(rt_, c.Text(0));
            // A missing object counts as inactive, so expecting 0 passes for a name that does not
            // exist.
            int found = go && go->activeInHierarchy();
            if (found == c.Int(1)) return Result::Next;
            return ExpectFailed(c, "active " + c.Text(0) + ": expected " + std::to_string(c.Int(1)) + ", found " +
                                       std::to_string(found) + (go ? "" : " (no such object)"));
        }
        case Verb::ExpectText: {
            const std::string& name = c.Text(0);
            engine::GameObject* go = FindByName(rt_, name);
            auto text = go ? TextOf(*go) : std::nullopt;
            // An element with empty text can match an expected empty text, but an object without
            // any text cannot.
            if (text && *text == c.Text(1)) return Result::Next;
            return ExpectFailed(c, "text " + name + ": expected " + Quote(c.Text(1)) + ", found " +
                                       (text ? Quote(*text) : go ? "no UI text" : "no such object"));
        }
        case Verb::AdsMode:
            Ads().settings().fill = *ParseAdMode(c.Text(0));
            return Result::Next;
        case Verb::AdClose:
            if (!Ads().ShowingFullScreenAd()) return Fail(c, "ad-close: no full-screen ad is showing");
            Ads().DismissFullScreenAd();
            return Result::Next;
        case Verb::AdReward: {
            auto showing = Ads().ShowingFullScreenAd();
            // An ad without a reward time is not a rewarded one. The next test fails when the
            // showing ad gives no reward, so a repeated command is reported and not ignored.
            if (!showing || !showing->rewardAt) return Fail(c, "ad-reward: no rewarded ad is showing");
            if (!Ads().EarnReward()) return Fail(c, "ad-reward: the ad on screen has given its reward");
            return Result::Next;
        }
        case Verb::AdsLog:
            TakeAdsLog();
            return Result::Next;
        case Verb::ExpectAdsLog: {
            // Taking the log uses it up and prints it, whether or not the comparison passes; the
            // next check starts from the requests made after this one.
            std::vector<std::string> found = TakeAdsLog();
            std::vector<std::string> expected;
            // Splits the expected text at commas, evens out the blanks and drops empty entries:
            // "banner  load filled, ,rewarded show opened" gives two. Empty text gives an empty
            // list, which expects no requests. The order and the number of entries must match.
            for (std::string_view rest = c.Text(0); !rest.empty();) {
                size_t comma = rest.find(',');
                std::string entry = NormalSpaces(rest.substr(0, comma));
                if (!entry.empty()) expected.push_back(entry);
                rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
            }
            if (found == expected) return Result::Next;
            return ExpectFailed(c, "ads-log: expected " + Listing(expected) + ", found " + Listing(found));
        }
        case Verb::Quit:
            // Ends the script without setting quitting_; Run leaves its loop on this result and
            // returns 0.
            return Result::Quit;
    }
    return Fail(c, "unknown command");
}

}  // namespace pet::runner
