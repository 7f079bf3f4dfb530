#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

// A line of text. The headless runner reads `text` to show what the player sees.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;   // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
