#include "tools/Dryer.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/base/Log.h"

namespace pet {

void Dryer::Start() {
    HandheldTool::Start();
    if (!cat) engine::Log::Error("Dryer on '" + name() + "': no cat to face");
}

// Set outright, stroke or not. From the cat's x on (equal x included) it turns round, to 185.
void Dryer::HoldPose(float) {
    if (auto* blower = GetComponent<engine::AudioSource>()) blower->SetEnabled(true);
    if (!cat) return;
    const bool leftOfCat = rb->position().x < cat->position().x;
    rb->MoveRotation(leftOfCat ? engine::Quaternion::Euler(0, 0, 45) : engine::Quaternion::Euler(0, 185, 45));
}

void Dryer::OnLiftBegins() {
    if (AirParticle) AirParticle->SetActive(true);
}

void Dryer::OnReturnBegins() {
    if (auto* blower = GetComponent<engine::AudioSource>()) blower->SetEnabled(false);
    if (AirParticle) AirParticle->SetActive(false);
}

}  // namespace pet
