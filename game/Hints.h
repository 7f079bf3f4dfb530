#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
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
    float shift = 0;      // of the panel's middle from the screen's, to the right
    bool operator==(const HintLayout&) const = default;
};
HintLayout LayOutHintLine(int screenWidth, float pixelsPerDp);

// The other place for the line: at the foot of the screen, in the strip between the buttons at
// the bottom left (`left` pixels from the left edge) and the stick at the bottom right (`right`
// from the right edge), with its bottom edge `bottom` pixels from the screen's foot.
HintLayout LayOutHintFoot(int screenWidth, int screenHeight, float left, float right, float bottom = 8);

// One line of guidance at the top of the screen: while a step waits for the player, the line
// says what to do, and it goes when the step ends. The steps are rows in order of precedence;
// the first row whose step is waiting is the one shown.
//
// While one of the game's panels is open (the store, the map, the settings), only that panel's
// own rows show: the others are about the scene behind it, which the panel keeps from the
// finger. The line never covers what the player must see (`keepClear`, the open panel's title):
// of its places, in order, it takes the first that meets none of them: where LayOutHintLine
// puts it, just below the open panel's title, at the foot between the buttons and the stick
// (LayOutHintFoot), and there above whatever it met at the foot.
class Hints : public engine::Component {
public:
    // A pixel rectangle from the top-left, as a screenshot has it.
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };

    struct Row {
        std::string step;              // the step's name, for the tests and the log
        std::function<bool()> waiting; // true while the step waits for the player
        std::string text;
        int panel = -1;                // the entry of `panels` it belongs to; -1: the scene's
    };
    struct Panel {
        engine::Ref<engine::GameObject> panel;         // open while active
        engine::Ref<engine::RectTransform> title;      // kept clear while open
    };

    std::vector<Row> rows;
    std::vector<Panel> panels;
    std::vector<engine::Ref<engine::GameObject>> keepClear;  // UI elements, while active
    float footLeft = 490, footRight = 330;  // the foot's strip, see LayOutHintFoot
    engine::Ref<engine::Text> line;         // the hint's text
    engine::Ref<engine::GameObject> panel;  // shown with a hint, hidden without one; laid out
                                            // for the screen it is on and what is on it

    // The row shown now, or null when no step waits.
    const Row* Current() const;
    // Where the line goes now on the screen, as said above.
    HintLayout Choose() const;

    void Start() override { Place(); Show(); }
    void LateUpdate() override { Place(); Show(); }

private:
    void Show();
    void Place();  // again when the chosen place has changed
    int OpenPanel() const;  // the entry of `panels` that is open, or -1
    bool placed_ = false;
    HintLayout placedAt_;
    // Kept from frame to frame, so that choosing a place each frame allocates nothing.
    mutable std::vector<Box> clear_;
    mutable std::vector<HintLayout> places_;
    const Row* shown_ = nullptr;
};

}  // namespace pet
