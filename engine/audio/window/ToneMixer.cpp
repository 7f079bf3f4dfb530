/*
 * Turns source events into short beeps. Submit keeps a list of voices whose pitch is hashed from
 * the clip name, and Mix advances each unpaused voice while SampleAt computes its sample from the
 * position alone. No sample data is stored, so a voice's place in its clip is just a counter.
 */
#include "engine/audio/window/ToneMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// A rate of zero or below falls back to 48000, since SampleAt divides by it.
ToneMixer::ToneMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {}

float ToneMixer::PitchFor(std::string_view clipName) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : clipName) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // Two octaves up from A3, on whole semitones so that beeps sound like notes.
    int semitone = static_cast<int>(h % 25);
    // Semitone 12 gives 440 Hz and the highest, 24, gives 880.
    return 220.0f * std::pow(2.0f, static_cast<float>(semitone) / 12.0f);
}

void ToneMixer::Submit(const AudioEvent& e) {
    auto ofSource = [&](bool mainOnly) {
        return [&, mainOnly](const Voice& v) { return v.source == e.sourceId && (!mainOnly || v.main); };
    };
    switch (e.kind) {
        case AudioEventKind::Play:
        case AudioEventKind::OneShot: {
            bool main = e.kind == AudioEventKind::Play;
            // The old clip goes before the length test, so a zero-length Play still ends it.
            if (main) std::erase_if(voices_, ofSource(true));
            auto length = static_cast<int64_t>(std::llround(static_cast<double>(e.length) * sampleRate_));
            if (length <= 0) return;  // nothing to hear, and a zero-length loop never ends
            voices_.push_back({e.sourceId, main, PitchFor(e.clip), std::clamp(e.volume, 0.0f, 1.0f), e.mute,
                               main && e.loop, false, length, 0});
            return;
        }
        case AudioEventKind::Stop: std::erase_if(voices_, ofSource(false)); return;
        case AudioEventKind::Pause:
        case AudioEventKind::UnPause:
            for (auto& v : voices_)
                if (v.source == e.sourceId && v.main) v.paused = e.kind == AudioEventKind::Pause;
            return;
    }
}

float ToneMixer::SampleAt(const Voice& v) const {
    if (v.mute || v.volume <= 0) return 0;
    // Submit stores only voices with a length above zero, so the remainder is defined.
    int64_t inRepeat = v.position % v.length;
    auto beep = std::min<int64_t>(static_cast<int64_t>(kBeepSeconds * static_cast<float>(sampleRate_)), v.length);
    if (inRepeat >= beep) return 0;
    // A quick rise and a fall over the whole beep, so it does not click.
    float t = static_cast<float>(inRepeat) / static_cast<float>(sampleRate_);
    // At 48 kHz the rise takes 240 samples of a beep of about 5760, so at sample 120 rise is 0.5
    // while fall is still about 0.98.
    float rise = std::min(1.0f, static_cast<float>(inRepeat) / (0.005f * static_cast<float>(sampleRate_)));
    float fall = 1.0f - static_cast<float>(inRepeat) / static_cast<float>(beep);
    return kLevel * v.volume * rise * fall * std::sin(2.0f * std::numbers::pi_v<float> * v.pitch * t);
}

void ToneMixer::Mix(float* out, int frames) {
    std::fill(out, out + std::max(frames, 0), 0.0f);
    for (auto& v : voices_) {
        if (v.paused) continue;
        for (int i = 0; i < frames; ++i) {
            if (!v.loop && v.position >= v.length) break;
            out[i] += SampleAt(v);
            ++v.position;
        }
        // Wrapping once per buffer is enough because SampleAt takes the remainder itself; it keeps
        // a long-running loop's counter small.
        if (v.loop) v.position %= v.length;
    }
    // Finished voices are removed only here, since erasing inside the loop above would invalidate
    // its iteration.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.length; });
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
