// The runner's verbs: one row each, with everything the runner knows of it. A new verb is a value
// in `enum Verb` and its row here, in the place it should have in --help.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "app/runner/AdsWatch.h"
#include "app/runner/Checks.h"
#include "app/runner/Executor.h"
#include "app/runner/NumberText.h"
#include "app/runner/Probe.h"
#include "app/runner/ScreenView.h"
#include "app/runner/Script.h"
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

namespace {

using R = VerbResult;
using X = Executor;
using C = const Command&;

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Words separated by single spaces.
std::string NormalSpaces(std::string_view s) {
    // Tabs count as spaces, and blanks at either end vanish: '  load   ok ' becomes 'load ok'.
    // Text of blanks alone gives an empty string, which ExpectAdsLog relies on to skip empty
    // entries.
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out += (out.empty() ? "" : " ") + std::string(s.substr(start, i - start));
    }
    return out;
}

std::string Listing(const std::vector<std::string>& entries) {
    if (entries.empty()) return "none";
    std::string out;
    for (const std::string& e : entries) out += (out.empty() ? "" : ", ") + e;
    return "\"" + out + "\"";
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string Seconds(double s) {
    std::string text = ShortestText(s);
    return text.empty() ? std::to_string(s) : text;
}

// ExpectFill compares these texts and not the numbers, so a change of digits here changes which
// fill amounts count as equal. A value too long for the buffer is cut by snprintf, not written
// past its end.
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

std::string Name(C c) { return std::string(VerbName(c.verb)); }

// Rounds up, so a timeout lasts at least as long as asked: 0.51 s at 60 fps is 30.6, so 31 frames.
// The 1e-9 takes off floating-point noise, so that a product of 66.00000000000001 stays 66 and
// does not become 67. Zero seconds gives 0 frames, and the callers then just test once.
long long FramesIn(const X& x, double seconds) { return static_cast<long long>(std::ceil(seconds * x.fps() - 1e-9)); }

// --- facts of an object, printed by a query and compared by its check ---

using Fact = bool (*)(engine::GameObject&, std::string& value, std::string& error);

bool PosFact(engine::GameObject& go, std::string& value, std::string&) {
    value = FormatPosition(go.transform()->position());
    return true;
}
bool ParentFact(engine::GameObject& go, std::string& value, std::string&) {
    value = go.transform()->parent() ? go.transform()->parent()->gameObject()->name() : std::string();
    return true;
}
bool ChildrenFact(engine::GameObject& go, std::string& value, std::string&) {
    value = ChildNames(go);
    return true;
}
// An object without a renderer is an error, while a renderer without a material is a success with
// an empty name. ExpectFact shows the two apart: the first as a reason, the second as an empty
// pair of quotes.
bool MaterialFact(engine::GameObject& go, std::string& value, std::string& error) {
    auto* look = go.GetComponent<engine::Renderer>();
    if (!look) {
        error = "'" + go.name() + "' is not drawn";
        return false;
    }
    value = look->sharedMaterial() ? look->sharedMaterial()->name : std::string();
    return true;
}

// The step that Query and ExpectFact share: it finds the object and runs the fact on it. False
// means that error holds the reason, either no such object or the fact's own; how serious that is,
// the caller decides.
bool ObjectFact(X& x, Fact fact, const std::string& name, std::string& value, std::string& error) {
    engine::GameObject* go = FindByName(x.runtime(), name);
    if (!go) {
        error = "no object named '" + name + "'";
        return false;
    }
    return fact(*go, value, error);
}

// The fact is a template argument, so that Query<PosFact> and the like are plain functions of the
// shape a row's run takes, with no captured state. A fact that cannot be read is a failed command
// here, while ExpectFact makes it a failed expectation.
template <Fact fact>
R Query(X& x, C c) {
    std::string value, why;
    if (!ObjectFact(x, fact, c.Text(0), value, why)) return x.Fail(c, Name(c) + ": " + why);
    x.out().Line(Name(c) + " " + c.Text(0) + "=" + value);
    return R::Next;
}

// `expect parent`, `expect material`: the fact's query word, then the expected value.
template <Fact fact>
R ExpectFact(X& x, C c) {
    // The query word is what follows the prefix: 'expect parent' gives 'parent'. A verb that uses
    // this function must therefore have a name that starts with 'expect '.
    const std::string query = Name(c).substr(std::string_view("expect ").size());
    std::string value, why;
    if (ObjectFact(x, fact, c.Text(0), value, why) && value == c.Text(1)) return R::Next;
    return x.ExpectFailed(c, query + " " + c.Text(0) + ": expected " + Quote(c.Text(1)) + ", found " +
                                 (why.empty() ? Quote(value) : why));
}

// --- the verbs that need more than a line ---

R Screen(X& x, C c) {
    ScreenView view;
    std::string why;
    if (!LookAt(x.runtime(), c.Text(0), view, why)) return x.Fail(c, "screen: " + why);
    x.out().Line("screen " + Printable(c.Text(0)) + "=" + Describe(view));
    return R::Next;
}

R ExpectScreen(X& x, C c) {
    ScreenView view;
    std::string why;
    // Fails even when hidden is expected: an object that cannot be looked at is not taken for a
    // hidden one.
    if (!LookAt(x.runtime(), c.Text(0), view, why)) return x.ExpectFailed(c, "screen " + c.Text(0) + ": " + why);
    const bool wanted = c.Int(1) == 1;
    if (view.visible == wanted) return R::Next;
    return x.ExpectFailed(c, "screen " + c.Text(0) + ": expected " + (wanted ? "visible" : "hidden") + ", found " +
                                 Describe(view));
}

// Tests the scene before each step, so a scene that is already active passes without a frame. At
// 60 fps the default of 30 s allows 1800 steps. A run that ends on the way is not a failed
// expectation.
R UntilScene(X& x, C c) {
    engine::Runtime& rt = x.runtime();
    const std::string& scene = c.Text(0);
    double seconds = c.Number(1);
    long long limit = FramesIn(x, seconds);
    for (long long i = 0; i < limit && !x.ended() && rt.activeScene().name != scene; ++i) x.Step();
    if (x.ended() || rt.activeScene().name == scene) return R::Next;
    return x.ExpectFailed(c, "until-scene " + scene + ": still in '" + rt.activeScene().name + "' after " +
                                 Seconds(seconds) + " s");
}

// Steps until the state has been reached, is not blending and has run for its clip's length. The
// lambda decides that and leaves in why what it saw, so that the message at the end tells the
// state of the last look.
R UntilState(X& x, C c) {
    const std::string& name = c.Text(0);
    const std::string& state = c.Text(1);
    double seconds = c.Number(2);
    long long limit = FramesIn(x, seconds);
    auto played = [&](std::string& why) {
        // Looked up on each test and not kept over a step, because a frame may create the object,
        // destroy it or load another scene.
        engine::GameObject* go = FindByName(x.runtime(), name);
        auto* animator = go ? go->GetComponent<engine::Animator>() : nullptr;
        if (!animator || !animator->controller()) {
            why = go ? "'" + name + "' has no animator with states" : "no object named '" + name + "'";
            return false;
        }
        why = "'" + name + "' plays '" + animator->currentState() + "'";
        // The order of the tests matters: FindState is reached just when the wanted state is the
        // one playing, so its index is not taken for a name the controller lacks. The factor
        // forgives time summed frame by frame that ends a hair short: for a clip of 1 s, 0.99995 *
        // 1.0001 is about 1.00005 and passes, while 0.999 does not.
        return animator->currentState() == state && !animator->isBlending() &&
               animator->stateTime() * 1.0001f >=
                   animator->controller()->states()[static_cast<size_t>(animator->controller()->FindState(state))]
                       .clip.length();
    };
    std::string why;
    for (long long i = 0; i < limit && !x.ended() && !played(why); ++i) x.Step();
    // Looks once more, since the loop can stop at its limit: the last step may have finished the
    // clip, and why is refreshed for the message.
    if (x.ended() || played(why)) return R::Next;
    return x.ExpectFailed(c, "until-state " + name + " " + state + ": " + why + " after " + Seconds(seconds) + " s");
}

// Without a hook the line is noted and the script goes on, so one script can run both with a
// window and headless. With a hook, a file that cannot be saved fails the command.
R Screenshot(X& x, C c) {
    const std::string& path = c.Text(0);
    if (!x.hooks().screenshot) {
        x.out().Line("screenshot " + Printable(path) + ": no window, no frame to save");
        return R::Next;
    }
    std::string error;
    if (!x.hooks().screenshot(path, error)) return x.Fail(c, "screenshot " + path + ": " + error);
    x.out().Line("screenshot " + Printable(path));
    return R::Next;
}

// Moves the drawing camera close to the named object, seen from one of its sides a little
// above its middle, saves the frame and puts the camera back; no frame runs.
R CloseUp(X& x, C c) {
    const std::string& name = c.Text(0);
    const std::string& side = c.Text(1);
    const std::string& path = c.Text(2);
    if (!x.hooks().screenshot) {
        x.out().Line("close-up " + Printable(path) + ": no window, no frame to save");
        return R::Next;
    }
    engine::GameObject* go = FindByName(x.runtime(), name);
    if (!go) return x.Fail(c, "close-up: no object named '" + name + "'");
    engine::Camera* camera = engine::Camera::current();
    if (!camera) return x.Fail(c, "close-up: no camera draws");
    engine::Transform* subject = go->transform();
    // Both the point looked at and the base of the camera's place: 0.45 above the object's origin.
    const engine::Vector3 at = subject->position() + engine::Vector3{0, 0.45f, 0};
    // For an object at the world's origin facing along +z, front puts the camera at (0, 0.8, 2),
    // back at (0, 0.95, -2) and above at (0, 2.45, -0.6). The 0.6 backwards keeps the view from
    // above off the exact vertical, where a camera has no clear up direction. An unknown side
    // returns before the camera has been moved.
    engine::Vector3 from;
    if (side == "front") from = subject->forward() * 2.0f + engine::Vector3{0, 0.35f, 0};
    else if (side == "back") from = subject->forward() * -2.0f + engine::Vector3{0, 0.5f, 0};
    else if (side == "side") from = subject->right() * 2.0f + engine::Vector3{0, 0.35f, 0};
    else if (side == "above") from = engine::Vector3{0, 2.0f, 0} - subject->forward() * 0.6f;
    else return x.Fail(c, "close-up: SIDE is front, back, side or above, not '" + side + "'");
    engine::Transform* eye = camera->transform();
    const engine::Vector3 position = eye->position();
    const engine::Quaternion rotation = eye->rotation();
    eye->SetPosition(at + from);
    eye->LookAt(at);
    std::string error;
    // The result is kept and not acted on yet, so that the camera gets its pose back when the save
    // fails too.
    const bool saved = x.hooks().screenshot(path, error);
    eye->SetPosition(position);
    eye->SetRotation(rotation);
    if (!saved) return x.Fail(c, "close-up: " + error);
    x.out().Line("close-up " + Printable(path));
    return R::Next;
}

// Repeats the lookups of CheckCall and adds what needs a running scene: finding a component that
// is active and enabled. No frame is stepped here, so effects that need one show after a later
// line.
R Call(X& x, C c) {
    auto [cls, operation] = CallTarget(c);
    const engine::ClassInfo* info = engine::FindClass(cls);
    const engine::Operation* op = info ? info->Find(operation) : nullptr;
    if (!op) return x.Fail(c, "call: unknown " + c.Text(0));
    engine::Component* target = nullptr;
    // The first active one in the order of instances is taken and later ones are ignored, so with
    // several live components a script cannot choose between them.
    for (engine::Component* comp : info->instances)
        if (comp->isActiveAndEnabled()) {
            target = comp;
            break;
        }
    if (!target) return x.Fail(c, "call " + c.Text(0) + ": no active " + cls);
    engine::OpArg arg;
    std::string why;
    // The || stops at a refused argument, so the operation does not run with an unconverted one;
    // either step leaves its reason in why.
    if (!ResolveArgument(*op, c, arg, why) || !engine::CallOperation(*target, *op, arg, &why))
        return x.Fail(c, "call " + c.Text(0) + ": " + why);
    return R::Next;
}

// Runs before the script starts, from Validate, and so looks at classes and operations but asks
// for no component: which ones will be live cannot be known yet. An empty text means that the line
// is good.
std::string CheckCall(C c, const ScriptContext&) {
    auto [cls, operation] = CallTarget(c);
    const engine::ClassInfo* info = engine::FindClass(cls);
    if (!info) return "call: unknown component class '" + cls + "'";
    const engine::Operation* op = info->Find(operation);
    if (!op) {
        std::vector<std::string> ops;
        for (auto& o : info->operations) ops.push_back(o.name);
        return "call: " + cls + " has no operation '" + operation + "'" +
               (ops.empty() ? std::string(" (it has none)") : " (it has " + Joined(ops) + ")");
    }
    engine::OpArg arg;
    std::string why;
    if (!ResolveArgument(*op, c, arg, why)) return "call " + c.Text(0) + ": " + why;
    return {};
}

R Click(X& x, C c) {
    engine::Vector2 centre;
    std::string why;
    if (!x.UiPoint(c.Text(0), centre, why)) return x.Fail(c, "click: " + why);
    x.PressFor(centre, true);
    return R::Next;
}

// One body for 'tap' and 'down': release is true for the first, which lets go again, and false for
// the second, which leaves the pointer held for 'move' and 'up'. The script's pixel is converted
// by ScreenPoint before it reaches the input.
template <bool release>
R PressAtPixel(X& x, C c) {
    x.PressFor(x.ScreenPoint(c.Number(0), c.Number(1)), release);
    return R::Next;
}

// The same pair for 'tap-object' and 'down-object'. The message takes its name from the command,
// since both verbs come through here.
template <bool release>
R PressAtObject(X& x, C c) {
    engine::Vector2 p;
    std::string why;
    if (!x.ObjectPoint(c.Text(0), p, why)) return x.Fail(c, Name(c) + ": " + why);
    x.PressFor(p, release);
    return R::Next;
}

// The target point is worked out once, before the glide; an object that moves in the meantime is
// not followed.
R MoveObject(X& x, C c) {
    engine::Vector2 p;
    std::string why;
    if (!x.ObjectPoint(c.Text(0), p, why)) return x.Fail(c, "move-object: " + why);
    x.Glide(p, c.Int(1));
    return R::Next;
}

// Lets one finger travel by equal parts and steps a frame after each. From 100 to 200 over 4
// frames it is placed at 125, 150, 175 and 200.
R TouchMove(X& x, C c) {
    const int finger = c.Int(3), frames = c.Int(2);
    const engine::Vector2 from = x.FingerAt(finger), to = x.ScreenPoint(c.Number(0), c.Number(1));
    // Starts at 1 and ends at frames, so the first frame already moves and the last factor is
    // exactly 1.
    for (int i = 1; i <= frames; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(frames);
        x.PlaceFinger(finger, from + (to - from) * f);
        x.Step();
    }
    return R::Next;
}

// Sets the state of the mouse without stepping; the next line that runs a frame, such as 'step',
// lets the game see it.
R Mouse(X& x, C c) {
    const engine::Vector2 at = x.ScreenPoint(c.Number(0), c.Number(1));
    if (c.Int(2)) x.runtime().scriptedInput().Press(at);
    else {
        // Moved first, then released, so that the release happens at the new point and not where
        // the mouse was last.
        x.runtime().scriptedInput().MoveTo(at);
        x.runtime().scriptedInput().Release();
    }
    return R::Next;
}

// Replaces the whole set of fingers, so a finger left out of the list is lifted and an empty list
// lifts them all.
R Fingers(X& x, C c) {
    std::vector<ListedFinger> listed;
    std::string why;
    if (!ParseFingers(c.Text(0), listed, why)) return x.Fail(c, why);
    std::vector<engine::PointerSample::Finger> fingers;
    for (const ListedFinger& f : listed) fingers.push_back({f.id, x.ScreenPoint(f.x, f.y)});
    x.runtime().scriptedInput().SetFingers(std::move(fingers));
    return R::Next;
}

// text is empty both for a missing object and for one without a UI text, and go tells the two
// apart in the message. A UI text that is an empty string is neither: it prints as nothing after
// the equals sign.
R Text(X& x, C c) {
    const std::string& name = c.Text(0);
    engine::GameObject* go = FindByName(x.runtime(), name);
    auto text = go ? TextOf(*go) : std::nullopt;
    if (!text) return x.Fail(c, go ? "text: '" + name + "' has no UI text" : "text: no object named '" + name + "'");
    x.out().Line("text " + Printable(name) + "=" + *text);
    return R::Next;
}

// `expect near` and `expect pos`: the same check, the tolerance optional or written out.
R ExpectNear(X& x, C c) {
    // The two verbs differ in the word shown here. Their arguments stand in the same places: name,
    // X, Y, Z and tolerance, which 'expect near' fills with 0.01 when it is left out.
    const std::string check = c.verb == Verb::ExpectPos ? "pos " : "near ";
    engine::GameObject* go = FindByName(x.runtime(), c.Text(0));
    const engine::Vector3 wanted{static_cast<float>(c.Number(1)), static_cast<float>(c.Number(2)),
                                 static_cast<float>(c.Number(3))};
    if (!go) return x.ExpectFailed(c, check + c.Text(0) + ": no such object");
    const engine::Vector3 found = go->transform()->position();
    const double away = engine::Vector3::Distance(found, wanted);
    // The straight-line distance is compared, not each axis: an object off by 0.3 in X and 0.4 in
    // Z is 0.5 away, so a tolerance of 0.45 fails though both offsets are smaller. A distance
    // equal to the tolerance passes.
    if (away <= c.Number(4)) return R::Next;
    return x.ExpectFailed(c, check + c.Text(0) + ": expected " + Triple(wanted) + " within " + Seconds(c.Number(4)) +
                                 ", found " + Triple(found) + " (" + Fixed3(away) + " away)");
}

R Fill(X& x, C c) {
    std::string why;
    engine::Image* image = x.ImageNamed(c.Text(0), why);
    if (!image) return x.Fail(c, "fill: " + why);
    x.out().Line("fill " + Printable(c.Text(0)) + "=" + Fixed3(image->fillAmount()));
    return R::Next;
}

R ExpectFill(X& x, C c) {
    std::string why;
    engine::Image* image = x.ImageNamed(c.Text(0), why);
    if (!image) return x.ExpectFailed(c, "fill " + c.Text(0) + ": " + why);
    const std::string found = Fixed3(image->fillAmount());
    // Both sides are rounded to three decimals first: an amount of 0.3333 matches an expected
    // 0.333, while 0.3337 reads 0.334 and fails.
    if (found == Fixed3(c.Number(1))) return R::Next;
    return x.ExpectFailed(c, "fill " + c.Text(0) + ": expected " + Fixed3(c.Number(1)) + ", found " + found);
}

// Both centres are found before the press, so a missing piece or target leaves no pointer held.
// The drop point is therefore where TARGET was at the start.
R DragUi(X& x, C c) {
    engine::Vector2 from, to;
    std::string why;
    if (!x.UiPoint(c.Text(0), from, why) || !x.UiPoint(c.Text(1), to, why)) return x.Fail(c, "drag-ui: " + why);
    x.runtime().scriptedInput().Press(from);
    x.Step();
    x.Glide(to, c.Int(2));
    // The step after the release is what makes the game see the drop before the next script line
    // runs.
    x.runtime().scriptedInput().Release();
    x.Step();
    return R::Next;
}

R ExpectGet(X& x, C c) {
    int found = engine::Prefs::GetInt(c.Text(0));
    if (found == c.Int(1)) return R::Next;
    return x.ExpectFailed(c, "get " + c.Text(0) + ": expected " + std::to_string(c.Int(1)) + ", found " +
                                 std::to_string(found));
}

// A missing object counts as inactive: 'expect active NAME 0' passes when nothing has that name.
// When 1 was expected, the message adds that there is no such object.
R ExpectActive(X& x, C c) {
    engine::GameObject* go = FindByName(x.runtime(), c.Text(0));
    int found = go && go->activeInHierarchy();
    if (found == c.Int(1)) return R::Next;
    return x.ExpectFailed(c, "active " + c.Text(0) + ": expected " + std::to_string(c.Int(1)) + ", found " +
                                 std::to_string(found) + (go ? "" : " (no such object)"));
}

// A UI text that is empty differs from no text at all: an empty STRING matches the first but not a
// missing object or one without a text.
R ExpectText(X& x, C c) {
    const std::string& name = c.Text(0);
    engine::GameObject* go = FindByName(x.runtime(), name);
    auto text = go ? TextOf(*go) : std::nullopt;
    if (text && *text == c.Text(1)) return R::Next;
    return x.ExpectFailed(c, "text " + name + ": expected " + Quote(c.Text(1)) + ", found " +
                                 (text ? Quote(*text) : go ? "no UI text" : "no such object"));
}

// Needs an ad on screen that has a reward time; another full-screen ad is refused with the same
// message as none at all. EarnReward answering false means the reward has been given before.
R AdReward(X& x, C c) {
    auto showing = x.Ads().ShowingFullScreenAd();
    if (!showing || !showing->rewardAt) return x.Fail(c, "ad-reward: no rewarded ad is showing");
    if (!x.Ads().EarnReward()) return x.Fail(c, "ad-reward: the ad on screen has given its reward");
    return R::Next;
}

// Compares whole lists, so order, repeats and count all matter. The log is taken at the very start
// and so is used up even when the comparison fails.
R ExpectAdsLog(X& x, C c) {
    std::vector<std::string> found = x.TakeAdsLog();
    std::vector<std::string> expected;
    // Cuts at commas and evens out the spacing: 'a  b, ,c' gives 'a b' and 'c', the blank piece
    // between the commas being dropped. An empty text gives an empty list, which asks that no
    // requests were made.
    for (std::string_view rest = c.Text(0); !rest.empty();) {
        size_t comma = rest.find(',');
        std::string entry = NormalSpaces(rest.substr(0, comma));
        if (!entry.empty()) expected.push_back(entry);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    if (found == expected) return R::Next;
    return x.ExpectFailed(c, "ads-log: expected " + Listing(expected) + ", found " + Listing(found));
}

// Rows name their fields in the order in which VerbRow declares them, as C++ demands, and fields
// left out keep their defaults. In an argument, true marks one that may be left out and the number
// after it is the value then used, such as 10 frames for 'drag-ui'. The run functions capture
// nothing; whatever they need comes from the executor and the command.
std::vector<VerbRow> Table() {
    return {
        {.verb = Verb::Wait,
         .name = "wait",
         .args = {{ArgKind::Seconds, "S"}},
         .help = {"run frames for S seconds of real (unscaled) time"},
         .run = [](X& x, C c) {
             // Rounds to the nearest frame, unlike the timeouts, which round up: at 60 fps, 0.51 s
             // is 30.6 and so 31 frames, while 0.004 s is 0.24 and runs none.
             x.Steps(std::llround(c.Number(0) * x.fps()));
             return R::Next;
         }},
        {.verb = Verb::Frames,
         .name = "frames",
         .args = {{ArgKind::Frames, "N", false, 0, 0, "N must be a whole number of frames, 0 or more"}},
         .help = {"run N frames"},
         .run = [](X& x, C c) {
             x.Steps(c.Int(0));
             return R::Next;
         }},
        {.verb = Verb::UntilScene,
         .name = "until-scene",
         .args = {{ArgKind::Name, "NAME"}, {ArgKind::Timeout, "TIMEOUT", true, kDefaultSceneTimeout}},
         .help = {"run frames until NAME is the active scene; fail after TIMEOUT s (30);",
                  "the new scene's components start in the frame after"},
         .run = UntilScene,
         .check = [](C c, const ScriptContext& ctx) -> std::string {
             // Caught before the run, a misspelt scene costs no wait; without this it would show
             // up after the full timeout.
             if (std::find(ctx.scenes.begin(), ctx.scenes.end(), c.Text(0)) != ctx.scenes.end()) return {};
             return "until-scene: unknown scene '" + c.Text(0) + "' (scenes: " + Joined(ctx.scenes) + ")";
         }},
        {.verb = Verb::UntilState,
         .name = "until-state",
         .args = {{ArgKind::Name, "NAME"}, {ArgKind::Name, "STATE"},
                  {ArgKind::Timeout, "TIMEOUT", true, kDefaultSceneTimeout}},
         .help = {"run frames until the animator on NAME plays STATE and has played its clip",
                  "through once (the door stands open, the cat is eating); fail after TIMEOUT s (30)"},
         .run = UntilState},
        {.verb = Verb::Call,
         .name = "call",
         .args = {{ArgKind::Target, "CLASS.OPERATION"}, {ArgKind::Rest, "ARG", true}},
         .help = {"run a named operation on the first active CLASS component;",
                  "ARG (the rest of the line) is converted to the operation's type"},
         .run = Call,
         .repeat = Repeat::Line,
         .check = CheckCall},
        {.verb = Verb::Click,
         .name = "click",
         .args = {{ArgKind::Name, "NAME"}},
         .help = {"press and release, over two frames, at the centre of a UI element"},
         .run = Click,
         .pointer = PointerRule::Released},
        {.verb = Verb::Tap,
         .name = "tap",
         .args = {{ArgKind::Pixel, "X"}, {ArgKind::Pixel, "Y"}},
         .help = {"pointer down at pixel X Y in one frame, up in the next"},
         .run = PressAtPixel<true>,
         .pointer = PointerRule::Released},
        {.verb = Verb::TapObject,
         .name = "tap-object",
         .args = {{ArgKind::Name, "NAME"}},
         .help = {"the same at the named object, seen by the main camera: the centre of its",
                  "colliders' bounds, else of its renderer's, else its origin"},
         .run = PressAtObject<true>,
         .pointer = PointerRule::Released},
        {.verb = Verb::Down,
         .name = "down",
         .args = {{ArgKind::Pixel, "X"}, {ArgKind::Pixel, "Y"}},
         .help = {"press and hold at pixel X Y"},
         .run = PressAtPixel<false>,
         .pointer = PointerRule::Press},
        {.verb = Verb::DownObject,
         .name = "down-object",
         .args = {{ArgKind::Name, "NAME"}},
         .help = {"press and hold at the named object (aimed as tap-object)"},
         .run = PressAtObject<false>,
         .pointer = PointerRule::Press},
        {.verb = Verb::Move,
         .name = "move",
         .args = {{ArgKind::Pixel, "X"}, {ArgKind::Pixel, "Y"}, {ArgKind::Frames, "FRAMES", true, 1, 1}},
         .help = {"move the held pointer in a straight line over FRAMES frames (1)"},
         .run = [](X& x, C c) {
             x.Glide(x.ScreenPoint(c.Number(0), c.Number(1)), c.Int(2));
             return R::Next;
         },
         .pointer = PointerRule::Held},
        {.verb = Verb::MoveObject,
         .name = "move-object",
         .args = {{ArgKind::Name, "NAME"}, {ArgKind::Frames, "FRAMES", true, 1, 1}},
         .help = {"the same, to the named object (aimed as tap-object)"},
         .run = MoveObject,
         .pointer = PointerRule::Held},
        {.verb = Verb::Up,
         .name = "up",
         .args = {},
         .help = {"release the held pointer (one frame)"},
         .run = [](X& x, C) {
             // The release is set first and the step then runs the frame that shows it to the
             // game; 'mouse' with HELD 0 releases without one.
             x.runtime().scriptedInput().Release();
             x.Step();
             return R::Next;
         },
         .pointer = PointerRule::Release},
        {.verb = Verb::WalkTo,
         .name = "walk-to",
         .args = {{ArgKind::Name, "NAME"}, {ArgKind::Timeout, "T", true, kDefaultWalkTimeout}},
         .help = {"steer the cat with the on-screen stick along the navigation mesh until it is within",
                  "0.3 of NAME, touches it or (a trigger volume) is inside it; fail after T s (10)"},
         .run = [](X& x, C c) { return x.WalkTo(c); },
         .pointer = PointerRule::Released},
        {.verb = Verb::TouchDown,
         .name = "touch-down",
         .args = {{ArgKind::Pixel, "X"}, {ArgKind::Pixel, "Y"}, {ArgKind::Finger, "FINGER", true, 0}},
         .help = {"put finger FINGER (0) down at pixel X Y and hold it (one frame);",
                  "the first finger down is the primary pointer"},
         .run = [](X& x, C c) {
             // FINGER comes last in the row so that it can be left out, hence index 2. The finger
             // is placed before the step, so that the frame already has it.
             x.PlaceFinger(c.Int(2), x.ScreenPoint(c.Number(0), c.Number(1)));
             x.Step();
             return R::Next;
         },
         .pointer = PointerRule::FingerDown},
        {.verb = Verb::TouchMove,
         .name = "touch-move",
         .args = {{ArgKind::Pixel, "X"}, {ArgKind::Pixel, "Y"}, {ArgKind::Frames, "FRAMES", true, 1, 1},
                  {ArgKind::Finger, "FINGER", true, 0}},
         .help = {"move finger FINGER (0) in a straight line over FRAMES frames (1)"},
         .run = TouchMove,
         .pointer = PointerRule::FingerHeld},
        {.verb = Verb::TouchUp,
         .name = "touch-up",
         .args = {{ArgKind::Finger, "FINGER", true, 0}},
         .help = {"lift finger FINGER (0) (one frame)"},
         .run = [](X& x, C c) {
             x.LiftFinger(c.Int(0));
             x.Step();
             return R::Next;
         },
         .pointer = PointerRule::FingerUp},
        {.verb = Verb::Background,
         .name = "background",
         .args = {},
         .help = {"the application goes to the background (focus lost, then paused)"},
         .run = [](X&, C) {
             // Steps no frame of its own, so the lines that follow decide how many frames pass
             // while the application is away.
             engine::Application::EnterBackground();
             return R::Next;
         },
         .repeat = Repeat::Away},
        {.verb = Verb::Foreground,
         .name = "foreground",
         .args = {},
         .help = {"the application comes back (unpaused, then focused)"},
         .run = [](X&, C) {
             engine::Application::EnterForeground();
             return R::Next;
         },
         .repeat = Repeat::Back},
        {.verb = Verb::Mouse,
         .name = "mouse",
         .args = {{ArgKind::Number, "X"}, {ArgKind::Number, "Y"}, {ArgKind::Flag, "HELD"}},
         .help = {"the mouse is at pixel X Y (off the screen too), held when HELD is 1,",
                  "from the next frame on (runs no frame)"},
         .run = Mouse,
         .pointer = PointerRule::Mouse},
        {.verb = Verb::Fingers,
         .name = "fingers",
         .args = {{ArgKind::Rest, "ID X Y ...", true}},
         .help = {"exactly these fingers are down from the next frame on, in the order",
                  "they went down; none when empty (runs no frame)"},
         .run = Fingers,
         .pointer = PointerRule::Fingers},
        {.verb = Verb::Step,
         .name = "step",
         .args = {{ArgKind::Seconds, "S"}},
         .help = {"run one frame of exactly S real seconds (a recording's frames)"},
         .run = [](X& x, C c) {
             // The length goes to the step as it is, without rounding to the frame rate as 'wait'
             // does, so uneven frames of a recording keep their lengths.
             x.Step(c.Number(0));
             return R::Next;
         }},
        // `store` and `setting` are written by the launch before its first scene loads
        // (ApplyLaunchValues); in the run they do nothing.
        {.verb = Verb::Store,
         .name = "store",
         .args = {{ArgKind::Name, "KEY"}, {ArgKind::Int32, "VALUE"}},
         .help = {"the launch starts with VALUE under KEY in its progress, written",
                  "before the first scene loads; only before every other line"},
         .run = [](X&, C) { return R::Next; }},
        {.verb = Verb::Setting,
         .name = "setting",
         .args = {{ArgKind::Name, "KEY"}, {ArgKind::Flag, "0|1"}},
         .help = {"the launch starts with this player setting (music, sound), as `store`"},
         .run = [](X&, C) { return R::Next; }},
        {.verb = Verb::Set,
         .name = "set",
         .args = {{ArgKind::Name, "KEY"}, {ArgKind::Int32, "VALUE"}},
         .help = {"write an integer to the progress store"},
         .run = [](X&, C c) {
             // The script's own write, not the game's: the checks do not judge it.
             CheckedStore::Trusted trusted;
             // The guard above is a named variable so that it lives until the lambda returns; an
             // unnamed temporary would be gone before this write.
             engine::Prefs::SetInt(c.Text(0), c.Int(1));
             return R::Next;
         },
         .repeat = Repeat::Line},
        {.verb = Verb::Get,
         .name = "get",
         .args = {{ArgKind::Name, "KEY"}},
         .help = {"print a progress store value"},
         .run = [](X& x, C c) {
             x.out().Line("get " + Printable(c.Text(0)) + "=" + std::to_string(engine::Prefs::GetInt(c.Text(0))));
             return R::Next;
         }},
        {.verb = Verb::Active,
         .name = "active",
         .args = {{ArgKind::Name, "NAME"}},
         .help = {"print 1 when the object is active in the hierarchy, else 0"},
         .run = [](X& x, C c) {
             engine::GameObject* go = FindByName(x.runtime(), c.Text(0));
             // Unlike with 'text' or 'pos', a missing name is no failure: it prints 0, the same as
             // an inactive object.
             x.out().Line("active " + Printable(c.Text(0)) + "=" + (go && go->activeInHierarchy() ? "1" : "0"));
             return R::Next;
         }},
        {.verb = Verb::Text,
         .name = "text",
         .args = {{ArgKind::Name, "NAME"}},
         .help = {"print the string of a UI text"},
         .run = Text},
        {.verb = Verb::Tagged,
         .name = "tagged",
         .args = {{ArgKind::Name, "TAG"}},
         .help = {"print the names of the active objects with TAG, in hierarchy order"},
         .run = [](X& x, C c) {
             x.out().Line("tagged " + Printable(c.Text(0)) + "=" + TaggedNames(x.runtime(), c.Text(0)));
             return R::Next;
         }},
        {.verb = Verb::Fill,
         .name = "fill",
         .args = {{ArgKind::Name, "NAME"}},
         .help = {"print the fill amount of a UI image, three decimals"},
         .run = Fill},
        {.verb = Verb::DragUi,
         .name = "drag-ui",
         .args = {{ArgKind::Name, "PIECE"}, {ArgKind::Name, "TARGET"}, {ArgKind::Frames, "FRAMES", true, 10, 1}},
         .help = {"press on the centre of UI element PIECE, glide to the centre of UI element",
                  "TARGET over FRAMES frames (10) and release there (one frame each)"},
         .run = DragUi},
        {.verb = Verb::Pos,
         .name = "pos",
         .args = {{ArgKind::Name, "NAME"}},
         .help = {"print the object's world position, three decimals"},
         .run = Query<PosFact>},
        {.verb = Verb::Parent,
         .name = "parent",
         .args = {{ArgKind::Name, "NAME"}},
         .help = {"print the name of the object's parent (empty for a root)"},
         .run = Query<ParentFact>},
        {.verb = Verb::Children,
         .name = "children",
         .args = {{ArgKind::Name, "NAME"}},
         .help = {"print the names of the object's active children, in order"},
         .run = Query<ChildrenFact>},
        {.verb = Verb::Find,
         .name = "find",
         .args = {{ArgKind::Name, "CLASS"}},
         .help = {"print the names of the active objects carrying a CLASS component,", "in hierarchy order"},
         .run = [](X& x, C c) {
             // An empty result is a plain answer and not a failure, since the check below has
             // already refused a class that does not exist.
             x.out().Line("find " + c.Text(0) + "=" + ObjectsWithClass(x.runtime(), c.Text(0)));
             return R::Next;
         },
         .check = [](C c, const ScriptContext&) -> std::string {
             return engine::FindClass(c.Text(0)) ? "" : "find: unknown component class '" + c.Text(0) + "'";
         }},
        {.verb = Verb::Material,
         .name = "material",
         .args = {{ArgKind::Name, "NAME"}},
         .help = {"print the name of the material the object is drawn with"},
         .run = Query<MaterialFact>},
        {.verb = Verb::Screen,
         .name = "screen",
         .args = {{ArgKind::Name, "NAME"}},
         .help = {"print where the object is on screen, x0 y0 x1 y1 in pixels from the top-left",
                  "(a scene object's bounds through the drawing camera, a UI element's",
                  "rectangle) and visible, or hidden with why: out of view, behind the",
                  "camera, its centre behind another object, under (covered by) a UI element"},
         .run = Screen},
        {.verb = Verb::Digest,
         .name = "digest",
         .args = {},
         .help = {"print a hash of the scene state (every object's name, active flag",
                  "and local pose, bit for bit); equal runs give equal digests"},
         .run = [](X& x, C) {
             x.out().Line("digest=" + StateDigest(x.runtime()));
             return R::Next;
         }},
        {.verb = Verb::ExpectGet,
         .name = "expect get",
         .args = {{ArgKind::Name, "KEY"}, {ArgKind::Int32, "VALUE"}},
         .help = {"fail (exit 1) unless the stored value is VALUE"},
         .run = ExpectGet},
        {.verb = Verb::ExpectActive,
         .name = "expect active",
         .args = {{ArgKind::Name, "NAME"}, {ArgKind::Flag, "0|1"}},
         .help = {"fail unless the object's state is as given"},
         .run = ExpectActive},
        {.verb = Verb::ExpectText,
         .name = "expect text",
         .args = {{ArgKind::Name, "NAME"}, {ArgKind::Rest, "STRING", true}},
         .help = {"fail unless the text is STRING (the rest of the line)"},
         .run = ExpectText},
        {.verb = Verb::ExpectFill,
         .name = "expect fill",
         .args = {{ArgKind::Name, "NAME"}, {ArgKind::Number, "V"}},
         .help = {"fail unless the UI image's fill amount is V to three decimals"},
         .run = ExpectFill},
        {.verb = Verb::ExpectPos,
         .name = "expect pos",
         .args = {{ArgKind::Name, "NAME"}, {ArgKind::Number, "X"}, {ArgKind::Number, "Y"}, {ArgKind::Number, "Z"},
                  {ArgKind::Tolerance, "TOL"}},
         .help = {"fail unless the object's world position is within TOL units of X Y Z"},
         .run = ExpectNear},
        {.verb = Verb::ExpectParent,
         .name = "expect parent",
         .args = {{ArgKind::Name, "NAME"}, {ArgKind::Name, "PARENT"}},
         .help = {"fail unless the object's parent is named PARENT"},
         .run = ExpectFact<ParentFact>},
        {.verb = Verb::ExpectMaterial,
         .name = "expect material",
         .args = {{ArgKind::Name, "NAME"}, {ArgKind::Name, "MATERIAL"}},
         .help = {"fail unless the object is drawn with the material named MATERIAL"},
         .run = ExpectFact<MaterialFact>},
        {.verb = Verb::ExpectScreen,
         .name = "expect screen",
         .args = {{ArgKind::Name, "NAME"}, {ArgKind::Visibility, "visible|hidden"}},
         .help = {"fail unless the object is visible on screen (hidden), as `screen` sees it"},
         .run = ExpectScreen},
        {.verb = Verb::ExpectDigest,
         .name = "expect digest",
         .args = {{ArgKind::Hex16, "HEX"}},
         .help = {"fail unless the scene state's digest is HEX"},
         .run = [](X& x, C c) {
             std::string found = StateDigest(x.runtime());
             if (found == c.Text(0)) return R::Next;
             return x.ExpectFailed(c, "digest: expected " + c.Text(0) + ", found " + found);
         }},
        {.verb = Verb::ExpectNear,
         .name = "expect near",
         .args = {{ArgKind::Name, "NAME"}, {ArgKind::Number, "X"}, {ArgKind::Number, "Y"}, {ArgKind::Number, "Z"},
                  {ArgKind::Number, "TOLERANCE", true, 0.01}},
         .help = {"fail unless the object's world position is within TOLERANCE (0.01) of X Y Z"},
         .run = ExpectNear,
         .check = [](C c, const ScriptContext&) -> std::string {
             return c.Number(4) <= 0 ? "expect near: TOLERANCE must be more than 0" : "";
         }},
        {.verb = Verb::AdsMode,
         .name = "ads",
         .args = {{ArgKind::AdMode, "MODE"}},
         .help = {"later ad requests fill, find no fill, fail to load (error)", "or load and then fail to show (showfail)"},
         .run = [](X& x, C c) {
             // The dereference relies on MODE being a word that ParseAdMode knows, which the
             // argument kind AdMode stands for.
             x.Ads().settings().fill = *ParseAdMode(c.Text(0));
             return R::Next;
         },
         .repeat = Repeat::Line},
        {.verb = Verb::AdClose,
         .name = "ad-close",
         .args = {},
         .help = {"the player closes the full-screen ad on screen"},
         .run = [](X& x, C c) {
             // Closing nothing is a failed command, not a silent success, so a script out of step
             // with the ads shows it at this line.
             if (!x.Ads().ShowingFullScreenAd()) return x.Fail(c, "ad-close: no full-screen ad is showing");
             x.Ads().DismissFullScreenAd();
             return R::Next;
         },
         .repeat = Repeat::Line},
        {.verb = Verb::AdReward,
         .name = "ad-reward",
         .args = {},
         .help = {"the rewarded ad on screen earns its reward now"},
         .run = AdReward,
         .repeat = Repeat::Line},
        {.verb = Verb::AdsLog,
         .name = "ads-log",
         .args = {},
         .help = {"print the ad requests made since the last ads-log, one a line:", "KIND ACTION OUTCOME UNIT"},
         .run = [](X& x, C) {
             // The returned list is dropped, but taking it still matters: these requests no longer
             // count for a later 'expect ads-log'.
             x.TakeAdsLog();
             return R::Next;
         }},
        {.verb = Verb::ExpectAdsLog,
         .name = "expect ads-log",
         .args = {{ArgKind::Rest, "ENTRIES", true}},
         .help = {"fail unless the requests since the last ads-log are ENTRIES, comma-",
                  "separated 'KIND ACTION OUTCOME' (none when empty); counts as an ads-log"},
         .run = ExpectAdsLog},
        {.verb = Verb::Screenshot,
         .name = "screenshot",
         .args = {{ArgKind::Name, "FILE"}},
         .help = {"save the frame as FILE (.png, else a bitmap) in the window; headless it prints",
                  "that there is no frame to save and goes on"},
         .run = Screenshot},
        {.verb = Verb::CloseUp,
         .name = "close-up",
         .args = {{ArgKind::Name, "NAME"}, {ArgKind::Name, "SIDE"}, {ArgKind::Name, "FILE"}},
         .help = {"save as FILE the frame seen by the drawing camera moved close to the named object,",
                  "from its front, back, side or above; the camera goes back at once and no frame runs"},
         .run = CloseUp},
        {.verb = Verb::Quit, .name = "quit", .args = {}, .help = {"stop here"}, .run = [](X&, C) { return R::Quit; }},
    };
}

}  // namespace

// The table is built at the first call and kept for the rest of the program. Row holds pointers
// into this vector, which is why it must stay unchanged after it is built; a table built anew on
// each call would leave them dangling.
const std::vector<VerbRow>& Verbs() {
    static const std::vector<VerbRow> rows = Table();
    return rows;
}

const VerbRow& Row(Verb verb) {
    // Indexed by the verb's value, so a command finds its row at once.
    static const std::vector<const VerbRow*> byVerb = [] {
        // The size comes from Quit, so Quit has to stay the last value of the enum: a row for a
        // verb beyond it makes index.at throw. Places without a row stay null and are caught
        // below.
        std::vector<const VerbRow*> index(static_cast<size_t>(Verb::Quit) + 1, nullptr);
        for (const VerbRow& v : Verbs()) index.at(static_cast<size_t>(v.verb)) = &v;
        return index;
    }();
    const auto i = static_cast<size_t>(verb);
    // Reached by a verb value outside the index or one that has no row in the table, which is a
    // mistake in the program and not in a script.
    if (i >= byVerb.size() || !byVerb[i]) throw std::logic_error("a verb without a row");
    return *byVerb[i];
}

}  // namespace pet::runner
