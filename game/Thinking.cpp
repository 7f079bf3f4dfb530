/*
 * Runs timed sequences that switch scene objects on and unlock buttons. The stored "Cloud" value
 * picks the path: the tutorial writes 1, and a later Start that reads 1 runs the shorter CloudFun.
 * Both paths end in StartFirstWishMusic.
 */
#include "game/Thinking.h"

#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "game/MusicPlaylist.h"

namespace pet {

using engine::Ref;
using engine::WaitForSeconds;

namespace {

void SetActive(const Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// An empty reference or an object without a Button is passed over, so a scene may leave some of
// the buttons out.
void MakeUsable(const Ref<engine::GameObject>& object) {
    if (!object) return;
    if (auto* button = object->GetComponent<engine::Button>()) button->interactable = true;
}

}  // namespace

void Thinking::Operations(engine::OperationTable<Thinking>& ops) {
    ops.Add("StrtTutorial", &Thinking::StrtTutorial);
    ops.Add("MapShow", &Thinking::MapShow);
}

void Thinking::Start() {
    Instance = Ref<Thinking>(this);
    // Exactly 1: the tutorial has been seen.
    if (engine::Prefs::GetInt("Cloud") == 1) StartSequence(CloudFun());
}

void Thinking::StrtTutorial() { StartSequence(StrtCloudFun()); }

void Thinking::MapShow() { StartSequence(MapBtnShow()); }

engine::Sequence Thinking::StrtCloudFun() {
    // Written first, so that leaving during the tutorial still counts it as seen.
    engine::Prefs::SetInt("Cloud", 1);
    SetActive(Cloud, true);
    // From here the first item appears at 2 s and the zoomed cloud at 4 s; at 10 s the zoom goes
    // and the music starts.
    co_await WaitForSeconds(2);
    if (!Items.empty()) SetActive(Items[0], true);
    co_await WaitForSeconds(2);
    SetActive(Hightcloud, true);
    if (Camera && Pos) Camera->transform()->SetPosition(Pos->transform()->position());
    co_await WaitForSeconds(6);
    SetActive(Hightcloud, false);
    StartFirstWishMusic();
}

engine::Sequence Thinking::CloudFun() {
    // Unlocked before the wait, so the buttons work at once. StrtCloudFun unlocks none; there
    // MapBtn and BathBtn depend on MapBtnShow.
    MakeUsable(MapBtn);
    MakeUsable(BathBtn);
    MakeUsable(MapBtn2);
    MakeUsable(BathBtn2);
    co_await WaitForSeconds(5);
    SetActive(Cloud, true);
    if (!Items.empty()) SetActive(Items[0], true);
    StartFirstWishMusic();
}

// The highlight shows from 10 s to 15 s, and the buttons become usable at 13 s, while it is still
// up.
engine::Sequence Thinking::MapBtnShow() {
    co_await WaitForSeconds(10);
    SetActive(MapHight, true);
    co_await WaitForSeconds(3);
    MakeUsable(MapBtn);
    MakeUsable(BathBtn);
    co_await WaitForSeconds(2);
    SetActive(MapHight, false);
}

void Thinking::StartFirstWishMusic() {
    if (Items.empty() || !Items[0]) return;
    if (auto* playlist = Items[0]->GetComponent<MusicPlaylist>()) playlist->SetEnabled(true);
}

}  // namespace pet
