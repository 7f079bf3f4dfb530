/*
 * Tells the runtime everything it must know before a scene is loaded: the component classes by
 * name, the recipes for the sounds, and the scenes with their builder functions. RegisterScenes is
 * the single entry point and runs these steps in that order. No scene is built here, since the
 * builders are handed over as functions to be called later. A new scene needs a builder declared
 * in SceneBuilders.h and a line at the end of this code, and a new component class needs its
 * include and its own registration line.
 */
#include "scenes/Scenes.h"

#include "ads/AdmobAdManager.h"
#include "ads/GoogleMobileAdsConsentController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pointer/ColliderPresses.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/AudioManager.h"
#include "game/CatPose.h"
#include "game/GameManager.h"
#include "game/Hints.h"
#include "game/OneCatInSight.h"
#include "game/MissionMapManager.h"
#include "game/MusicPlaylist.h"
#include "game/PrivacyPolicy.h"
#include "game/SettingsPanel.h"
#include "game/Splash.h"
#include "game/Thinking.h"
#include "input/AutoCam.h"
#include "input/CamShift.h"
#include "input/CameraDragX.h"
#include "input/HouseView.h"
#include "input/ThoughtsPlace.h"
#include "input/CameraDragZone.h"
#include "input/CameraDuty.h"
#include "input/CatJoystick.h"
#include "game/store/StoreManager.h"
#include "input/ClickDetector.h"
#include "input/InteractableItem.h"
#include "kitchen/BlenderLiquidEffect.h"
#include "kitchen/CameraPickAndDrag.h"
#include "kitchen/CameraPickAndDrag2.h"
#include "kitchen/DestroyItems.h"
#include "kitchen/Draggable3DItem.h"
#include "kitchen/DropPntPos.h"
#include "kitchen/FridgeSlotManager.h"
#include "kitchen/GlassSpawner.h"
#include "kitchen/SetFridgeSlots.h"
#include "missions/Backery.h"
#include "missions/ChickAIController.h"
#include "missions/ErrandSite.h"
#include "missions/FaceTowards.h"
#include "kitchen/SlctItemPopUpDrag.h"
#include "kitchen/StoveDropPos.h"
#include "kitchen/StoveGuard.h"
#include "missions/Player.h"
#include "missions/PortMission.h"
#include "missions/Puzzle.h"
#include "tools/BathItemDrag.h"
#include "tools/Bathing.h"
#include "tools/CuttableObject.h"
#include "tools/DestroySoapBubble.h"
#include "tools/Dryer.h"
#include "tools/FoamTool.h"
#include "tools/KnifeDrag.h"
#include "tools/ShampoPainters.h"
#include "scenes/SceneBuilders.h"
#include "tools/Letter.h"
#include "tools/Letter2.h"
#include "scenes/Sounds.h"

