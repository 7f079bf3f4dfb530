#include "game/PrivacyPolicy.h"

#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"

namespace pet {

namespace {
void SetPanel(const std::vector<engine::Ref<engine::GameObject>>& panels, size_t index, bool active) {
    if (index < panels.size() && panels[index]) panels[index]->SetActive(active);
}
}  // namespace

void PrivacyPolicy::Operations(engine::OperationTable<PrivacyPolicy>& ops) {
    ops.Add("Open_Link", &PrivacyPolicy::Open_Link);
    ops.Add("Accept", &PrivacyPolicy::Accept);
}

void PrivacyPolicy::Start() { SetPanel(panel, 0, true); }

// A malformed address is refused by OpenURL with an error line; the screen stays as it is.
void PrivacyPolicy::Open_Link(std::string link) { engine::Application::OpenURL(link); }

void PrivacyPolicy::Accept() {
    SetPanel(panel, 0, false);
    SetPanel(panel, 1, true);
    StartSequence(Dly());
}

engine::Sequence PrivacyPolicy::Dly() {
    co_await engine::WaitForSeconds(2);
    engine::SceneManager::LoadScene("Splash");
}

}  // namespace pet
