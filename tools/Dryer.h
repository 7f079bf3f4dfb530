#pragma once
#include "tools/HandheldTool.h"

namespace pet {

// The hair dryer: faces the cat from whichever side it is on, blows its air stream from the
// lift to the release and sounds through the audio source the scene puts on its object.
// Strokes are silent.
class Dryer : public HandheldTool {
public:
    engine::Ref<engine::GameObject> AirParticle;  // the air stream
    engine::Ref<engine::Transform> cat;           // what it blows at; required

    void Start() override;

protected:
    void HoldPose(float fraction) override;
    void OnLiftBegins() override;
    void OnReturnBegins() override;
};

}  // namespace pet
