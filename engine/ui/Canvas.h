#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// The root of a UI: a screen-space overlay covering the whole screen. Its RectTransform is
// screen size divided by scaleFactor, so child positions and sizes are in canvas units and one
// canvas unit is scaleFactor pixels. A canvas inside another canvas is laid out and drawn as
// part of the outer one (its own scaleFactor and sortingOrder are not used).
class Canvas : public Component {
public:
    float scaleFactor = 1;   // pixels per canvas unit; must be above 0
    int sortingOrder = 0;    // among root canvases, higher draws later (on top)

    void Awake() override;    // adds a RectTransform when the object has none; wakes the EventSystem
    bool isRootCanvas() const;
    Canvas* rootCanvas();     // the outermost canvas containing this one (itself when root)
    // scaleFactor when it is usable; 1 otherwise (with one error line per canvas).
    float effectiveScaleFactor();

private:
    bool reportedBadScale_ = false;
};

}  // namespace engine
