#pragma once
#include "tools/HandheldTool.h"

namespace pet {

// The kitchen knife: held blade down across the board; its collider (tagged "Knife") cuts the
// foods it enters, see CuttableObject.
class KnifeDrag : public SoundingTool {
protected:
    void HoldPose(float fraction) override { TurnTowards({180, 90, 90}, fraction); }
};

}  // namespace pet
