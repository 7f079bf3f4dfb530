/*
 * Moves a chick over the navigation mesh: it wanders around its start, flees a cat that comes
 * near, and flies to the nearest exit after touching an "Exit" trigger. Its sequences overlap and
 * coordinate through flags: isRunningAway holds back wandering during a flight, and isEscaping,
 * once set, is not cleared and blocks new wandering and fleeing. Each behaviour sets its
 * destination and calls PlayAnimation, which also starts the sounds.
 */
#include "missions/ChickAIController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "game/GameManager.h"
#include "missions/PortMission.h"

namespace pet {

using engine::Vector3;
using engine::WaitForSeconds;

namespace {
constexpr float kArrived = 0.2f;  // remaining distance that counts as there
constexpr float kFlightSeconds = 2;
}  // namespace

void ChickAIController::Operations(engine::OperationTable<ChickAIController>& ops) {
    // The name leads to WanderDue, not to the method called MoveToRandomPoint, so that a delayed
    // call clears wanderPending before it moves the chick.
    ops.Add("MoveToRandomPoint", &ChickAIController::WanderDue);
}

void ChickAIController::WanderDue() {
    wanderPending = false;
    MoveToRandomPoint();
}

void ChickAIController::Start() {
    agent = GetComponent<engine::NavMeshAgent>();
    audioSource = GetComponent<engine::AudioSource>();
    if (audioSource) audioSource->playOnAwake = false;
    startPosition = transform()->position();
    PlayAnimation("Idle");
    StartSequence(RandomWander());
}

void ChickAIController::Update() {
    if (isEscaping || !cat) return;
    const float d = Vector3::Distance(transform()->position(), cat->position());
    // Between the two distances neither branch acts: with 3 and 5, a cat at 4 starts no flight and
    // no new wander from here.
    if (d < detectDistance && !isRunningAway) {
        StartSequence(RunAwayFromCat());
    } else if (d > safeDistance && !isRunningAway && agent && !agent->pathPending() &&
               agent->remainingDistance() < kArrived) {
        PlayAnimation("Walk");
        // The chick counts as arrived on every frame until its next move, so without this flag
        // each of those frames would queue another delayed call.
        if (!wanderPending) {
            Invoke("MoveToRandomPoint", waitBetweenMoves);
            wanderPending = true;
        }
    }
}

engine::Sequence ChickAIController::RandomWander() {
    co_await WaitForSeconds(0.5);
    while (true) {
        // A check that falls within a flight ends this loop for good. Wandering then resumes
        // through the delayed calls from Update, once the cat is beyond safeDistance.
        if (isRunningAway || isEscaping) co_return;
        MoveToRandomPoint();
        co_await WaitForSeconds(waitBetweenMoves);
    }
}

void ChickAIController::SetDestinationNear(Vector3 point, float within) {
    engine::NavMeshHit hit;
    // A delayed wander move can come due after the errand switched the chick off.
    if (agent && agent->isActiveAndEnabled() &&
        engine::NavMesh::SamplePosition(point, hit, within, engine::NavMesh::AllAreas))
        agent->SetDestination(hit.position);
}

void ChickAIController::MoveToRandomPoint() {
    if (isRunningAway || isEscaping) return;
    // The random point may lie above or below the ground, so the nearest mesh point within the
    // same radius is used; with a radius of 4 the destination can be up to 8 from the start. If
    // there is none, the old destination stays.
    SetDestinationNear(startPosition + engine::Random::insideUnitSphere() * randomMoveRadius, randomMoveRadius);
    PlayAnimation("Walk");
}

engine::Sequence ChickAIController::RunAwayFromCat() {
    isRunningAway = true;
    PlayAnimation("Run");
    const Vector3 here = transform()->position();
    Vector3 away;
    // The target is twice randomMoveRadius directly away from the cat: with a radius of 4 and the
    // cat to the west, 8 units east. When both share practically one spot there is no direction to
    // normalize, so away keeps its default.
    if (cat && Vector3::Distance(here, cat->position()) > 1e-5f) away = (here - cat->position()).normalized();
    SetDestinationNear(here + away * (2 * randomMoveRadius), 2 * randomMoveRadius);
    co_await WaitForSeconds(kFlightSeconds);
    // The flight ends by time, not on arrival, so a cat that is still close sets off another one
    // from Update.
    isRunningAway = false;
}

void ChickAIController::OnTriggerEnter(engine::Collider& other) {
    if (isEscaping || !other.CompareTag("Exit")) return;
    if (engine::Ref<engine::Transform> exit = FindNearestExit()) StartSequence(EscapeFromArena(exit->position()));
}

engine::Ref<engine::Transform> ChickAIController::FindNearestExit() const {
    engine::Ref<engine::Transform> nearest;
    // This 0 is never compared: the first exit is taken because nearest is still empty.
    float best = 0;
    const Vector3 here = transform()->position();
    for (const auto& exit : exits) {
        if (!exit) continue;
        const float d = Vector3::Distance(here, exit->position());
        if (!nearest || d < best) {  // the earlier of equally near exits wins
            nearest = exit;
            best = d;
        }
    }
    return nearest;
}

engine::Sequence ChickAIController::EscapeFromArena(Vector3 exitPoint) {
    isEscaping = true;
    if (agent) agent->SetDestination(exitPoint);
    PlayAnimation("Fly");
    // Counted at take-off, while the test for a full bar waits for arrival and destroyDelay, so it
    // also sees what other chicks have added meanwhile.
    if (GameManager* gm = GameManager::instance.get(); gm && gm->Fill) gm->Fill->SetFillAmount(gm->Fill->fillAmount() + 0.1f);
    co_await engine::WaitUntil([this] { return !agent || agent->remainingDistance() < kArrived; });
    co_await WaitForSeconds(destroyDelay);
    engine::Destroy(gameObject());
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->Fill && gm->Fill->fillAmount() == 1.0f) {
        if (PortMission* missions = PortMission::instance.get()) {
            missions->Mission_Off("Port_Strt");
            missions->Mission_Play("Hotel");
        }
    }
}

void ChickAIController::PlayAnimation(const std::string& state) {
    if (!animator) return;
    // Exactly one of the four is true. The chick alone sets them, so when it shows this state
    // already they have their values.
    if (state != shown) {
        for (const char* name : {"Idle", "Walk", "Run", "Fly"}) animator->SetBool(name, state == name);
        shown = state;
    }
    // Reached even when the state is unchanged, so repeated calls sound again once soundDelay has
    // passed, while a change within the delay stays silent.
    if (canPlaySound) StartSequence(PlaySoundForState(state));
}

engine::Sequence ChickAIController::PlaySoundForState(std::string state) {
    canPlaySound = false;
    // "Idle" matches no clip but still uses up the delay, so a "Walk" that follows the one from
    // Start too soon makes no sound.
    if (state == "Walk") PlaySound(walkSound);
    else if (state == "Run") PlaySound(runSound);
    else if (state == "Fly") PlaySound(flySound);
    co_await WaitForSeconds(soundDelay);
    canPlaySound = true;
}

void ChickAIController::PlaySound(const engine::AudioClip& clip) {
    if (!clip || !audioSource) return;
    if (audioSource->isPlaying()) audioSource->Stop();
    audioSource->clip = clip;
    audioSource->loop = false;
    audioSource->Play();
}

}  // namespace pet
