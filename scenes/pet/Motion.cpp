/*
 * Builds keyframed animation controllers in code and hands them to the scene's animators by object
 * name. BuildMotion gathers the animators and passes each to GiveClips, which finds a factory in a
 * name table (dirt mounds go by the end of their name) and lets it build a controller for that
 * object. A controller from the table is set only if the objects its curves move exist below the
 * animator's object. Factories read scales and children while they build, so the scene must be
 * complete before BuildMotion runs. States change on named conditions such as "Open" or "Walk", so
 * those strings must match whatever drives the animators.
 */
#include "scenes/pet/Motion.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/CatPose.h"

namespace pet::petscene {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Keyframe;
using engine::Vector3;
namespace clips = engine::clips;

namespace {

constexpr const char* kAny = AnimatorController::kAnyState;

// A loop between two poses and back: a, b, a over `period`.
std::vector<Keyframe> Swing(Vector3 a, Vector3 b, float period) { return {{0, a}, {period / 2, b}, {period, a}}; }
// A single key leaves nothing to move towards, so the value stays put for as long as the state
// plays.
std::vector<Keyframe> Hold(Vector3 v) { return {{0, v}}; }

// The cat's parts are under "CatLook" (see Looks.h).
AnimatorController Cat() {
    // Paths start below the animator's object. If one of these parts is missing or renamed, Fits
    // refuses the whole controller, not just the curves of that part.
    const std::string look = "CatLook", head = "CatLook/Head", tail = "CatLook/Tail";
    const std::string fl = "CatLook/LegFL", fr = "CatLook/LegFR", bl = "CatLook/LegBL", br = "CatLook/LegBR";
    // The body's 1.5 second swell fits twice into the 3 second sway of head and tail, so all of
    // them are back at their first pose together.
    AnimationClip sit = AnimationClip::Looped()
                            .Turn(look, Hold({-10, 0, 0}))
                            .Move(look, Hold({0, 0.02f, -0.03f}))
                            .Turn(fl, Hold({10, 0, 0}))
                            .Turn(fr, Hold({10, 0, 0}))
                            .Turn(bl, Hold({-65, 0, 0}))
                            .Turn(br, Hold({-65, 0, 0}))
                            .Turn(tail, Swing({0, -25, 0}, {0, 25, 0}, 3))
                            .Turn(head, Swing({0, 0, -6}, {0, 0, 6}, 3))
                            .Stretch("CatLook/Body", Swing({1, 1, 1}, {1.05f, 1, 1.05f}, 1.5f));
    // Diagonal legs swing together: FL and BR start at 25 while FR and BL start at -25. The look
    // rises twice per 0.5 second stride, at 0.125 and 0.375, which is when the legs pass each
    // other halfway through a swing. Changing the stride means changing those keys and the head's
    // 0.25 as well.
    AnimationClip walk = AnimationClip::Looped()
                             .Turn(fl, Swing({25, 0, 0}, {-25, 0, 0}, 0.5f))
                             .Turn(br, Swing({25, 0, 0}, {-25, 0, 0}, 0.5f))
                             .Turn(fr, Swing({-25, 0, 0}, {25, 0, 0}, 0.5f))
                             .Turn(bl, Swing({-25, 0, 0}, {25, 0, 0}, 0.5f))
                             .Move(look, {{0, {}}, {0.125f, {0, 0.025f, 0}}, {0.25f, {}}, {0.375f, {0, 0.025f, 0}}, {0.5f, {}}})
                             .Turn(head, Swing({4, 0, 0}, {-4, 0, 0}, 0.25f))
                             .Turn(tail, Swing({-10, -12, 0}, {-10, 12, 0}, 0.5f));
    AnimationClip eat = AnimationClip::Looped()
                            .Turn(look, Hold({6, 0, 0}))
                            .Turn(head, Swing({10, 0, 0}, {38, 0, 0}, 0.6f))
                            .Turn(fl, Hold({-6, 0, 0}))
                            .Turn(fr, Hold({-6, 0, 0}))
                            .Turn(tail, Swing({0, -15, 0}, {0, 15, 0}, 0.6f));  // a meal lasts about a second
    // The head stays lower than in Eat, between 28 and 42 degrees, and nods twice as fast.
    AnimationClip drink = AnimationClip::Looped()
                              .Turn(look, Hold({8, 0, 0}))
                              .Turn(head, Swing({28, 0, 0}, {42, 0, 0}, 0.3f))
                              .Turn(fl, Hold({-8, 0, 0}))
                              .Turn(fr, Hold({-8, 0, 0}));
    // The forelegs share one range, -75 to -15, but start at opposite ends, so one reaches while
    // the other pulls.
    AnimationClip dig = AnimationClip::Looped()
                            .Turn(look, Hold({12, 0, 0}))
                            .Turn(fl, Swing({-75, 0, 0}, {-15, 0, 0}, 0.35f))
                            .Turn(fr, Swing({-15, 0, 0}, {-75, 0, 0}, 0.35f))
                            .Turn(head, Hold({22, 0, 0}))
                            .Turn(tail, Swing({-25, -10, 0}, {-25, 10, 0}, 0.35f));
    // The whole look is lowered by about 0.2 and bobs by 0.03, in step with the 0.8 second
    // paddling of the diagonal leg pairs. The tail takes 1.6 seconds, one sway for every two
    // strokes.
    AnimationClip swim = AnimationClip::Looped()
                             .Move(look, Swing({0, -0.22f, 0}, {0, -0.19f, 0}, 0.8f))
                             .Turn(fl, Swing({35, 0, 0}, {-35, 0, 0}, 0.8f))
                             .Turn(br, Swing({35, 0, 0}, {-35, 0, 0}, 0.8f))
                             .Turn(fr, Swing({-35, 0, 0}, {35, 0, 0}, 0.8f))
                             .Turn(bl, Swing({-35, 0, 0}, {35, 0, 0}, 0.8f))
                             .Turn(head, Hold({-20, 0, 0}))
                             .Turn(tail, Swing({30, -20, 0}, {30, 20, 0}, 1.6f));
    AnimatorController c;
    c.State("Sit", std::move(sit))
        .State("Walk", std::move(walk))
        .State("Eat", std::move(eat))
        .State("Drink", std::move(drink))
        .State("Dig", std::move(dig))
        .State("Swim", std::move(swim));
    // Eat can start from any state, whereas Drink is reached only through Eat. Neither ends when
    // its own condition goes away: they need "Sit" or the time limits below.
    c.Transition(kAny, "Eat").When("Eat").Blend(0.12f);
    c.Transition("Eat", "Drink").When("Drink");
    c.Transition("Eat", "Sit").When("Sit");
    c.Transition("Drink", "Sit").When("Sit");
    // A meal that is never ended by "Sit" still ends.
    c.Transition("Eat", "Sit").exitTime = 5;
    // A second transition between the same two states, beside the one on "Sit": whichever comes
    // first ends the drink.
    c.Transition("Drink", "Sit").exitTime = 10;
    // Swim and Dig start only from Sit or Walk, so a cat that is eating or drinking has to get
    // back to Sit before it can do either.
    for (const char* from : {"Sit", "Walk"}) {
        c.Transition(from, "Swim").When("Swim").Blend(0.3f);
        c.Transition(from, "Dig").When("Dig");
    }
    // "Swim", "Dig" and "Walk" are held conditions: on enters the state, off leaves it. Swim and
    // Dig both leave to Sit, so a cat that is to walk straight afterwards passes through Sit and
    // its "Walk" transition.
    c.Transition("Swim", "Sit").WhenNot("Swim").Blend(0.3f);
    c.Transition("Dig", "Sit").WhenNot("Dig");
    c.Transition("Sit", "Walk").When("Walk").Blend(0.2f);
    c.Transition("Walk", "Sit").WhenNot("Walk").Blend(0.25f);
    return c;
}

// Two poses with the moves between them, on bools or triggers (water levels).
AnimatorController Level(const std::string& path, Vector3 lowMove, Vector3 lowScale, Vector3 highMove,
                         Vector3 highScale, const char* up, const char* down, float seconds) {
    // Closing has no transition to Closed and needs none: its last keys equal the Closed pose, and
    // it can go to Opening by itself. From Closed, `down` does nothing.
    AnimatorController c;
    c.State("Closed", AnimationClip::Once().Move(path, Hold(lowMove)).Stretch(path, Hold(lowScale)))
        .State("Opening", AnimationClip::Once()
                              .Move(path, {{0, lowMove}, {seconds, highMove}})
                              .Stretch(path, {{0, lowScale}, {seconds, highScale}}))
        .State("Closing", AnimationClip::Once()
                              .Move(path, {{0, highMove}, {seconds, lowMove}})
                              .Stretch(path, {{0, highScale}, {seconds, lowScale}}));
    c.Transition("Closed", "Opening").When(up);
    c.Transition("Closing", "Opening").When(up);
    c.Transition("Opening", "Closing").When(down);
    return c;
}

// A tap whose handle turns and whose stream runs while "Open" holds; the stream hides when off.
AnimatorController Faucet(const std::string& handle, Vector3 handleTurn, const std::string& stream) {
    // The stream is hidden by shrinking it to a hundredth of its size, so the blends between the
    // two states make it grow and shrink over a quarter of a second.
    const Vector3 hidden{0.01f, 0.01f, 0.01f};
    AnimatorController c;
    c.State("Closed", AnimationClip::Once().Stretch(stream, Hold(hidden)))
        .State("Running", AnimationClip::Looped()
                              .Turn(handle, Hold(handleTurn))
                              .Stretch(stream, Swing({1, 1, 1}, {1.15f, 1, 1.15f}, 0.24f)));
    c.Transition("Closed", "Running").When("Open").Blend(0.25f);
    // Running loops until "Close" comes; the transition does not look at "Open".
    c.Transition("Running", "Closed").When("Close").Blend(0.25f);
    return c;
}

// The dirt of a dig spot, shaken and scattered flat over the four seconds of digging.
AnimatorController Mound() {
    // The empty path used below means the animator's own object, so a mound needs no children.
    std::vector<Keyframe> shake, flatten = {{0, {1, 1, 1}}, {4, {1.3f, 0.35f, 1.3f}}};
    // 21 keys, 0.2 seconds apart, run from 0 to 4 seconds, the same span as the flattening. x
    // flips at every key and z at every second one, so the offsets go round four corners: (-0.04,
    // 0.03), (0.04, 0.03), (-0.04, -0.03), (0.04, -0.03).
    for (int i = 0; i <= 20; ++i)
        shake.push_back({0.2f * static_cast<float>(i), {i % 2 ? 0.04f : -0.04f, 0, i % 4 < 2 ? 0.03f : -0.03f}});
    // Key 20 would otherwise leave the mound shifted by (-0.04, 0.03); zero ends the shaking where
    // the mound belongs.
    shake.back().value = {};
    return clips::Play(AnimationClip::Once().Move("", std::move(shake)).Stretch("", std::move(flatten)));
}

// The juice sinks while it flattens, both over the same 1.2 seconds, so its level drops instead of
// shrinking towards its middle. Nothing leads out of Drinking, so an emptied glass does not fill
// again through this controller.
AnimatorController Drinking() {
    AnimatorController c;
    c.State("Full", AnimationClip::Once())
        .State("Drinking", AnimationClip::Once()
                               .Stretch("", {{0, {1, 1, 1}}, {1.2f, {1, 0.08f, 1}}})
                               .Move("", {{0, {}}, {1.2f, {0, -0.64f, 0}}}));
    c.Transition("Full", "Drinking").When("Drink");
    return c;
}

// Each row gets the animator's object, so hinges sit on its edges however big the scene made it.
using Factory = std::function<AnimatorController(engine::GameObject&)>;

// Takes the local scale as the object's edge lengths, which holds for a mesh one unit wide. Half
// of it is then the distance from the centre to an edge.
Vector3 Size(engine::GameObject& g) { return g.transform()->localScale(); }
// A missing child gives a zero size, which would put a hinge at the child's centre, so callers
// check that the child exists first.
Vector3 SizeOf(engine::GameObject& g, const char* child) {
    engine::Transform* t = g.transform()->Find(child);
    return t ? t->localScale() : Vector3{};
}

AnimatorController Oven(engine::GameObject& oven) {
    // The door may be a child of a box, or the oven's front panel itself.
    if (oven.transform()->Find("OvenDoor"))
        return clips::Hinge("OvenDoor", {0, -SizeOf(oven, "OvenDoor").y / 2, 0}, {-80, 0, 0}, "Open", "Close", 0.5f);
    // The hinge is the bottom edge: a panel 0.6 high gets its pivot at y -0.3 and tips 80 degrees
    // about x.
    return clips::Hinge("", {0, -Size(oven).y / 2, 0}, {-80, 0, 0}, "Open", "Close", 0.5f);
}

AnimatorController Dustbin(engine::GameObject& bin) {
    if (bin.transform()->Find("DustbinLid"))
        return clips::Hinge("DustbinLid", {0, 0, SizeOf(bin, "DustbinLid").z / 2}, {100, 0, 0}, "Open", "Close", 0.35f);
    // A bin without a separate lid has nothing to swing open, so the whole bin shakes instead.
    return clips::Toggle(clips::Shake("", {0.01f, 0, 0.01f}, 0.2f));
}

// Names are matched exactly, and a name that is not listed gets no clips. The map is built on the
// first call and kept, but it holds factories, not controllers: each lookup builds a new
// controller from the sizes of the object passed in.
const std::map<std::string, Factory, std::less<>>& Table() {
    using G = engine::GameObject;
    static const std::map<std::string, Factory, std::less<>> table = {
        // Hinges on the objects' edges, in their own axes.
        {"FridgeDoor",
         [](G& g) {
             // The pivot is the door's -x edge, so a door 0.8 wide turns about x -0.4, 110 degrees
             // round the vertical axis.
             return clips::Hinge("", {-Size(g).x / 2, 0, 0}, {0, 110, 0}, "F_D_Down_Open", "F_D_Down_Close", 0.6f);
         }},
        {"Fridge", [](G&) { return clips::Grow("FridgeLamp", {0.01f, 0.01f, 0.01f}, {1, 1, 1}, "Open", "Close", 0.2f); }},
        {"Oven", Oven},
        {"Juicer",
         [](G& g) { return clips::Hinge("", {0, -Size(g).y / 2, Size(g).z / 2}, {100, 0, 0}, "Open", "Close", 0.4f); }},
        {"Dustbin", Dustbin},
        {"HomeDoorLeaf",
         [](G& g) { return clips::Play(clips::HingeClip("", {-Size(g).x / 2, 0, 0}, {0, -100, 0}, 1.0f)); }},
        // A capsule's scale is half its length.
        {"Pipe", [](G& g) { return clips::Hinge("", {0, -Size(g).y, 0}, {0, 0, -55}, "In", "Out", 0.8f); }},
        // Water and machines.
        {"Tap", [](G&) { return Faucet("TapHandle", {0, 0, -35}, "TapWater"); }},
        {"Null", [](G&) { return Faucet("NullHandle", {0, 90, 0}, "NullSpout/NullStream"); }},
        {"SinkWater",
         [](G&) { return clips::Grow("SinkWaterLevel", {1, 0.02f, 1}, {1, 1, 1}, "Open", "Close", 2.5f); }},
        {"Pool",
         [](G&) {
             // The surface rises from -0.035 to 0.06 while its height scale grows from 0.3 to 2.2,
             // over 3 seconds.
             return Level("", {0, -0.035f, 0}, {1, 0.3f, 1}, {0, 0.06f, 0}, {1, 2.2f, 1}, "Fill", "Empty", 3);
         }},
        {"Juicer_Shake", [](G&) { return clips::Toggle(clips::Shake("", {0.025f, 0, 0.015f}, 0.09f)); }},
        {"Exhaust", [](G&) { return clips::Play(clips::Spin("ExhaustFan", {0, 540, 0})); }},
        {"GlassJuice", [](G&) { return Drinking(); }},
        {"Cat", [](G&) { return Cat(); }},
        {"BathCat", [](G&) { return Cat(); }},
    };
    return table;
}

// The length check must come first: with a shorter `s` the unsigned subtraction would wrap round
// and compare would throw. A name equal to `tail` also counts.
bool EndsWith(const std::string& s, const char* tail) {
    std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Whether every curve of every state finds its object below `root` (a scene's own "Cat" without
// the look the cat's clips move, say).
bool Fits(const AnimatorController& c, engine::GameObject& root) {
    for (const auto& state : c.states())
        for (const auto& curve : state.clip.curves()) {
            engine::Transform* t = root.transform();
            size_t begin = 0;
            // Goes down one path piece at a time. For "NullSpout/NullStream" the first piece ends
            // at 9 and the next begins at 10; no further slash is found, so min cuts the end to
            // the length, 20, and begin becomes 21, which stops the loop. An empty path skips the
            // loop and stands for the root itself.
            while (t && begin < curve.path.size()) {
                size_t end = std::min(curve.path.find('/', begin), curve.path.size());
                t = t->Find(std::string_view(curve.path).substr(begin, end - begin));
                begin = end + 1;
            }
            if (!t) return false;
        }
    return true;
}

}  // namespace

// Returns whether the animator has a controller afterwards. On false it is left as it was, without
// one.
bool GiveClips(engine::Animator& animator) {
    // A controller the scene gave clips of its own keeps them.
    if (animator.controller()) return true;
    const std::string& name = animator.gameObject()->name();
    // Mounds go by the end of their name, so a scene can have several under different names. Fits
    // is not needed, because the clip moves only the object itself.
    if (EndsWith(name, "Mound")) {
        animator.SetController(Mound());
        return true;
    }
    auto it = Table().find(name);
    if (it == Table().end()) return false;
    AnimatorController controller = it->second(*animator.gameObject());
    // The check comes before SetController, so a controller that fits only in part is dropped
    // whole.
    if (!Fits(controller, *animator.gameObject())) return false;
    animator.SetController(std::move(controller));
    return true;
}

void BuildMotion() {
    // The animators are collected first, so that controllers are set and components added only
    // after ForEachObject has finished walking the objects.
    std::vector<engine::Animator*> animators;
    engine::Runtime::current().ForEachObject(
        [&](engine::GameObject& g) {
            if (auto* a = g.GetComponent<engine::Animator>()) animators.push_back(a);
        },
        true);
    for (engine::Animator* a : animators) {
        GiveClips(*a);
        const std::string& name = a->gameObject()->name();
        // A cat gets CatPose whatever GiveClips returned, so also when it kept the scene's own
        // controller or got none.
        if (name == "Cat" || name == "BathCat") a->gameObject()->AddComponent<CatPose>();
    }
}

}  // namespace pet::petscene
