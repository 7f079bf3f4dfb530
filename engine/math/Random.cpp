/*
 * Generates repeatable random numbers and maps them to floats, integer ranges and points in a ball
 * or disc. Everything draws from NextU32, so each draw shifts all later results from the same
 * source.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomSource::Seed(uint64_t seed) {
    uint64_t s = seed;
    // The two outputs come from different states through a one-to-one mix, so they can't both be
    // zero, a state the generator would never leave.
    uint64_t a = SplitMix(s), b = SplitMix(s);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t RandomSource::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

// The top 24 bits fit a float exactly; dividing by the largest such value makes 1 reachable.
float RandomSource::Value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>(0xFFFFFF); }

int RandomSource::Range(int min, int maxExclusive) {
    // An empty range consumes no draw.
    if (maxExclusive <= min) return min;
    // Widened first, since the span of two ints can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Multiply-shift keeps the mapping free of modulo bias for small spans.
    uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(r));
}

float RandomSource::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * Value(); }

Vector3 RandomSource::InsideUnitSphere() {
    for (;;) {
        // Points outside the ball are redrawn to stay uniform, so the number of draws varies.
        Vector3 p{Value() * 2 - 1, Value() * 2 - 1, Value() * 2 - 1};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 RandomSource::InsideUnitCircle() {
    for (;;) {
        Vector2 p{Value() * 2 - 1, Value() * 2 - 1};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

namespace Random {
RandomSource& Source() {
    static RandomSource source(1);
    return source;
}
void InitState(uint64_t seed) { Source().Seed(seed); }
}  // namespace Random

}  // namespace engine
