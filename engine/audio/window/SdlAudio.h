#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/window/ToneMixer.h"

namespace engine {

// The default sound device, playing what the tone mixer makes of the game's audio events.
// The device pulls samples on its own thread; events cross over under SDL's device lock.
class SdlAudio final : public AudioBackend {
public:
    // Null, with the reason in `error`, when there is no usable device (the game plays on
    // silently: every event is still recorded by AudioOutput).
    static std::unique_ptr<SdlAudio> Open(std::string& error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Submit(const AudioEvent& event) override;

private:
    SdlAudio(uint32_t device, int sampleRate) : device_(device), mixer_(sampleRate) {}
    static void Pull(void* self, uint8_t* stream, int bytes);

    uint32_t device_;
    ToneMixer mixer_;
};

}  // namespace engine
