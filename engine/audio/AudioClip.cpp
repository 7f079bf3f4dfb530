/*
 * Keeps a clip's name and length in one shared constant block; without a block, the name is empty
 * and the length 0.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds) {
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0) {
        Log::Error("AudioClip '" + name + "': length " + std::to_string(lengthSeconds) +
                   " is not a number of seconds; using 0");
        lengthSeconds = 0;
    }
    data_ = std::make_shared<const Data>(Data{std::move(name), lengthSeconds});
}

const std::string& AudioClip::name() const {
    // Static because the returned reference must outlive the call.
    static const std::string none;
    return data_ ? data_->name : none;
}

float AudioClip::length() const { return data_ ? data_->length : 0.0f; }

}  // namespace engine
