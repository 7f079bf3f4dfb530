#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace pet {

// One line of guidance at the top of the screen: while a step waits for the player, the line
// says what to do, and it goes when the step ends. The steps are rows in order of precedence;
// the first row whose step is waiting is the one shown.
class Hints : public engine::Component {
public:
    struct Row {
        std::string step;              // the step's name, for the tests and the log
        std::function<bool()> waiting; // true while the step waits for the player
        std::string text;
    };

    std::vector<Row> rows;
    engine::Ref<engine::Text> line;         // the hint's text
    engine::Ref<engine::GameObject> panel;  // shown with a hint, hidden without one

    // The row shown now, or null when no step waits.
    const Row* Current() const;

    void Start() override { Show(); }
    void LateUpdate() override { Show(); }

private:
    void Show();
    const Row* shown_ = nullptr;
};

}  // namespace pet
