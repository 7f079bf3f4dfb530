#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/time/Sequence.h"

namespace engine {
class Text;
}

namespace pet {

class FridgeSlotManager;

// The coin store panel: buys one food for coins straight into the fridge, the main compartment
// before the door shelves, and shows the balance. A purchase is judged against "TotalCash" as it
// is at that moment, so drains and ad payouts while the panel is open count at once.
class StoreManager : public engine::Component {
public:
    int userCoins = 0;
    engine::Ref<engine::Text> coinText;           // the balance on the panel; required to store a purchase
    std::vector<engine::Prefab> itemPrefabs;      // the item's number is its index
    std::vector<int> itemPrices;                  // same index as itemPrefabs
    engine::Ref<FridgeSlotManager> fridgeManager;  // main compartment
    engine::Ref<FridgeSlotManager> doorManager;    // door shelves

    void Start() override;
    void OnDisable() override;

    void PurchaseItem(int itemIndex);
    void UpdateCoinUI();
    engine::Sequence NotCoins();
    engine::Sequence NotSpace();
    engine::Sequence DtctSnd();

    static void Operations(engine::OperationTable<StoreManager>& ops);

    static constexpr float kNoticeSeconds = 1;

private:
    engine::Sequence ShowFor(engine::Ref<engine::GameObject> notice);
    std::vector<engine::Ref<engine::GameObject>> showing;  // notices a running sequence will hide
};

}  // namespace pet
