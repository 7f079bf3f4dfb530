/*
 * Keeps the fill amount a number from 0 to 1.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    // Tested first because std::clamp lets NaN through: comparisons with it are false.
    if (std::isnan(amount)) {
        Log::Error("Image on " + name() + ": fill amount NaN refused");
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
