/*
 * Keeps a list of voices that Submit edits from source events and Mix sums into the output buffer.
 * Submit admits no voice with null or empty samples, and Mix relies on that when it reads and
 * rewinds them.
 */
#include "engine/audio/ClipMixer.h"

#include <algorithm>

namespace engine {

void ClipMixer::Submit(const AudioEvent& e, Samples samples) {
    auto ofSource = [&](bool mainOnly) {
        // mainOnly is captured by value because the returned predicate outlives the parameter.
        return [&, mainOnly](const Voice& v) { return v.source == e.sourceId && (!mainOnly || v.main); };
    };
    switch (e.kind) {
        case AudioEventKind::Play:
        case AudioEventKind::OneShot: {
            bool main = e.kind == AudioEventKind::Play;
            // Runs before the empty check, so a Play without samples still ends the source's
            // previous clip.
            if (main) std::erase_if(voices_, ofSource(true));
            if (!samples || samples->empty()) return;  // nothing to hear, and an empty loop never ends
            voices_.push_back({e.sourceId, main, std::move(samples), std::clamp(e.volume, 0.0f, 1.0f), e.mute, e.music,
                               main && e.loop, false, 0});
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

void ClipMixer::Mix(float* out, int frames) {
    std::fill(out, out + std::max(frames, 0), 0.0f);
    for (auto& v : voices_) {
        if (v.paused) continue;
        const std::vector<float>& s = *v.samples;
        bool heard = !v.mute && v.volume > 0 && (v.music ? musicOn_ : soundOn_);
        for (int i = 0; i < frames; ++i) {
            // Testing before the read makes a three-sample loop run 0, 1, 2, 0, even across
            // buffers.
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            if (heard) out[i] += v.volume * s[v.position];
            ++v.position;
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    // Clamped after summing, so voices of 0.8 and 0.7 give 1.5, cut to 1.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
