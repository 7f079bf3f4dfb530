#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace pet {

// One chick of the flock errand. It wanders round where it started, runs from the cat when the
// cat comes within `detectDistance`, and on touching a zone tagged "Exit" flies to the nearest
// of `exits` and vanishes. Each escape adds a tenth to GameManager.Fill; the escape that ends
// with the bar full switches the errand from "Port_Strt" to "Hotel".
class ChickAIController : public engine::Component {
public:
    engine::Ref<engine::Transform> cat;  // required
    std::vector<engine::Ref<engine::Transform>> exits;
    engine::Ref<engine::Animator> animator;  // bools "Idle", "Walk", "Run", "Fly"; none: silent too
    float detectDistance = 4;    // a nearer cat starts a flight
    float safeDistance = 7;      // only a farther cat lets an arrived chick wander on
    float randomMoveRadius = 3;  // the wander area round the start; twice this is a flight
    float waitBetweenMoves = 2;  // seconds
    float destroyDelay = 2;      // seconds from reaching the exit to vanishing
    engine::AudioClip walkSound;
    engine::AudioClip runSound;
    engine::AudioClip flySound;
    engine::AudioClip idleSound;  // configured, never played: the idle state is silent
    float soundDelay = 0.3f;      // state sounds are ignored this long after one starts

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void MoveToRandomPoint();
    engine::Ref<engine::Transform> FindNearestExit() const;
    void PlayAnimation(const std::string& state);

    bool runningAway() const { return isRunningAway; }
    bool escaping() const { return isEscaping; }
    engine::Vector3 wanderCentre() const { return startPosition; }

    static void Operations(engine::OperationTable<ChickAIController>& ops);

private:
    engine::Sequence RandomWander();
    engine::Sequence RunAwayFromCat();
    engine::Sequence EscapeFromArena(engine::Vector3 exitPoint);
    engine::Sequence PlaySoundForState(std::string state);
    void PlaySound(const engine::AudioClip& clip);
    void WanderDue();
    void SetDestinationNear(engine::Vector3 point, float within);

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Vector3 startPosition;
    bool isRunningAway = false;
    bool isEscaping = false;
    bool canPlaySound = true;
    // A delayed MoveToRandomPoint is pending: only this chick schedules it and nothing cancels
    // it, so this says what IsInvoking would without its search through every delayed call.
    bool wanderPending = false;
    std::string shown;  // the state the animator's bools were last set to
};

}  // namespace pet
