/*
 * Sets up the opening screen and the objects that outlive it. The services come first, then a
 * camera and a canvas with two full-size panels, of which only the policy page starts switched on.
 * Both of that page's buttons act on one PrivacyPolicy component through operation names, and that
 * component also receives the two panels. The settings controls are added last, onto the canvas
 * built here.
 */
#include "ads/AdmobAdManager.h"
#include "ads/GoogleMobileAdsConsentController.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/AudioManager.h"
#include "game/PrivacyPolicy.h"
#include "scenes/Builder.h"
#include "scenes/SettingsUi.h"
#include "scenes/SceneBuilders.h"

namespace pet {

namespace {

using namespace build;

// The named sounds the game plays, with their clip lengths in seconds.
struct SoundEntry {
    // Doubles as the file stem: "DoorOpen" becomes the clip "DoorOpen.wav", which must match the
    // name its sound is registered under in the sound bank.
    const char* name;
    float seconds;
    float volume;
};
constexpr SoundEntry kSounds[] = {
    {"Click", 0.08f, 0.8f},       {"DoorOpen", 1.2f, 1},     {"FridgeOpen", 0.6f, 1},
    {"FridgeClose", 0.5f, 1},     {"OvenOpen", 0.7f, 1},     {"OvenClose", 0.6f, 1},
    {"JuicerOpen", 0.4f, 1},      {"JuicerClose", 0.4f, 1},  {"DustbinOpen", 0.5f, 1},
    {"DustbinClose", 0.5f, 1},    {"Juice", 1.5f, 0.9f},     {"Water", 1.5f, 0.9f},
    {"One", 0.9f, 1},             {"Two", 0.9f, 1},          {"Digging", 2.0f, 0.7f},
};

// Both survive every later scene load.
void BuildServices() {
    auto* sounds = Object("AudioManager")->AddComponent<AudioManager>();
    for (const SoundEntry& s : kSounds)
        sounds->sounds.push_back({s.name, engine::AudioClip(std::string(s.name) + ".wav", s.seconds), s.volume});

    auto* ads = Object("AdmobAdManager")->AddComponent<AdmobAdManager>();
    // The simulated network serves the SDK's test units only.
    ads->ShowTestAds = true;
    // Every kind loads at start-up; the app-open ad shows on return from the background.
    ads->showAppOpenAd = true;
    ads->wantToShowVideoAd = true;
    ads->wantToShowRewardedInterstitialAd = true;

    // Asked once per launch; the privacy screen does not wait for it.
    Object("GoogleMobileAdsConsentController")->AddComponent<GoogleMobileAdsConsentController>();
}

}  // namespace

void BuildPrivacyScene() {
    BuildServices();

    GameObject* camera = Object("Main Camera", nullptr, {0, 1, -10});
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();

    // Made before the buttons because they take it as their target.
    auto* policy = Object("PrivacyPolicy")->AddComponent<PrivacyPolicy>();
    GameObject* canvas = Object("Canvas");
    canvas->AddComponent<engine::Canvas>();

    GameObject* privacy = FullPanel("panel0", canvas, {0.97f, 0.95f, 0.9f})->gameObject();
    Label("PrivacyTitle", privacy, Place{.anchor = {0.5f, 1}, .offset = {0, -90}, .size = {900, 80}}, "Privacy policy",
          44);
    Label("PrivacyText", privacy, Place{.anchor = {0.5f, 0.5f}, .offset = {0, 60}, .size = {1000, 260}},
          "Paw House shows advertisements. Our ad partner may use your device's advertising "
          "identifier. Read the full policy before you play.");
    // The operation is looked up by its text, so a renamed operation has to be changed here too.
    // The two buttons sit 200 units either side of the middle and are 320 wide, which leaves 80
    // units between them.
    ButtonTo("PrivacyLink", privacy, Place{.anchor = {0.5f, 0}, .offset = {-200, 140}, .size = {320, 96}},
             "Read the policy", policy, "Open_Link", std::string(kPrivacyPolicyUrl));
    ButtonTo("Accept", privacy, Place{.anchor = {0.5f, 0}, .offset = {200, 140}, .size = {320, 96}}, "Accept", policy,
             "Accept");

    GameObject* waiting = Off(FullPanel("panel1", canvas, {0.97f, 0.95f, 0.9f})->gameObject());
    Label("WaitText", waiting, Place{.anchor = {0.5f, 0.5f}, .offset = {0, 0}, .size = {600, 80}}, "Loading...", 36);

    // Order matters: index 0 is the policy page and index 1 the waiting page, as in the object
    // names.
    policy->panel = {privacy, waiting};
    // Needs the canvas to exist and be active at the root by now; without one it adds nothing.
    BuildSettings();
}

}  // namespace pet
