#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw };

// A few building blocks for making sounds in code, writing into one clip's samples (mono,
// -1..1 before the bank scales the clip to its level). Times and lengths in seconds; parts
// past the clip's end are cut off. Deterministic: `Noise` draws from a source seeded by the
// clip's name.
class Synth {
public:
    Synth(std::vector<float>& out, int sampleRate, uint32_t seed);

    float seconds() const { return static_cast<float>(out_.size()) / static_cast<float>(rate_); }
    int sampleRate() const { return rate_; }

    // A tone gliding from `hz` to `hzEnd`, rising over `attack` and fading out over `release`
    // (both within `length`); `vibrato` is a depth in semitones at 6 Hz.
    struct ToneSpec {
        float start = 0;
        float length = 0;
        float hz = 0;
        float hzEnd = 0;
        float level = 0;
        Wave wave = Wave::Sine;
        float attack = 0.005f;
        float release = 0.05f;
        float vibrato = 0;
    };
    void Tone(const ToneSpec& tone);
    // A struck note: instant attack, exponential decay by `decay` seconds per e-fold.
    void Pluck(float start, float hz, float level, float decay, Wave wave = Wave::Triangle);
    // Noise through a one-pole low-pass (`brightness` 0..1: 1 is white), with the same envelope.
    struct NoiseSpec {
        float start = 0;
        float length = 0;
        float level = 0;
        float brightness = 1;
        float attack = 0.005f;
        float release = 0.05f;
    };
    void Noise(const NoiseSpec& noise);
    // Multiplies the samples by 1 - depth + depth * (0.5 + 0.5 sin) at `hz` (purrs, swells).
    void Tremolo(float hz, float depth);
    // Copies the first `period` seconds over the rest of the clip (a tune that repeats).
    void Repeat(float period);
    float Random();  // 0..1, from the clip's own source

private:
    float Envelope(float t, float length, float attack, float release) const;
    std::vector<float>& out_;
    int rate_;
    uint32_t state_;
};

// Sample data for clips by name, made on first use by the recipes the game adds and kept.
// A recipe for an exact name wins; else the first family whose word the name contains
// (ignoring case); else a soft note pitched by the name. Every clip lasts exactly its
// length and peaks at its recipe's level. Safe to read from the audio thread once made.
class SoundBank {
public:
    using Recipe = std::function<void(Synth&)>;
    struct Entry {
        Recipe recipe;
        float level = 0.5f;  // the finished clip's peak
    };

    void Add(std::string clipName, Recipe recipe, float level = 0.5f);
    void AddFamily(std::string word, Recipe recipe, float level = 0.5f);
    bool Knows(std::string_view clipName) const;  // an exact recipe or a family matches

    // The samples of `clipName` lasting `seconds` at `sampleRate`; empty for a zero length.
    std::shared_ptr<const std::vector<float>> Samples(const std::string& clipName, float seconds, int sampleRate);

private:
    const Entry* Find(std::string_view clipName) const;

    std::map<std::string, Entry, std::less<>> exact_;
    std::vector<std::pair<std::string, Entry>> families_;
    std::map<std::string, std::shared_ptr<const std::vector<float>>, std::less<>> made_;
    mutable std::mutex mutex_;
};

}  // namespace engine
