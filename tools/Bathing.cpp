/*
 * Waits once from Start, then stops the playlist and shows the second wish; either half is skipped
 * on its own when its objects are absent.
 */
#include "tools/Bathing.h"

#include "game/MusicPlaylist.h"
#include "game/Thinking.h"

namespace pet {

void Bathing::Start() { StartSequence(NxtCall()); }

engine::Sequence Bathing::NxtCall() {
    co_await engine::WaitForSeconds(kBathLength);
    if (Cat)
        if (auto* playlist = Cat->GetComponent<MusicPlaylist>()) playlist->SetEnabled(false);
    Thinking* cloud = Thinking::Instance.get().get();
    if (cloud && cloud->Items.size() > 1 && cloud->Items[1]) cloud->Items[1]->SetActive(true);
}

}  // namespace pet
