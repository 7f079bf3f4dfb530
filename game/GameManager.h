#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LaunchStatic.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Rigidbody;
}

namespace pet {

// The hub of the main scene "Pet": picks one of the three ways into the scene (first-run intro,
// home mission, chosen map mission), runs the coin drain and the ad-for-coins sequences, and
// holds the scene references the other components reach through `instance`.
class GameManager : public engine::Component {
public:
    float StrtDly = 0;                               // length of the first-run intro, seconds
    engine::Ref<engine::GameObject> StrtCutSeen;     // the intro cutscene, active while it plays
    engine::Ref<engine::GameObject> OvenHeater;      // first child: the glow
    engine::Ref<engine::GameObject> StoveFire1;
    engine::Ref<engine::GameObject> StoveFire2;
    engine::Ref<engine::GameObject> Store;           // the coin-store panel
    engine::Ref<engine::GameObject> JuicerPos;       // its children are the items in the juicer
    engine::Ref<engine::GameObject> Shaker;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> Map;
    engine::Ref<engine::GameObject> Fade;
    engine::Ref<engine::GameObject> Celeb;
    std::vector<engine::Ref<engine::GameObject>> CatMission;  // at least five entries
    std::vector<engine::Ref<engine::GameObject>> MapMission;  // indexed by the map controls' numbers

    static inline engine::LaunchStatic<int> MissnNo{0};      // cat mission now active
    static inline engine::LaunchStatic<int> MapMiss{0};      // map mission now active
    static inline engine::LaunchStatic<int> Checker{0};      // 1 once a map mission was chosen this run
    static inline engine::LaunchStatic<int> CollectItem{0};  // collectables picked up so far

    engine::Ref<engine::AudioSource> bg;  // background music, started when play begins
    engine::Ref<engine::Animator> FridgeDoor;
    engine::Ref<engine::Animator> Oven;
    engine::Ref<engine::Animator> Tap;
    engine::Ref<engine::Animator> SinkWater;
    engine::Ref<engine::Animator> Fridge;
    engine::Ref<engine::Animator> Juicer;
    engine::Ref<engine::Animator> Juicer_Shake;
    engine::Ref<engine::Animator> Dustbin;

    // The manager of the loaded main scene, set before its first frame.
    static inline engine::LaunchStatic<engine::Ref<GameManager>> instance{};

    std::shared_ptr<engine::Material> Meat;
    std::shared_ptr<engine::Material> MeatCooked;  // the cooked look
    bool OnJuicer = false;                     // the juicer stands open for an item
    engine::Ref<engine::Animator> Null;        // pool-side tap
    engine::Ref<engine::Animator> Pipe;
    engine::Ref<engine::Animator> Pool;
    engine::Ref<engine::GameObject> BathCat;
    engine::Ref<engine::GameObject> CatpoolPos;
    engine::Ref<engine::GameObject> Cam;
    engine::Ref<engine::GameObject> PosInside;
    engine::Ref<engine::GameObject> PosOutside;
    engine::Ref<engine::GameObject> WaterVoice;
    engine::Ref<engine::GameObject> Particle;  // holder of the foam on the cat
    engine::Ref<engine::Rigidbody> Cat;
    engine::Ref<engine::GameObject> Diam;
    engine::Ref<engine::GameObject> Cap;
    engine::Ref<engine::GameObject> Ring;
    engine::Ref<engine::Image> Fill;
    engine::Ref<engine::Text> Coin;            // the coin balance display
    engine::Ref<engine::GameObject> AdPan;     // offers an ad for coins
    engine::Ref<engine::GameObject> NotCoin;
    engine::Ref<engine::GameObject> CoinDetectParticle;  // shown for 1 s when the balance changes
    engine::Ref<engine::GameObject> NotSpace;

    // The single scene references above that the scene must set, each by its field's name with
    // the object it reaches (nullptr while unset); the scene names each object after its field.
    // A reference added above joins this list.
    std::vector<std::pair<std::string_view, const engine::GameObject*>> SceneReferences() const;

    std::string PrivacyPolicyURL;  // the page PP opens; the privacy screen links the same page

    void Start() override;

    void UpdateCoins();
    void WatchAd();
    void GetCoins();
    void Bathing();
    void Feeding();
    void CatMissionfalse();
    void MapMissionBtn(int No);
    void MapClose();
    void MapMissionfalse();
    void StoreClose();
    void PP();

    // Adds to "TotalCash", saturating instead of overflowing; for every component that pays coins.
    static void AddCash(int amount);

    static void Operations(engine::OperationTable<GameManager>& ops);

private:
    engine::Sequence StrtCutDly();
    engine::Sequence DetectCoins();
    engine::Sequence AdDly();
    engine::Sequence CoinsDly();
    engine::Sequence AdForCoins();  // the part AdDly and CoinsDly share
    engine::Sequence MissLoadDly(int Miss);

    void PlayBg();
    void ChooseCatMission(int index);
    static void ShowMission(const std::vector<engine::Ref<engine::GameObject>>& missions, int index,
                            std::string_view source, std::string_view list);
};

}  // namespace pet
