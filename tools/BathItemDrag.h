#pragma once
#include "tools/HandheldTool.h"

namespace pet {

// The bath item (a brush): held tipped towards the cat while it scrubs.
class BathItemDrag : public SoundingTool {
protected:
    void HoldPose(float fraction) override { TurnTowards({30, 180, 0}, fraction); }
};

}  // namespace pet
