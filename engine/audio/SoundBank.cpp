/*
 * Synthesizes clips from code and caches them. Samples finds a recipe, lets it write into a zeroed
 * buffer through a Synth, then scales the result to the entry's level and fades its ends. Tone,
 * Pluck and Noise add to what is there, so parts layer, while Tremolo and Repeat rework the buffer
 * as it stands and must follow the parts they should affect. One mutex guards recipes and cache
 * and stays held while a recipe runs, so a recipe must not call back into the bank.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

float Shape(Wave wave, float phase) {  // phase in turns, 0..1
    switch (wave) {
        case Wave::Sine: return std::sin(kTau * phase);
        case Wave::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw: return 2.0f * phase - 1.0f;
    }
    return 0;
}

uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h ? h : 1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

Synth::Synth(std::vector<float>& out, int sampleRate, uint32_t seed) : out_(out), rate_(sampleRate), state_(seed) {}

float Synth::Random() {
    // The unsigned state wraps modulo 2^32. Its top 24 bits fit a float exactly, so the result is
    // at least 0 and below 1.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

// The lower of the two ramps wins: with length 1, attack 0.1 and release 0.2, both t = 0.05 and t
// = 0.9 give 0.5. A zero attack or release skips its ramp.
float Synth::Envelope(float t, float length, float attack, float release) const {
    float rise = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    float fall = release > 0 ? std::min(1.0f, (length - t) / release) : 1.0f;
    return std::max(0.0f, std::min(rise, fall));
}

void Synth::Tone(const ToneSpec& tone) {
    // Bound by position, so the names must follow ToneSpec's field order.
    const auto [start, length, hz, hzEnd, level, wave, attack, release, vibrato] = tone;
    auto first = static_cast<int64_t>(start * static_cast<float>(rate_));
    auto count = static_cast<int64_t>(length * static_cast<float>(rate_));
    float phase = 0;
    for (int64_t i = 0; i < count; ++i) {
        int64_t at = first + i;
        if (at < 0) continue;
        if (at >= static_cast<int64_t>(out_.size())) break;
        float t = static_cast<float>(i) / static_cast<float>(rate_);
        float f = hz + (hzEnd - hz) * (t / length);
        if (vibrato != 0) f *= std::pow(2.0f, vibrato / 12.0f * std::sin(kTau * 6.0f * t));
        // Phase is accumulated rather than computed as f * t, so a gliding pitch bends without
        // jumps in the wave.
        phase += f / static_cast<float>(rate_);
        phase -= std::floor(phase);
        out_[static_cast<size_t>(at)] += level * Envelope(t, length, attack, release) * Shape(wave, phase);
    }
}

void Synth::Pluck(float start, float hz, float level, float decay, Wave wave) {
    auto first = static_cast<int64_t>(start * static_cast<float>(rate_));
    auto count = static_cast<int64_t>(decay * 4.5f * static_cast<float>(rate_));  // down to 1%
    for (int64_t i = 0; i < count; ++i) {
        int64_t at = first + i;
        if (at < 0) continue;
        if (at >= static_cast<int64_t>(out_.size())) break;
        float t = static_cast<float>(i) / static_cast<float>(rate_);
        float phase = hz * t;
        phase -= std::floor(phase);
        // A 2 ms ramp keeps the onset from clicking.
        float click = std::min(1.0f, t / 0.002f);
        out_[static_cast<size_t>(at)] += level * click * std::exp(-t / decay) * Shape(wave, phase);
    }
}

void Synth::Noise(const NoiseSpec& noise) {
    const auto [start, length, level, brightness, attack, release] = noise;
    auto first = static_cast<int64_t>(start * static_cast<float>(rate_));
    auto count = static_cast<int64_t>(length * static_cast<float>(rate_));
    // The lower bound keeps the division by sqrt(a) finite; at 1 the filter passes x unchanged.
    float a = std::clamp(brightness, 0.001f, 1.0f), y = 0;
    for (int64_t i = 0; i < count; ++i) {
        int64_t at = first + i;
        // Drawn and filtered before the bounds checks, so samples ahead of the clip's start still
        // advance the generator and the filter.
        float x = Random() * 2 - 1;
        y += a * (x - y);
        if (at < 0) continue;
        if (at >= static_cast<int64_t>(out_.size())) break;
        float t = static_cast<float>(i) / static_cast<float>(rate_);
        // The low-pass loses loudness as it darkens; give some back.
        out_[static_cast<size_t>(at)] += level * Envelope(t, length, attack, release) * y / std::sqrt(a);
    }
}

void Synth::Tremolo(float hz, float depth) {
    for (size_t i = 0; i < out_.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate_);
        out_[i] *= 1 - depth + depth * (0.5f + 0.5f * std::sin(kTau * hz * t));
    }
}

void Synth::Repeat(float period) {
    auto n = static_cast<size_t>(period * static_cast<float>(rate_));
    if (n == 0) return;
    // Going forward in place reuses samples already copied: with n = 3, sample 6 comes from 3,
    // which came from 0.
    for (size_t i = n; i < out_.size(); ++i) out_[i] = out_[i - n];
}

void SoundBank::Add(std::string clipName, Recipe recipe, float level) {
    std::lock_guard lock(mutex_);
    // Adding a name again replaces its recipe, but samples already made stay cached.
    exact_[std::move(clipName)] = {std::move(recipe), level};
}

void SoundBank::AddFamily(std::string word, Recipe recipe, float level) {
    std::lock_guard lock(mutex_);
    // Lowercased to match the lowered clip name in Find, where the family added earliest wins.
    families_.push_back({Lower(word), {std::move(recipe), level}});
}

// The caller must hold mutex_: it is not recursive, so Find cannot lock it again, and the returned
// pointer refers into the guarded containers.
const SoundBank::Entry* SoundBank::Find(std::string_view clipName) const {
    if (auto it = exact_.find(clipName); it != exact_.end()) return &it->second;
    std::string lower = Lower(clipName);
    for (const auto& [word, entry] : families_)
        if (lower.find(word) != std::string::npos) return &entry;
    return nullptr;
}

bool SoundBank::Knows(std::string_view clipName) const {
    std::lock_guard lock(mutex_);
    return Find(clipName) != nullptr;
}

std::shared_ptr<const std::vector<float>> SoundBank::Samples(const std::string& clipName, float seconds,
                                                             int sampleRate) {
    std::string key = clipName + "@" + std::to_string(seconds) + "@" + std::to_string(sampleRate);
    std::lock_guard lock(mutex_);
    if (auto it = made_.find(key); it != made_.end()) return it->second;
    auto samples = std::make_shared<std::vector<float>>(
        static_cast<size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate)), 0.0f);
    Synth synth(*samples, sampleRate, Hash(clipName));
    const Entry* entry = Find(clipName);
    float level = entry ? entry->level : 0.3f;
    if (entry) {
        entry->recipe(synth);
    } else {
        // Unknown: a soft note of the name's own pitch on whole semitones from A3.
        float hz = 220.0f * std::pow(2.0f, static_cast<float>(Hash(clipName) % 25) / 12.0f);
        // A 0.4-second clip gets a decay of 0.11 seconds; the added 0.01 keeps the decay above
        // zero for an empty clip.
        synth.Pluck(0, hz, 1, std::min(0.25f, synth.seconds() / 4 + 0.01f));
    }
    float peak = 0;
    for (float s : *samples) peak = std::max(peak, std::fabs(s));
    // A silent clip is skipped to avoid dividing by zero. With a peak of 2 and a level of 0.5,
    // each sample is multiplied by 0.25.
    if (peak > 0)
        for (float& s : *samples) s *= level / peak;
    // A clip that loops must not click where it meets itself: the ends fade over 5 ms.
    size_t fade = std::min(samples->size() / 2, static_cast<size_t>(sampleRate / 200));
    // At 48 kHz the fade is 240 samples, capped at half the clip so the two ramps do not overlap.
    // The first and last samples become 0.
    for (size_t i = 0; i < fade; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fade);
        (*samples)[i] *= g;
        (*samples)[samples->size() - 1 - i] *= g;
    }
    made_[key] = samples;
    return samples;
}

}  // namespace engine
