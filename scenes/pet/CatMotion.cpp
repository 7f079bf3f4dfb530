/*
 * Builds the state machine that animates the cat: six looping clips, then the transitions between
 * them. A clip names its parts by path under "CatLook", and these have to match the names
 * BuildCatLook gives. Legs, head and tail are children of the look, so a turn of the look carries
 * them along, and several clips turn the front legs back by the same angle. Positive x angles tip
 * a part's front down and swing a leg's foot backwards.
 */
#include "scenes/pet/CatMotion.h"

#include <string>
#include <vector>

namespace pet::petscene {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Keyframe;
using engine::Vector3;

namespace {

// Stands for every state as the source of a transition; only "Eat" uses it below.
constexpr const char* kAny = AnimatorController::kAnyState;

// A loop between two poses and back: a, b, a over `period`.
std::vector<Keyframe> Swing(Vector3 a, Vector3 b, float period) { return {{0, a}, {period / 2, b}, {period, a}}; }
// A single key, for a part that keeps one pose throughout the clip.
std::vector<Keyframe> Hold(Vector3 v) { return {{0, v}}; }

}  // namespace

// The cat's parts are under "CatLook" (see Looks.h).
AnimatorController CatClips() {
    const std::string look = "CatLook", head = "CatLook/Head", tail = "CatLook/Tail";
    const std::string fl = "CatLook/LegFL", fr = "CatLook/LegFR", bl = "CatLook/LegBL", br = "CatLook/LegBR";
    // The look tips back by 10 degrees and the front legs turn 10 the other way, so they stay
    // upright under a raised chest. The hind legs fold with their feet forward.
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
    // Diagonal legs move together: front left with back right, then the other pair. The body rises
    // twice per stride, at 0.125 and 0.375, when the swinging legs pass through vertical.
    AnimationClip walk = AnimationClip::Looped()
                             .Turn(fl, Swing({25, 0, 0}, {-25, 0, 0}, 0.5f))
                             .Turn(br, Swing({25, 0, 0}, {-25, 0, 0}, 0.5f))
                             .Turn(fr, Swing({-25, 0, 0}, {25, 0, 0}, 0.5f))
                             .Turn(bl, Swing({-25, 0, 0}, {25, 0, 0}, 0.5f))
                             .Move(look, {{0, {}}, {0.125f, {0, 0.025f, 0}}, {0.25f, {}}, {0.375f, {0, 0.025f, 0}}, {0.5f, {}}})
                             .Turn(head, Swing({4, 0, 0}, {-4, 0, 0}, 0.25f))
                             .Turn(tail, Swing({-10, -12, 0}, {-10, 12, 0}, 0.5f));
    // The front legs undo the look's 6 degrees, as in "Sit"; "Drink" does the same with 8.
    AnimationClip eat = AnimationClip::Looped()
                            .Turn(look, Hold({6, 0, 0}))
                            .Turn(head, Swing({10, 0, 0}, {38, 0, 0}, 0.6f))
                            .Turn(fl, Hold({-6, 0, 0}))
                            .Turn(fr, Hold({-6, 0, 0}))
                            .Turn(tail, Swing({0, -15, 0}, {0, 15, 0}, 0.6f));  // a meal lasts about a second
    AnimationClip drink = AnimationClip::Looped()
                              .Turn(look, Hold({8, 0, 0}))
                              .Turn(head, Swing({28, 0, 0}, {42, 0, 0}, 0.3f))
                              .Turn(fl, Hold({-8, 0, 0}))
                              .Turn(fr, Hold({-8, 0, 0}));
    // The front paws take turns, both reaching forward: one is at -75 while the other is at -15.
    AnimationClip dig = AnimationClip::Looped()
                            .Turn(look, Hold({12, 0, 0}))
                            .Turn(fl, Swing({-75, 0, 0}, {-15, 0, 0}, 0.35f))
                            .Turn(fr, Swing({-15, 0, 0}, {-75, 0, 0}, 0.35f))
                            .Turn(head, Hold({22, 0, 0}))
                            .Turn(tail, Swing({-25, -10, 0}, {-25, 10, 0}, 0.35f));
    // The whole cat rides about 0.2 lower, to sit in the water, with its head tipped up by 20
    // degrees. The legs paddle in the walk's diagonal pairs, but slower.
    AnimationClip swim = AnimationClip::Looped()
                             .Move(look, Swing({0, -0.22f, 0}, {0, -0.19f, 0}, 0.8f))
                             .Turn(fl, Swing({35, 0, 0}, {-35, 0, 0}, 0.8f))
                             .Turn(br, Swing({35, 0, 0}, {-35, 0, 0}, 0.8f))
                             .Turn(fr, Swing({-35, 0, 0}, {35, 0, 0}, 0.8f))
                             .Turn(bl, Swing({-35, 0, 0}, {35, 0, 0}, 0.8f))
                             .Turn(head, Hold({-20, 0, 0}))
                             .Turn(tail, Swing({30, -20, 0}, {30, 20, 0}, 1.6f));
    AnimatorController c;
    // The clips are moved into the controller, so the local variables must not be used after this.
    c.State("Sit", std::move(sit))
        .State("Walk", std::move(walk))
        .State("Eat", std::move(eat))
        .State("Drink", std::move(drink))
        .State("Dig", std::move(dig))
        .State("Swim", std::move(swim));
    c.Transition(kAny, "Eat").When("Eat").Blend(0.12f);
    c.Transition("Eat", "Drink").When("Drink");
    c.Transition("Eat", "Sit").When("Sit");
    c.Transition("Drink", "Sit").When("Sit");
    // A meal that is never ended by "Sit" still ends.
    c.Transition("Eat", "Sit").exitTime = 5;
    // These are second transitions beside the ones on "Sit", with no condition of their own;
    // whichever comes first ends the meal.
    c.Transition("Drink", "Sit").exitTime = 10;
    // "Eat" and "Drink" have no way straight into these two: a cat that has eaten goes through
    // "Sit" first, and swims or digs from there if the parameter is still set.
    for (const char* from : {"Sit", "Walk"}) {
        c.Transition(from, "Swim").When("Swim").Blend(0.3f);
        c.Transition(from, "Dig").When("Dig");
    }
    // "Swim", "Dig" and "Walk" last as long as their parameter holds. Leaving the water on the
    // move also passes through "Sit" before "Walk".
    c.Transition("Swim", "Sit").WhenNot("Swim").Blend(0.3f);
    c.Transition("Dig", "Sit").WhenNot("Dig");
    c.Transition("Sit", "Walk").When("Walk").Blend(0.2f);
    c.Transition("Walk", "Sit").WhenNot("Walk").Blend(0.25f);
    return c;
}

}  // namespace pet::petscene
