/*
 * Sells items for coins. PurchaseItem checks index, price, balance and free slot in that order,
 * and only then takes the coins and places a copy. The balance lives in the "TotalCash"
 * preference; userCoins is a working copy, read again before a purchase is judged. Each outcome
 * past the price check starts a timed notice through ShowFor, and OnDisable hides those still up.
 */
#include "game/store/StoreManager.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "kitchen/FridgeSlotManager.h"

namespace pet {

using engine::GameObject;
using engine::Prefs;
using engine::Ref;

namespace {

GameManager* Game() { return GameManager::instance.get().get(); }

}  // namespace

void StoreManager::Operations(engine::OperationTable<StoreManager>& ops) {
    ops.Add("PurchaseItem", &StoreManager::PurchaseItem);
    ops.Add("UpdateCoinUI", &StoreManager::UpdateCoinUI);
}

void StoreManager::Start() {
    userCoins = Prefs::GetInt("TotalCash");
    UpdateCoinUI();
}

// With a label set, this also overwrites the stored balance, so userCoins must be fresh first, as
// Start and PurchaseItem make it.
void StoreManager::UpdateCoinUI() {
    if (!coinText) return;
    coinText->text = std::to_string(userCoins);
    Prefs::SetInt("TotalCash", userCoins);
}

void StoreManager::PurchaseItem(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= static_cast<int>(itemPrefabs.size())) return;
    if (itemIndex >= static_cast<int>(itemPrices.size())) {
        engine::Log::Error("StoreManager: item " + std::to_string(itemIndex) + " has no price; nothing bought");
        return;
    }
    const int price = itemPrices[static_cast<size_t>(itemIndex)];
    userCoins = Prefs::GetInt("TotalCash");
    // An exact balance is enough: 50 coins buy an item priced 50 and leave 0.
    if (userCoins < price) {
        StartSequence(NotCoins());
        return;
    }
    // A compartment that is not assigned counts as full, since it yields the same -1.
    const int m = fridgeManager ? fridgeManager->FindEmptySlot() : -1;
    const int d = doorManager ? doorManager->FindEmptySlot() : -1;
    if (m == -1 && d == -1) {
        StartSequence(NotSpace());
        return;
    }
    userCoins = Prefs::GetInt("TotalCash") - price;
    StartSequence(DtctSnd());
    // Must come after the subtraction and before the main display's update, because this call
    // writes the new balance.
    UpdateCoinUI();
    // The main coin display shows the new balance at once, not at its next refresh.
    if (GameManager* gm = Game()) gm->UpdateCoins();

    GameObject* copy = engine::Instantiate(itemPrefabs[static_cast<size_t>(itemIndex)]);
    // When m is -1, d cannot be, since that case returned above; so doorManager is set here.
    if (m != -1) fridgeManager->ForcePlaceItem(copy, m);
    else doorManager->ForcePlaceItem(copy, d);
    engine::Log::Info("Purchased " + copy->name() + " for " + std::to_string(price) + " coins.");
}

// The notice objects belong to the GameManager. Without one, an empty reference goes to ShowFor,
// which then ends at once.
engine::Sequence StoreManager::NotCoins() {
    GameManager* gm = Game();
    return ShowFor(gm ? gm->NotCoin : Ref<GameObject>());
}

engine::Sequence StoreManager::NotSpace() {
    GameManager* gm = Game();
    return ShowFor(gm ? gm->NotSpace : Ref<GameObject>());
}

engine::Sequence StoreManager::DtctSnd() {
    GameManager* gm = Game();
    return ShowFor(gm ? gm->CoinDetectParticle : Ref<GameObject>());
}

engine::Sequence StoreManager::ShowFor(Ref<GameObject> notice) {
    if (!notice) co_return;
    notice->SetActive(true);
    showing.push_back(notice);
    co_await engine::WaitForSeconds(kNoticeSeconds);
    if (notice) notice->SetActive(false);
    // Overlapping sequences can list the same notice twice. Each removes one entry, so the other
    // sequence's entry stays for OnDisable.
    if (auto it = std::find(showing.begin(), showing.end(), notice); it != showing.end()) showing.erase(it);
}

// Closing the panel ends its sequences; a notice they showed must not stay up for good.
void StoreManager::OnDisable() {
    for (Ref<GameObject>& notice : showing)
        if (notice) notice->SetActive(false);
    showing.clear();
}

}  // namespace pet
