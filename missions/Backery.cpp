/*
 * Moves a three-item errand on by one step per accepted piece. The count is static, so whichever
 * piece comes next continues from the last one's step, and the third switches the mission from
 * "Port_Mid" to "Hotel".
 */
#include "missions/Backery.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "missions/PortMission.h"

namespace pet {

namespace {
void SetActive(const std::vector<engine::Ref<engine::GameObject>>& list, size_t i, bool active) {
    if (i < list.size() && list[i]) list[i]->SetActive(active);
}
}  // namespace

void Backery::Accept() {
    snapped = true;
    // SetItems still reads this object's lists afterwards, so the order relies on destruction not
    // taking effect at once.
    engine::Destroy(gameObject());
    SetItems();
}

void Backery::SetItems() {
    // Each row: the cart's new item on, the cloud's served wish off, the next wish on.
    switch (Cake.get()) {
    case 0:
        SetActive(Cart, 0, true);
        SetActive(Cloud, 0, false);
        SetActive(Cloud, 1, true);
        if (snapSlot) snapSlot->gameObject()->SetTag("Green");
        break;
    case 1:
        SetActive(Cart, 1, true);
        SetActive(Cloud, 1, false);
        SetActive(Cloud, 2, true);
        if (snapSlot) snapSlot->gameObject()->SetTag("Blue");
        break;
    case 2:
        SetActive(Cart, 2, true);
        SetActive(Cloud, 2, false);
        if (Badal) engine::Destroy(Badal.get());
        if (PortMission* missions = PortMission::instance.get()) {
            missions->Mission_Off("Port_Mid");
            missions->Mission_Play("Hotel");
        }
        break;
    default:
        break;
    }
    // From 3 on no case matches, so further calls change nothing but the count.
    Cake.get() += 1;
}

}  // namespace pet
