/*
 * Runs the main scene from saved keys and timed sequences. Start picks the intro, a cat mission or
 * a map mission from the "Checker" key and the static Checker, and the coin drain begins at once
 * or, on a first run, when the intro ends. The balance is kept in the "TotalCash" key with no copy
 * in a field, so the code here calls UpdateCoins after changing it during play. WatchAd, GetCoins
 * and MapMissionBtn put up Loading and leave the waiting to a sequence; a map choice ends in a
 * scene reload, which leads back to Start.
 */
#include "game/GameManager.h"

#include <climits>
#include <string>

#include "ads/AdmobAdManager.h"
#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/storage/Prefs.h"

namespace pet {

using engine::Prefs;
using engine::Ref;
using engine::WaitForSeconds;

namespace {

// An unset reference is skipped, so a sequence still runs its remaining steps without it.
void SetActive(const Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

int Cash() { return Prefs::GetInt("TotalCash"); }

// Written 0 at every start of the main scene, in this order.
constexpr const char* kFixtureKeys[] = {"Oven", "FridgeDoor", "Tap", "Juicer", "Dustbin", "Null", "PoolWater"};

// The coin drain's four cuts: B - trunc(B / d); the last (d = 1) empties the balance.
constexpr int kDrainDivisors[] = {4, 3, 2, 1};

// Without an ad manager nothing is shown and the caller goes on as usual.
void ShowInterstitial() {
    if (AdmobAdManager* ads = AdmobAdManager::instance.get()) ads->ShowAdmobInterstitialAd();
}

}  // namespace

void GameManager::Operations(engine::OperationTable<GameManager>& ops) {
    ops.Add("UpdateCoins", &GameManager::UpdateCoins);
    ops.Add("WatchAd", &GameManager::WatchAd);
    ops.Add("GetCoins", &GameManager::GetCoins);
    ops.Add("Bathing", &GameManager::Bathing);
    ops.Add("Feeding", &GameManager::Feeding);
    ops.Add("CatMissionfalse", &GameManager::CatMissionfalse);
    ops.Add("MapMissionBtn", &GameManager::MapMissionBtn);
    ops.Add("MapClose", &GameManager::MapClose);
    ops.Add("MapMissionfalse", &GameManager::MapMissionfalse);
    ops.Add("StoreClose", &GameManager::StoreClose);
    ops.Add("PP", &GameManager::PP);
}

// The sum is taken in 64 bits because an int would overflow before it could be clamped: 2147483600
// + 100 is stored as 2147483647. The coin display is not touched, as a static method has no
// manager to reach it through; callers that want it current follow with UpdateCoins.
void GameManager::AddCash(int amount) {
    const long long sum = static_cast<long long>(Cash()) + amount;
    Prefs::SetInt("TotalCash", static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum));
}

// Switches one mission on and leaves the others as they are, so a caller that needs a swap clears
// the list first. An index that does not fit, such as one from a stale key, is logged instead of
// reading outside the vector.
void GameManager::ShowMission(const std::vector<Ref<engine::GameObject>>& missions, int index,
                              std::string_view source, std::string_view list) {
    if (index < 0 || index >= static_cast<int>(missions.size())) {
        engine::Log::Error(std::string(source) + " holds " + std::to_string(index) + ", not an index of " +
                           std::string(list) + " (" + std::to_string(missions.size()) +
                           " entries): no mission shown");
        return;
    }
    SetActive(missions[static_cast<size_t>(index)], true);
}

void GameManager::Start() {
    instance = Ref<GameManager>(this);

    const int firstRun = Prefs::GetInt("Checker");
    // The key turns 1 only when StrtCutDly finishes. Quitting during the intro therefore plays it
    // again at the next start and sets the balance back to 50.
    if (firstRun == 0) {
        SetActive(StrtCutSeen, true);
        Prefs::SetInt("TotalCash", 50);
        StartSequence(StrtCutDly());
    }
    // Read again: the intro leaves the key at 0 until its end, so a first run stops here.
    const int checker = Prefs::GetInt("Checker");
    if (checker == 1) {
        // This is the static, not the key of the same name: the key says the intro is done, the
        // static says that a map mission was chosen in this run.
        if (Checker == 1) {
            MapMiss = Prefs::GetInt("MapMiss");
            ShowMission(MapMission, MapMiss, "\"MapMiss\"", "MapMission");
        } else {
            MissnNo = Prefs::GetInt("MissnNo");
            ShowMission(CatMission, MissnNo, "\"MissnNo\"", "CatMission");
        }
        PlayBg();
        StartSequence(DetectCoins());
    } else if (checker != 0) {
        engine::Log::Error("\"Checker\" holds " + std::to_string(checker) +
                           ", neither 0 nor 1: no intro and no mission shown");
    }

    for (const char* key : kFixtureKeys) Prefs::SetInt(key, 0);
    // Comes after the first-run branch so that the display shows the 50 coins stored there.
    UpdateCoins();
}

engine::Sequence GameManager::StrtCutDly() {
    co_await WaitForSeconds(StrtDly);
    SetActive(StrtCutSeen, false);
    ShowMission(CatMission, MissnNo, "static MissnNo", "CatMission");
    Prefs::SetInt("Checker", 1);
    PlayBg();
    StartSequence(DetectCoins());
}

std::vector<std::pair<std::string_view, const engine::GameObject*>> GameManager::SceneReferences() const {
    // A component reference is reported as the object that carries it, so both kinds fit one list;
    // an unset one gives nullptr instead of being dereferenced.
    auto of = [](const auto& ref) -> const engine::GameObject* { return ref ? ref->gameObject() : nullptr; };
    return {
        {"StrtCutSeen", StrtCutSeen.get()},   {"OvenHeater", OvenHeater.get()}, {"StoveFire1", StoveFire1.get()},
        {"StoveFire2", StoveFire2.get()},     {"Store", Store.get()},           {"JuicerPos", JuicerPos.get()},
        {"Shaker", Shaker.get()},             {"Loading", Loading.get()},       {"Map", Map.get()},
        {"Fade", Fade.get()},                 {"Celeb", Celeb.get()},           {"BathCat", BathCat.get()},
        {"CatpoolPos", CatpoolPos.get()},     {"Cam", Cam.get()},               {"PosInside", PosInside.get()},
        {"PosOutside", PosOutside.get()},     {"WaterVoice", WaterVoice.get()}, {"Particle", Particle.get()},
        {"Diam", Diam.get()},                 {"Cap", Cap.get()},               {"Ring", Ring.get()},
        {"AdPan", AdPan.get()},               {"NotCoin", NotCoin.get()},       {"NotSpace", NotSpace.get()},
        {"CoinDetectParticle", CoinDetectParticle.get()},
        {"Coin", of(Coin)},                   {"Fill", of(Fill)},               {"bg", of(bg)},
        {"FridgeDoor", of(FridgeDoor)},       {"Oven", of(Oven)},               {"Tap", of(Tap)},
        {"SinkWater", of(SinkWater)},         {"Fridge", of(Fridge)},           {"Juicer", of(Juicer)},
        {"Juicer_Shake", of(Juicer_Shake)},   {"Dustbin", of(Dustbin)},         {"Null", of(Null)},
        {"Pipe", of(Pipe)},                   {"Pool", of(Pool)},
    };
}

void GameManager::UpdateCoins() {
    if (Coin) Coin->text = std::to_string(Cash());
}

// One round of the drain: four waits of 10 s, each followed by a cut if there are coins. From 50
// the balance goes to 38, 26, 13 and 0, since 50 / 4 is 12, 38 / 3 is 12, 26 / 2 is 13 and 13 / 1
// is 13. Integer division makes early cuts of tiny balances 0: a single coin lasts until the
// fourth cut. A round that starts without coins offers the ad and ends the drain.
engine::Sequence GameManager::DetectCoins() {
    if (Cash() <= 0) {
        SetActive(AdPan, true);
        co_return;
    }
    for (int divisor : kDrainDivisors) {
        co_await WaitForSeconds(10);
        // Read afresh: coins paid while the drain waits are cut too.
        if (const int balance = Cash(); balance > 0) {
            Prefs::SetInt("TotalCash", balance - balance / divisor);
            UpdateCoins();
            SetActive(CoinDetectParticle, true);
            co_await WaitForSeconds(1);
            SetActive(CoinDetectParticle, false);
        }
    }
    // A new round decides what comes next: with the balance still 0 it shows AdPan and stops,
    // while coins paid since the last cut are drained in turn.
    StartSequence(DetectCoins());
}

void GameManager::WatchAd() {
    SetActive(AdPan, false);
    SetActive(Loading, true);
    StartSequence(AdDly());
}

// The interstitial, then the 100 coins, after the same waits whether or not an ad was shown.
engine::Sequence GameManager::AdForCoins() {
    co_await WaitForSeconds(3);
    ShowInterstitial();
    co_await WaitForSeconds(2);
    // Both callers' handlers switched Loading on before starting their sequence; it is taken down
    // here for both.
    SetActive(Loading, false);
    AddCash(100);
    UpdateCoins();
}

// DetectCoins has ended by the time it shows AdPan, so the drain is started again once the coins
// are paid. CoinsDly pays the same coins but starts no drain.
engine::Sequence GameManager::AdDly() {
    co_await AdForCoins();
    SetActive(CoinDetectParticle, true);
    co_await WaitForSeconds(1);
    SetActive(CoinDetectParticle, false);
    StartSequence(DetectCoins());
}

void GameManager::GetCoins() {
    SetActive(Loading, true);
    StartSequence(CoinsDly());
}

engine::Sequence GameManager::CoinsDly() { co_await AdForCoins(); }

void GameManager::Bathing() { ChooseCatMission(4); }
void GameManager::Feeding() { ChooseCatMission(3); }

// The static MissnNo is left alone: MapClose reads the key back.
void GameManager::ChooseCatMission(int index) {
    // Only the upper bound is tested because the callers pass the constants 3 and 4. The test
    // stands before CatMissionfalse so that a refusal leaves the current mission on and the key
    // unchanged.
    if (index >= static_cast<int>(CatMission.size())) {
        engine::Log::Error("CatMission has no entry " + std::to_string(index) + " (" +
                           std::to_string(CatMission.size()) + " entries): mission not changed");
        return;
    }
    CatMissionfalse();
    SetActive(CatMission[static_cast<size_t>(index)], true);
    Prefs::SetInt("MissnNo", index);
}

void GameManager::CatMissionfalse() {
    for (auto& mission : CatMission) SetActive(mission, false);
}

void GameManager::MapMissionBtn(int No) {
    // Refused before anything is stored: a bad number would be read back at every later start.
    if (No < 0 || No >= static_cast<int>(MapMission.size())) {
        engine::Log::Error("MapMissionBtn(" + std::to_string(No) + "): not an index of MapMission (" +
                           std::to_string(MapMission.size()) + " entries); choice ignored");
        return;
    }
    SetActive(Loading, true);
    SetActive(Map, false);
    StartSequence(MissLoadDly(No));
}

engine::Sequence GameManager::MissLoadDly(int Miss) {
    // Both values must be in place before the reload: the new scene's Start enters the map branch
    // when Checker is 1 and takes the index from this key.
    Prefs::SetInt("MapMiss", Miss);
    Checker = 1;
    co_await WaitForSeconds(4);
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void GameManager::MapClose() {
    MissnNo = Prefs::GetInt("MissnNo");
    SetActive(Map, false);
    // Map missions go off before the cat mission comes on, so the two kinds are not active
    // together.
    MapMissionfalse();
    ShowMission(CatMission, MissnNo, "\"MissnNo\"", "CatMission");
}

void GameManager::MapMissionfalse() {
    for (auto& mission : MapMission) SetActive(mission, false);
}

void GameManager::StoreClose() { SetActive(Store, false); }

void GameManager::PlayBg() {
    if (bg) bg->Play();
}

// A missing or malformed address is refused by OpenURL with an error line.
void GameManager::PP() { engine::Application::OpenURL(PrivacyPolicyURL); }

}  // namespace pet
