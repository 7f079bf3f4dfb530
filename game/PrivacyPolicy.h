#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pet {

// The first screen: the privacy policy, accepted anew at every launch; accepting loads "Splash".
class PrivacyPolicy : public engine::Component {
public:
    // 0: the privacy panel with its link and accept controls; 1: the panel shown while "Splash" loads.
    std::vector<engine::Ref<engine::GameObject>> panel;

    void Start() override;
    void Open_Link(std::string link);  // opens the page in the browser; does not accept
    void Accept();

    static void Operations(engine::OperationTable<PrivacyPolicy>& ops);

private:
    engine::Sequence Dly();
};

}  // namespace pet
