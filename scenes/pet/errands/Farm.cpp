#include "scenes/pet/errands/Errand.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "game/GameManager.h"
#include "missions/ChickAIController.h"

namespace pet::petscene::errand {

using namespace build;
using engine::AnimatorController;
using engine::PrimitiveType;
namespace clips = engine::clips;

namespace {

// A chick: a walking agent with a trigger sphere on a kinematic body (for the exit zones), its
// voice and a body that bobs, hops and flaps by the four states.
void Chick(GameManager& gm, const std::string& name, GameObject* parent, Vector3 at,
           const std::vector<engine::Ref<engine::Transform>>& exits) {
    GameObject* chick = Object(name, parent, at);
    auto* agent = chick->AddComponent<engine::NavMeshAgent>();
    agent->speed = 2.5f;
    agent->acceleration = 12;
    agent->angularSpeed = 360;
    agent->radius = 0.2f;
    agent->height = 0.4f;
    auto* sphere = chick->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.25f);
    sphere->SetCenter({0, 0.2f, 0});
    sphere->SetIsTrigger(true);
    chick->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    chick->AddComponent<engine::AudioSource>();
    GameObject* body = build::Shape(PrimitiveType::Sphere, name + "Body", chick, {0, 0.18f, 0}, {0.3f, 0.3f, 0.35f}, {1, 0.9f, 0.2f});
    AnimatorController moves;
    moves.State("Idle", clips::Bob("", 0.02f, 1.5f));
    moves.State("Walk", clips::Bob("", 0.05f, 0.35f));
    moves.State("Run", clips::Bob("", 0.1f, 0.2f));
    moves.State("Fly", clips::Bob("", 0.4f, 0.3f));
    for (const char* state : {"Idle", "Walk", "Run", "Fly"})
        moves.Transition(AnimatorController::kAnyState, state).When(state).Blend(0.1f);
    auto* chickAi = chick->AddComponent<ChickAIController>();
    chickAi->cat = gm.Cat->transform();
    chickAi->exits = exits;
    chickAi->animator = Animated(body);
    chickAi->animator->SetController(moves);
    chickAi->detectDistance = 3.5f;
    chickAi->safeDistance = 6;
    chickAi->randomMoveRadius = 2.5f;
    chickAi->walkSound = engine::AudioClip("chick_walk.wav", 0.2f);
    chickAi->runSound = engine::AudioClip("chick_run.wav", 0.3f);
    chickAi->flySound = engine::AudioClip("chick_fly.wav", 0.6f);
    chickAi->idleSound = engine::AudioClip("chick_idle.wav", 0.3f);
}

}  // namespace

// Twelve chicks in a pen, open at the far end: ten chased out through the exit fill the bar.
GameObject* Farm(GameManager& gm, Errand& e) {
    Step& start = e.Add("Port_Strt", 5);
    const Color fence{0.7f, 0.55f, 0.35f};
    Prop(e.Prefixed("FenceLeft"), start.props, {-4.2f, 0.4f, 9}, {0.2f, 0.8f, 14}, fence, true);
    Prop(e.Prefixed("FenceRight"), start.props, {4.2f, 0.4f, 9}, {0.2f, 0.8f, 14}, fence, true);
    Prop(e.Prefixed("FenceBackLeft"), start.props, {-2.7f, 0.4f, 2}, {3, 0.8f, 0.2f}, fence, true);
    Prop(e.Prefixed("FenceBackRight"), start.props, {2.7f, 0.4f, 2}, {3, 0.8f, 0.2f}, fence, true);
    // The farm: a red barn beside the pen, its doors towards the pen, a bale of hay by them.
    const Vector3 barn{5, 2.8f, 4};
    GameObject* shed = Building(e.Prefixed("Barn"), start.props, {-8, 0, 15}, barn, -90,
                                {{0.75f, 0.18f, 0.15f}, {0.35f, 0.3f, 0.28f}, {0.97f, 0.95f, 0.9f}});
    for (float side : {-1.0f, 1.0f})
        Detail(PrimitiveType::Cube, e.Prefixed(side < 0 ? "BarnBraceL" : "BarnBraceR"), shed,
               Spot{.at = {0, 0.7f, -barn.z / 2 - 0.07f}, .size = {0.08f, 1.5f, 0.03f}, .turn = {0, 0, side * 30}},
               {0.97f, 0.95f, 0.9f});
    Detail(PrimitiveType::Cylinder, e.Prefixed("HayBale"), start.props,
           Spot{.at = {-5.4f, 0.35f, 17.2f}, .size = {0.7f, 0.9f, 0.7f}, .turn = {0, 0, 90}}, {0.93f, 0.8f, 0.35f});
    // The far end is the way out: an exit zone across it and two exit points beyond.
    Zone(e.Prefixed("ExitZone"), start.controls, "Exit", {0, 0.3f, 16.3f}, {8.2f, 0.6f, 0.6f});
    std::vector<engine::Ref<engine::Transform>> exits = {
        Object(e.Prefixed("ExitLeft"), start.controls, {-2.5f, 0, 19.5f})->transform(),
        Object(e.Prefixed("ExitRight"), start.controls, {2.5f, 0, 19.5f})->transform()};
    int n = 0;
    for (float z : {8.0f, 10.0f, 12.0f})
        for (float x : {-2.4f, -0.8f, 0.8f, 2.4f}) Chick(gm, e.Prefixed("Chick" + std::to_string(n++)), start.controls, {x, 0, z}, exits);
    Object(e.Prefixed("HerdIn"), start.controls, {0, 0, 5});
    Object(e.Prefixed("HerdMid"), start.controls, {0, 0, 13});
    Object(e.Prefixed("HerdLeft"), start.controls, {-2.6f, 0, 13});
    Object(e.Prefixed("HerdRight"), start.controls, {2.6f, 0, 13});

    GameObject* hud = Object(e.Prefixed("ChickCanvas"), start.controls);
    hud->AddComponent<engine::Canvas>()->sortingOrder = 1;
    GameObject* bar =
        Picture("ChickBar", hud, Place{.anchor = {0.5f, 1}, .offset = {0, -140}, .size = {420, 36}}, {0.2f, 0.2f, 0.2f})
            ->gameObject();
    engine::Image* fill =
        Picture("Fill", bar, Place{.anchor = {0.5f, 0.5f}, .offset = {0, 0}, .size = {410, 26}}, {0.3f, 0.85f, 0.3f});
    fill->type = engine::ImageType::Filled;
    fill->SetFillAmount(0);
    gm.Fill = fill;

    // The hotel beyond the pen's open end, to the right of the way out.
    Step& hotel = e.Add("Hotel", 3);
    Hotel(e, hotel.props, {3.6f, 0, 21}, -20);
    return e.Finish();
}

}  // namespace pet::petscene::errand
