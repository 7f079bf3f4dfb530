/*
 * Pins down the conventions of the maths code: rotation order, interpolation, clamping, seeded
 * random numbers and noise. Much of it is table driven, with each row giving inputs and a result
 * worked out by hand. Rotations are compared by what they do to a vector or by the angle between
 * them, since different numbers can describe the same turn. The random and noise tests sample many
 * values and check bounds and repeatability.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "tests/support/ExpectNear.h"

using namespace engine;

namespace {

using testsupport::ExpectNear;

TEST(Quaternions, EulerTurnsAboutWorldAxesZThenXThenY) {
    struct Case {
        Vector3 euler, in, out;
    };
    const float h = 0.70710678f;
    std::vector<Case> cases = {
        {{0, 45, 0}, {1, 0, 0}, {h, 0, -h}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        // z first: x -> y; then x by 90: y -> z; then y by 90: z -> x.
        {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
    };
    // The order matters: for (90, 90, 0) x first takes +y to +z and y then takes that to +x. The
    // other way round, +y would be left alone by the y turn and end at +z.
    for (auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
}

TEST(Quaternions, EulerAnglesRoundTripAndInverseUndoes) {
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{350, 45, 0}, Vector3{0, 270, 80}}) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.eulerAngles();
        // The angles read back may differ from e and still mean the same rotation, so the two
        // rotations are compared, not the numbers.
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(back)), 0.01f);
        ExpectNear(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3});
    }
}

TEST(Quaternions, LookRotationAndInterpolation) {
    ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
    ExpectNear(Quaternion::LookRotation({0, 0, 1}) * Vector3::up(), {0, 1, 0});
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::forward(), {0, 1, 0});  // parallel to up
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    // Half of a 90 degree turn is 45. Lerp gives the same at 0.5, because the halfway blend lies
    // evenly between both ends.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(b, Quaternion::Slerp(a, b, 2.0f)), 0.0f, 0.01f);  // clamped
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.5f)), 45.0f, 0.01f);
}

TEST(Quaternions, FromToRotationTurnsOneDirectionOntoTheOther) {
    const Vector3 pairs[][2] = {
        {{1, 0, 0}, {0, 1, 0}},
        {{0, 0, 2}, {3, 0, 3}},   // lengths do not matter
        {{1, 2, 3}, {1, 2, 3}},   // the same: no turn
        {{1, 0, 0}, {-1, 0, 0}},  // opposite, about some axis at right angles
        {{0, 1, 0}, {0, -1, 0}},  // opposite along the first fallback axis
    };
    for (const auto& p : pairs) {
        Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
        // A rotation keeps length, so both sides are brought to unit length first: (0, 0, 2) has
        // to land on the direction of (3, 0, 3), about (0.707, 0, 0.707).
        ExpectNear(q * p[0].normalized(), p[1].normalized());
    }
    // Any spin about (1, 2, 3) would also map that vector onto itself and pass the loop above, so
    // the turn itself is checked to be none.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::FromToRotation({1, 2, 3}, {1, 2, 3}), Quaternion::identity()), 0.0f, 0.01f);
}

TEST(Mathf, ScalarHelpers) {
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(2.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 2.5f), 0.25f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    // A step of 3 from 9 would reach 12; it stops at the target.
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    // The shorter way round is taken across the 360 wrap: from 350 to 10 is +20, and back is -20.
    EXPECT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    // The distance is 5, so a step of 2 covers two fifths of (3, 4, 0). A step longer than the
    // distance lands on the target.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 2), {1.2f, 1.6f, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 9), {3, 4, 0});

    // Critically damped: approaches without overshooting.
    float v = 0, x = 0;
    // Runs for 4 s against a smoothing time of 0.3 s. The velocity v is updated by each call and
    // has to be handed to the next one unchanged.
    for (int i = 0; i < 200; ++i) {
        x = Mathf::SmoothDamp(x, 10, v, 0.3f, 0.02f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 0.01f);
}

TEST(Random, SeededRangesAndSpheres) {
    RandomSource a(42), b(42), c(7);
    std::set<int> seen;
    bool differs = false;
    for (int i = 0; i < 2000; ++i) {
        int x = a.Range(3, 8);
        EXPECT_EQ(x, b.Range(3, 8));
        differs |= x != c.Range(3, 8);
        ASSERT_GE(x, 3);
        ASSERT_LT(x, 8);  // exclusive upper bound
        seen.insert(x);
        ASSERT_LE(a.InsideUnitSphere().sqrMagnitude(), 1.0f);
        // The result is dropped on purpose: a and b share a seed and stay equal just as long as
        // both make the same calls in the same order. The float draw from b below serves the same
        // end.
        b.InsideUnitSphere();
        float f = a.Range(0.5f, 1.5f);
        b.Range(0.5f, 1.5f);
        ASSERT_TRUE(f >= 0.5f && f <= 1.5f);
    }
    // The values 3 to 7 must all turn up, which rules out a range that misses an end.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_TRUE(differs);
    // An empty range gives its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Perlin, StaysInUnitRangeAndIsSmooth) {
    // Starting at the opposite ends lets the first sample set both values.
    float lo = 1, hi = 0;
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j) {
            float n = Mathf::PerlinNoise(i * 0.137f, j * 0.291f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            ASSERT_LT(std::fabs(n - Mathf::PerlinNoise(i * 0.137f + 0.001f, j * 0.291f)), 0.01f);
        }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
    EXPECT_EQ(Mathf::PerlinNoise(2, 3), 0.5f);  // zero on the integer lattice
}

}  // namespace

TEST(Vectors, SlerpTurnsThroughTheAngleAndBlendsTheLength) {
    struct Case {
        Vector3 a, b;
        float t;
        Vector3 expected;
    };
    const float h = std::sqrt(0.5f);
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 0.5f, {h, 0, h}},       // a quarter turn, half way
        {{2, 0, 0}, {0, 0, 4}, 0.5f, {3 * h, 0, 3 * h}},  // the length goes 2 -> 4 linearly
        {{0, 1, 0}, {1, 0, 0}, 2.0f, {1, 0, 0}},       // t clamped
        {{0, 1, 0}, {1, 0, 0}, -1.0f, {0, 1, 0}},
        {{1, 0, 0}, {-1, 0, 0}, 0.5f, {0, 0, -1}},     // opposite: turns about world up
        {{0, 0, 0}, {0, 2, 0}, 0.5f, {0, 1, 0}},       // a zero vector falls back to a straight blend
    };
    // The angle and the length are blended separately. From (2, 0, 0) to (0, 0, 4) at 0.5 the
    // direction is 45 degrees along and the length is 3, giving about (2.12, 0, 2.12).
    for (const Case& c : cases) {
        ExpectNear(Vector3::Slerp(c.a, c.b, c.t), c.expected);
    }
}
