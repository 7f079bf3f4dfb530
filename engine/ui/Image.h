#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };

// A picture, optionally drawn partly filled (progress bars).
class Image : public Graphic {
public:
    std::string sprite;            // which picture; the window draws a plain rectangle without one
    ImageType type = ImageType::Simple;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN is refused with an error line and changes nothing.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace engine
