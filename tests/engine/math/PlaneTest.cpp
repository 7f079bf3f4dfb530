/*
 * Checks where rays meet planes and how close two vectors must be to count as equal. The ray cases
 * run against one plane from several sides, with both the yes or no answer and the reported
 * distance compared, because the distance is also set when the answer is no. The vector cases lie
 * just inside and just outside the tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Plane.h"

using namespace engine;

namespace {

TEST(Planes, ARayMeetsAPlaneOnlyInFrontOfItsOrigin) {
    // Distance is signed and positive on the side the normal points to: for z = 2 it is -(2 - 5) =
    // 3.
    const Plane facing({0, 0, -2}, {0, 0, 5});  // z = 5, the normal scaled to unit length
    EXPECT_FLOAT_EQ(facing.normal.z, -1);
    EXPECT_FLOAT_EQ(facing.GetDistanceToPoint({3, 1, 2}), 3);
    struct Case {
        const char* what;
        Plane plane;
        Ray ray;
        bool meets;
        float enter;
    };
    const float h = 0.70710678f;
    // A hit needs a distance above zero, so a ray starting on the plane does not count. Behind the
    // origin the answer is no but the distance is still reported, as -5. At 45 degrees the ray
    // needs 5 / 0.7071, about 7.07, to gain 5 in z.
    const Case cases[] = {
        {"straight ahead", facing, {{0, 0, 0}, {0, 0, 1}}, true, 5},
        {"ahead at 45 degrees", facing, {{0, 0, 0}, {h, 0, h}}, true, 5 / h},
        {"from the far side", facing, {{0, 0, 9}, {0, 0, -1}}, true, 4},
        {"behind the origin", facing, {{0, 0, 0}, {0, 0, -1}}, false, -5},
        {"parallel", facing, {{0, 0, 0}, {1, 0, 0}}, false, 0},
        {"starting on the plane", facing, {{1, 1, 5}, {0, 0, 1}}, false, 0},
        {"a degenerate plane", Plane(Vector3::zero(), {0, 0, 5}), {{0, 0, 0}, {0, 0, 1}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A value that no case expects, so a Raycast that left it unwritten would show up.
        float enter = 123;
        EXPECT_EQ(c.plane.Raycast(c.ray, enter), c.meets);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
        if (c.meets) {
            EXPECT_NEAR(c.plane.GetDistanceToPoint(c.ray.GetPoint(enter)), 0, 1e-5f);
        }
    }
}

TEST(Vectors, ApproximatelyEqualWithinASquaredLengthOfOneTenBillionth) {
    EXPECT_TRUE(Vector3::Approximately({1, 2, 3}, {1, 2, 3}));
    // The squares are compared with 1e-10: 9e-6 gives 8.1e-11 and passes, 1.1e-5 gives 1.21e-10
    // and fails. Squaring also makes the sign irrelevant.
    EXPECT_TRUE(Vector3::Approximately({0, 0, 0}, {9e-6f, 0, 0}));
    EXPECT_FALSE(Vector3::Approximately({0, 0, 0}, {1.1e-5f, 0, 0}));
    EXPECT_FALSE(Vector3::Approximately({0, 0, 0}, {0, 0, -1e-3f}));
    // Rounding that == tells apart.
    const Vector3 a{1, 2, 3}, b{std::nextafter(1.0f, 2.0f), 2, 3};
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(Vector3::Approximately(a, b));
}

}  // namespace
