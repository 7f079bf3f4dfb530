#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LaunchStatic.h"

namespace engine {
class PlayableDirector;
}

namespace pet {

// Plays the steps of the active map mission by name: each step shows its cutscene and props,
// and after its delay hands over to its controls. "Puzzle" freezes its cutscene until
// On_Continue; "Hotel" pays out and brings the mission map back.
class PortMission : public engine::Component {
public:
    struct Mission {
        std::string Name;
        float Dley = 0;                         // seconds from the step's start to the hand-over
        engine::Ref<engine::GameObject> Timeline;  // the cutscene: plays when activated
        engine::Ref<engine::GameObject> UsedItem;  // props, from the start of the step
        engine::Ref<engine::GameObject> Cntrl;     // the playable phase's objects
    };

    // The mission player that started last; every caller addresses steps through it.
    static inline engine::LaunchStatic<engine::Ref<PortMission>> instance{};

    engine::Ref<engine::PlayableDirector> Puzzle;  // paused by "Puzzle", resumed by On_Continue
    std::vector<Mission> Miss;
    std::unordered_map<std::string, Mission> MissDictioary;

    void Start() override;

    void Mission_Play(std::string MissName);
    void Mission_Off(std::string MissName);
    void On_Continue(std::string MissName);
    engine::Sequence Continue_Dly(engine::Ref<engine::GameObject> Anim, engine::Ref<engine::GameObject> Cntrl);

    static void Operations(engine::OperationTable<PortMission>& ops);

private:
    engine::Sequence PlayMission(float Dly, engine::Ref<engine::GameObject> Anim, engine::Ref<engine::GameObject> Item,
                                 engine::Ref<engine::GameObject> Cntrl, std::string Miss);
    const Mission* Find(const std::string& name) const;
};

}  // namespace pet
