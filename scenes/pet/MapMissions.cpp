#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"
#include "scenes/pet/PetParts.h"
#include "scenes/pet/errands/Errand.h"

namespace pet::petscene {

// The errands' own files are under errands/.
void BuildMapMissions(GameManager& gm) {
    // Each errand is a place of its own, away from the house.
    using namespace errand;
    Errand laundry(0, {0, 0, -80});
    Errand post(1, {100, 0, -80});
    Errand farm(2, {-100, 0, -80});
    Errand bakery(3, {200, 0, -80});
    gm.MapMission = {Laundry(laundry), Post(post), Farm(gm, farm), Bakery(bakery)};
    // The chicks steer round the cat.
    gm.Cat->gameObject()->AddComponent<engine::NavMeshObstacle>()->radius = 0.4f;
}

}  // namespace pet::petscene
