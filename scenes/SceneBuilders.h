#pragma once

// The builders of the game's scenes, one per scene, in build order.
namespace pet {

void BuildPrivacyScene();  // build index 0: the privacy policy, the sound player, the ad manager
void BuildSplashScene();   // "Splash"
void BuildPetScene();      // "Pet", the main scene
// "Playroom": the reduced pick-and-drag controller and the free-drag items. The game never
// loads it; a launch may start there (--start-scene).
void BuildPlayroomScene();

// The privacy page that the first screen links and the main scene's privacy control opens.
inline constexpr const char* kPrivacyPolicyUrl = "https://pawhouse.example.com/privacy";

}  // namespace pet