namespace pet {

namespace {

// Every class the scenes place, known by name before any scene is built: the runner checks a
// script's `call` lines against them, and scene data may add them by name.
void RegisterSceneClasses() {
    using namespace engine;
    // Engine classes come first. The using-directive above makes engine names visible only as if
    // they stood at global scope, so where pet declares a class of the same name, the unqualified
    // name here means pet's class.
    RegisterComponent<Camera>();
    RegisterComponent<MeshFilter>();
    RegisterComponent<MeshRenderer>();
    RegisterComponent<Canvas>();
    RegisterComponent<RectTransform>();
    RegisterComponent<Image>();
    RegisterComponent<Text>();
    RegisterComponent<Button>();
    RegisterComponent<AudioSource>();
    RegisterComponent<Animator>();
    RegisterComponent<PlayableDirector>();
    RegisterComponent<BoxCollider>();
    RegisterComponent<CapsuleCollider>();
    RegisterComponent<Rigidbody>();
    RegisterComponent<SphereCollider>();
    RegisterComponent<NavMeshSource>();

    // From here on the list is mostly the game's own classes. These first four are the ones the
    // privacy scene places directly, three of them on objects of their own name.
    RegisterComponent<AudioManager>();
    RegisterComponent<AdmobAdManager>();
    RegisterComponent<GoogleMobileAdsConsentController>();
    RegisterComponent<PrivacyPolicy>();
    RegisterComponent<Splash>();
    RegisterComponent<GameManager>();
    RegisterComponent<MusicPlaylist>();
    RegisterComponent<CatPose>();
    RegisterComponent<OneCatInSight>();
    // Placed by BuildSettings rather than by a scene builder directly, so it belongs to whichever
    // scenes call that function.
    RegisterComponent<SettingsPanel>();
    RegisterComponent<PortMission>();
    RegisterComponent<CameraPickAndDrag>();
    // This class and the next two are what the playroom places. They are registered with the rest
    // whatever scene the launch starts in, so their names are known even when the playroom is not
    // loaded.
    RegisterComponent<CameraPickAndDrag2>();
    RegisterComponent<Draggable3DItem>();
    RegisterComponent<SlctItemPopUpDrag>();
    RegisterComponent<FridgeSlotManager>();
    RegisterComponent<SetFridgeSlots>();
    // These two are engine classes again, found through the using-directive, although they stand
    // among the game's.
    RegisterComponent<NavMeshAgent>();
    RegisterComponent<NavMeshObstacle>();
    RegisterComponent<ChickAIController>();
    RegisterComponent<ErrandSite>();
    RegisterComponent<FaceTowards>();
    RegisterComponent<Puzzle>();
    RegisterComponent<Shape>();
    RegisterComponent<Backery>();
    RegisterComponent<Letter>();
    RegisterComponent<Letter2>();
    RegisterComponent<KnifeDrag>();
    RegisterComponent<BathItemDrag>();
    RegisterComponent<Dryer>();
    RegisterComponent<ShampoGreen>();
    RegisterComponent<ShampoPink>();
    RegisterComponent<ShampoYellow>();
    RegisterComponent<SoapPink>();
    RegisterComponent<SoapRed>();
    RegisterComponent<CuttableObject>();
    // Each call registers exactly the one type named in its brackets, so every colour needs a line
    // of its own, here as in the group above.
    RegisterComponent<ShampoPainterGreen>();
    RegisterComponent<ShampoPainterPink>();
    RegisterComponent<ShampoPainterRed>();
    RegisterComponent<ShampoPainterYellow>();
    RegisterComponent<DestroySoapBubble>();
    RegisterComponent<Bathing>();
    RegisterComponent<Player>();
    RegisterComponent<Thinking>();
    RegisterComponent<Hints>();
    RegisterComponent<MissionMapManager>();
    RegisterComponent<AutoCam>();
    RegisterComponent<CameraDragZone>();
    RegisterComponent<CameraDragX>();
    RegisterComponent<HouseView>();
    RegisterComponent<ThoughtsPlace>();
    RegisterComponent<CamShift>();
    RegisterComponent<CatJoystick>();
    RegisterComponent<CameraDuty>();
    RegisterComponent<StoreManager>();
    RegisterComponent<ClickDetector>();
    RegisterComponent<InteractableItem>();
    RegisterComponent<GlassSpawner>();
    RegisterComponent<BlenderLiquidEffect>();
    RegisterComponent<DestroyItems>();
    RegisterComponent<StoveDropPos>();
    RegisterComponent<DropPntPos>();
    RegisterComponent<StoveGuard>();
}

}  // namespace

// Meant to run at start-up, before the first scene is loaded. Besides the scenes it brings in the
// sound bank and the collider presses; the latter's result is dropped, so that call stands there
// only for its effect on the runtime.
void RegisterScenes(engine::Runtime& runtime) {
    RegisterSceneClasses();
    // Hands over recipes, not finished audio: the bank receives functions keyed by clip name, and
    // the names must agree with those the scenes give their clips.
    AddSounds(runtime.Get<engine::SoundBank>());
    // The kitchen's items are picked up by pressing on their colliders.
    runtime.Get<engine::ColliderPresses>();
    // The order of these calls is the build order, so Privacy takes index 0, Splash 1, Pet 2 and
    // Playroom 3. Inserting a scene in the middle would shift the index of each one after it,
    // while the names stay the same.
    runtime.RegisterScene("Privacy", BuildPrivacyScene);
    runtime.RegisterScene("Splash", BuildSplashScene);
    runtime.RegisterScene("Pet", BuildPetScene);
    // Kept at the end so that the playroom, which the game itself does not load, takes no index
    // ahead of the scenes in play.
    runtime.RegisterScene("Playroom", BuildPlayroomScene);
}

}  // namespace pet
