#include "scenes/pet/Props.h"

#include <algorithm>
#include <cmath>

#include "scenes/pet/SoftShape.h"

namespace pet::props {

using engine::Mesh;
using engine::Vector3;
using soft::Blend;
using soft::Capsule;
using soft::Ellipsoid;

std::shared_ptr<Mesh> Fish() {
    static const auto mesh = soft::Surface(
        [](Vector3 p) {
            float d = Ellipsoid(p, {0, 0, 0.1f}, {0.16f, 0.22f, 0.38f});
            // The tail fin: two lobes spreading up and down behind the body.
            const float fin = std::max(Ellipsoid(p, {0, 0, -0.4f}, {0.04f, 0.24f, 0.14f}), -(p.z + 0.28f));
            return Blend(d, fin, 0.06f);
        },
        {0, 0, 0}, 0.8f, 24, 36, "Fish");
    return mesh;
}

std::shared_ptr<Mesh> Sausage() {
    static const auto mesh = soft::Surface(
        [](Vector3 p) {
            return Blend(Capsule(p, {0, -0.03f, -0.36f}, {0, 0.04f, 0}, 0.13f),
                         Capsule(p, {0, 0.04f, 0}, {0, -0.03f, 0.36f}, 0.13f), 0.05f);
        },
        {0, 0.02f, 0}, 0.8f, 20, 28, "Sausage");
    return mesh;
}

std::shared_ptr<Mesh> Loaf() {
    static const auto mesh = soft::Surface(
        [](Vector3 p) {
            const float dome = Ellipsoid(p, {0, 0.1f, 0}, {0.5f, 0.5f, 0.7f});
            return std::max(dome, -(p.y + 0.2f) * 2);  // cut flat at the bottom
        },
        {0, 0.1f, 0}, 1, 24, 32, "Loaf");
    return mesh;
}

std::shared_ptr<Mesh> Wedge() {
    // A slice of a round cheese: inside a cylinder of radius 0.5, between two planes through
    // its axis 120 degrees apart, and 0.5 tall.
    static const auto mesh = soft::Surface(
        [](Vector3 p) {
            const float round = std::sqrt(p.x * p.x + p.z * p.z) - 0.5f;
            const float height = std::fabs(p.y) - 0.25f;
            const float a = 0.866f, b = 0.5f;  // the planes' normals at +-60 degrees from -z
            const float side1 = p.x * a + p.z * b, side2 = -p.x * a + p.z * b;
            return std::max({round, height, side1, side2});
        },
        {0, 0, -0.2f}, 1, 24, 40, "Wedge");
    return mesh;
}

std::shared_ptr<Mesh> Carrot() {
    // A round root narrowing from 0.2 across the top to a blunt tip.
    static const auto mesh = soft::Surface(
        [](Vector3 p) {
            const float t = std::clamp((0.45f - p.y) / 0.9f, 0.0f, 1.0f);
            const Vector3 axis{0, 0.45f - 0.9f * t, 0};
            return (p - axis).magnitude() - (0.2f + (0.035f - 0.2f) * t);
        },
        {0, 0.1f, 0}, 0.7f, 24, 20, "Carrot");
    return mesh;
}

std::shared_ptr<Mesh> Leaf() {
    static const auto mesh = soft::Surface([](Vector3 p) { return Ellipsoid(p, {0, 0, 0}, {0.22f, 0.5f, 0.04f}); },
                                           {0, 0, 0}, 0.6f, 12, 16, "Leaf");
    return mesh;
}

}  // namespace pet::props
