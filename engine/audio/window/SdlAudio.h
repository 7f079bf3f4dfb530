#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/ClipMixer.h"

namespace engine {

class SoundBank;

// The default sound device, mixing the clips of the game's audio events, whose samples come
// from the sound bank (made on the main thread at a clip's first play). The device pulls
// samples on its own thread; events cross over under SDL's device lock.
class SdlAudio final : public AudioBackend {
public:
    // Null, with the reason in `error`, when there is no usable device (the game plays on
    // silently: every event is still recorded by AudioOutput).
    static std::unique_ptr<SdlAudio> Open(std::string& error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Submit(const AudioEvent& event) override;
    void SetSwitches(bool musicOn, bool soundOn) override;
    // Not owned; must outlive its use. Without one every clip is silent.
    void SetBank(SoundBank* bank) { bank_ = bank; }

private:
    SdlAudio(uint32_t device, int sampleRate) : device_(device), sampleRate_(sampleRate) {}
    static void Pull(void* self, uint8_t* stream, int bytes);

    uint32_t device_;
    int sampleRate_;
    ClipMixer mixer_;
    SoundBank* bank_ = nullptr;
};

}  // namespace engine
