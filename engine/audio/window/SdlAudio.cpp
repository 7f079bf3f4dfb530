/*
 * Opens one mono float output through SDL and bridges two threads: Submit and SetSwitches change
 * the mixer under the device lock, while SDL's audio thread calls Pull to mix the next buffer.
 */
#include "engine/audio/window/SdlAudio.h"

#include <SDL.h>

#include "engine/audio/SoundBank.h"

namespace engine {

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudio::Pull;
    // The callback's user data must exist before the device can start pulling.
    std::unique_ptr<SdlAudio> audio(new SdlAudio(0, want.freq));
    want.userdata = audio.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts from mono floats at 48 kHz to whatever the device takes.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        // The destructor skips shutdown while device_ is 0, so the subsystem is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    audio->device_ = device;
    // SDL opens devices paused, so Pull first runs after device_ is set.
    SDL_PauseAudioDevice(device, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    if (device_) {
        // Closing ends the callbacks, which must happen before mixer_ is destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::Pull(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // SDL counts bytes and the mixer counts samples: 4096 bytes are 1024 mono frames.
    audio->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void SdlAudio::Submit(const AudioEvent& event) {
    ClipMixer::Samples samples;
    bool starts = event.kind == AudioEventKind::Play || event.kind == AudioEventKind::OneShot;
    // Synthesis happens before the lock is taken, so a clip's first play does not hold up the
    // callback.
    if (starts && bank_) samples = bank_->Samples(event.clip, event.length, sampleRate_);
    SDL_LockAudioDevice(device_);
    mixer_.Submit(event, std::move(samples));
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::SetSwitches(bool musicOn, bool soundOn) {
    SDL_LockAudioDevice(device_);
    mixer_.SetSwitches(musicOn, soundOn);
    SDL_UnlockAudioDevice(device_);
}

}  // namespace engine
