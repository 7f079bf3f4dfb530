#pragma once
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

// Seedable random source (xoshiro128**): the same seed gives the same numbers on every machine.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    float Value();                          // [0, 1]
    int Range(int min, int maxExclusive);   // min when the range is empty
    float Range(float min, float maxInclusive);
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle();

private:
    uint32_t s_[4];
};

// The launch's shared random source, reseeded by the runtime at each launch.
namespace Random {
RandomSource& Source();
void InitState(uint64_t seed);
inline float value() { return Source().Value(); }
inline int Range(int min, int maxExclusive) { return Source().Range(min, maxExclusive); }
inline float Range(float min, float max) { return Source().Range(min, max); }
inline Vector3 insideUnitSphere() { return Source().InsideUnitSphere(); }
inline Vector2 insideUnitCircle() { return Source().InsideUnitCircle(); }
}  // namespace Random

}  // namespace engine
