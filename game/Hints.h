#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace pet {

// Where the hint line goes on a screen: pixels from the top edge, centred across. It keeps
// clear of the two standard banners the ad manager shows in the top corners (320x50 dp each,
// as many pixels as the screen's density makes them): between them at full width where they
// leave room; narrower, in smaller type over up to three lines, where they leave less (a
// phone's page at two pixels a dp); under them where they leave too little for that.
struct HintLayout {
    float top = 8;        // the panel's top edge below the screen's
    float width = 620;    // the panel's
    float height = 72;
    int fontSize = 26;
};
HintLayout LayOutHintLine(int screenWidth, float pixelsPerDp);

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
    engine::Ref<engine::GameObject> panel;  // shown with a hint, hidden without one; laid out
                                            // by LayOutHintLine for the screen it is on

    // The row shown now, or null when no step waits.
    const Row* Current() const;

    void Start() override { Place(); Show(); }
    void LateUpdate() override { Place(); Show(); }

private:
    void Show();
    void Place();  // again when the screen's width or density has changed
    int placedWidth_ = 0;
    float placedDensity_ = 0;
    const Row* shown_ = nullptr;
};

}  // namespace pet
