#include "game/GameManager.h"
#include "scenes/Builder.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SettingsUi.h"
#include "scenes/pet/PetParts.h"

namespace pet {

void BuildPetScene() {
    // First, so that its start runs before the missions it switches on start theirs.
    auto* gm = build::Object("GameManager")->AddComponent<GameManager>();
    gm->StrtDly = 8;
    gm->PrivacyPolicyURL = kPrivacyPolicyUrl;

    petscene::BuildHouse(*gm);
    petscene::BuildKitchen(*gm);
    petscene::BuildPool(*gm);
    petscene::BuildCat(*gm);
    petscene::BuildKitchenItems(*gm);
    petscene::BuildStoveItems(*gm);
    petscene::BuildDrinks(*gm);
    petscene::BuildFixtures(*gm);
    petscene::BuildCatMissions(*gm);
    petscene::BuildBath(*gm);
    petscene::BuildKnife(*gm);
    petscene::BuildMapMissions(*gm);
    petscene::BuildUi(*gm);
    petscene::BuildStore(*gm);
    petscene::BuildCatHome(*gm);
    build::BuildSettings();
    petscene::BuildHints(*gm);  // after the panels it keeps clear of
}

}  // namespace pet
