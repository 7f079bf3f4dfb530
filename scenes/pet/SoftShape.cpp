/*
 * Builds smooth closed shapes, patches of them and tapered tubes as meshes. Ellipsoid and Capsule
 * measure a point against a simple solid, negative inside, and Blend joins two such values, so a
 * caller can compose them into one field. Surface turns a field into a mesh by shooting rays from
 * a centre and taking normals from the field's slope. Patch copies part of a finished mesh, and
 * Tube sweeps circles along a curve through given points. Surface and Tube pass their triangles
 * through Facing, so neither has to work out the winding itself. Nothing is kept between calls:
 * each builder returns a new mesh.
 */
#include "scenes/pet/SoftShape.h"

#include <algorithm>
#include <cmath>

namespace pet::soft {

namespace {

constexpr float kPi = 3.14159265358979f;

// Central differences along each axis point towards growing values, which is outward because the
// field is negative inside. The division by 2h is left out since normalising cancels it.
Vector3 Gradient(const Field& field, Vector3 p) {
    constexpr float h = 0.002f;
    return Vector3{field(p + Vector3{h, 0, 0}) - field(p - Vector3{h, 0, 0}),
                   field(p + Vector3{0, h, 0}) - field(p - Vector3{0, h, 0}),
                   field(p + Vector3{0, 0, h}) - field(p - Vector3{0, 0, h})}
        .normalized();
}

// The outermost crossing of the surface along a ray from `centre`: walked in from `reach`
// to the first point inside, then halved down to a fine step.
Vector3 Reach(const Field& field, Vector3 centre, Vector3 direction, float reach) {
    // The walk tests the field every 1/64 of `reach`, so a part thinner than that along the ray
    // can be stepped over.
    constexpr int kSteps = 64;
    const float step = reach / kSteps;
    float outside = reach;
    float inside = -1;
    for (int i = kSteps - 1; i >= 0; --i) {
        const float t = step * static_cast<float>(i);
        if (field(centre + direction * t) < 0) {
            inside = t;
            break;
        }
        outside = t;
    }
    // Not even the centre was inside, so there is no crossing to halve towards and the ray's far
    // end stands in for it.
    if (inside < 0) return centre + direction * reach;
    for (int i = 0; i < 20; ++i) {
        const float mid = 0.5f * (inside + outside);
        (field(centre + direction * mid) < 0 ? inside : outside) = mid;
    }
    return centre + direction * (0.5f * (inside + outside));
}

// Adds the triangle so that it faces away from `inner` (a point on its inside).
void Facing(Mesh& m, int a, int b, int c, Vector3 inner) {
    const Vector3 pa = m.vertices[a], pb = m.vertices[b], pc = m.vertices[c];
    const Vector3 n = Vector3::Cross(pb - pa, pc - pa);
    const Vector3 out = (pa + pb + pc) / 3.0f - inner;
    // Swapping two corners reverses the winding, so the cross product of the stored triangle's
    // edges points outward.
    if (Vector3::Dot(n, out) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// Needs at least two points; Tube checks this before calling. The curve passes through every
// point, with u spread evenly over the segments: with 4 points, u = 0.5 gives s = 1.5, halfway
// between p[1] and p[2].
Vector3 CatmullRom(const std::vector<Vector3>& p, float u) {
    const int n = static_cast<int>(p.size());
    const float s = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(n - 1);
    // At u = 1, s is n - 1, which would start a segment past the last one; the cap keeps the last
    // segment and lets t reach 1.
    const int i = std::min(static_cast<int>(s), n - 2);
    const float t = s - static_cast<float>(i);
    // The end points stand in for their missing neighbours.
    const Vector3 p0 = p[std::max(i - 1, 0)], p1 = p[i], p2 = p[i + 1], p3 = p[std::min(i + 2, n - 1)];
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2 * p1) + (p2 - p0) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (3 * p1 - p0 - 3 * p2 + p3) * t3);
}

}  // namespace

// An approximate distance, exact when the radii are equal: radius 2 at distance 3 gives k0 = 1.5,
// k1 = 0.75 and 1.5 * 0.5 / 0.75 = 1. The radii must not be zero.
float Ellipsoid(Vector3 p, Vector3 centre, Vector3 radii) {
    const Vector3 q = p - centre;
    const Vector3 a{q.x / radii.x, q.y / radii.y, q.z / radii.z};
    const Vector3 b{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y), q.z / (radii.z * radii.z)};
    const float k0 = a.magnitude(), k1 = b.magnitude();
    // At the centre k1 falls to zero and the division would fail; the depth there is the smallest
    // radius.
    if (k1 < 1e-6f) return -std::min({radii.x, radii.y, radii.z});
    return k0 * (k0 - 1) / k1;
}

float Capsule(Vector3 p, Vector3 a, Vector3 b, float radius) {
    const Vector3 ab = b - a;
    const float len2 = Vector3::Dot(ab, ab);
    // Clamping t to the segment rounds the ends, and a segment of no length becomes a sphere round
    // `a`.
    const float t = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).magnitude() - radius;
}

// A smooth minimum: where the values differ by k or more it returns the smaller, and between them
// it dips lower, filling the crease. With a = b = 0 and k = 0.2, h is 0.5 and the result -0.05. k
// must not be zero.
float Blend(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1 - h);
}

// Each ray yields one point, so the field should be negative at `centre`, and hollows hidden
// behind an outer part are not followed.
std::shared_ptr<Mesh> Surface(const Field& field, Vector3 centre, float reach, int rings, int segments,
                              std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    for (int i = 0; i <= rings; ++i) {
        const float theta = kPi * static_cast<float>(i) / static_cast<float>(rings);
        // The last column repeats the first one's place, so the quads below need no wrap-around.
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
            const Vector3 d{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
            const Vector3 p = Reach(field, centre, d, reach);
            m->vertices.push_back(p);
            m->normals.push_back(Gradient(field, p));
        }
    }
    const int row = segments + 1;
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const int a = i * row + j, b = a + 1, c = a + row, d = c + 1;
            // A pole's row is a single place, so one triangle of each quad touching it would have
            // no area and is skipped. With 2 rings and 4 segments, 8 triangles remain.
            if (i > 0) Facing(*m, a, b, c, centre);
            if (i < rings - 1) Facing(*m, b, d, c, centre);
        }
    return m;
}

// `keep` is asked about the unlifted positions, and a triangle stays only if all three corners
// pass. Corner order is copied, so the winding stays that of the source.
std::shared_ptr<Mesh> Patch(const Mesh& mesh, const std::function<bool(Vector3)>& keep, float lift, std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    // Maps old vertex numbers to new ones, -1 meaning not copied yet, so triangles that shared a
    // vertex still share it.
    std::vector<int> index(mesh.vertices.size(), -1);
    auto take = [&](int v) {
        if (index[v] < 0) {
            index[v] = m->vertexCount();
            const Vector3 n = v < static_cast<int>(mesh.normals.size()) ? mesh.normals[v] : Vector3{};
            m->vertices.push_back(mesh.vertices[v] + n * lift);
            m->normals.push_back(n);
        }
        return index[v];
    };
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        if (!keep(mesh.vertices[a]) || !keep(mesh.vertices[b]) || !keep(mesh.vertices[c])) continue;
        const int ia = take(a), ib = take(b), ic = take(c);
        m->triangles.insert(m->triangles.end(), {ia, ib, ic});
    }
    return m;
}

std::shared_ptr<Mesh> Tube(const std::vector<Vector3>& points, float r0, float r1, float from, float to, int sides,
                           std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    if (points.size() < 2 || to <= from) return m;
    constexpr int kAlong = 28;
    const int samples = std::max(2, static_cast<int>(std::ceil(kAlong * (to - from))) + 1);
    // A frame carried along the curve without twisting.
    Vector3 tangent = (CatmullRom(points, from + 0.01f) - CatmullRom(points, from)).normalized();
    // Crossing with an axis nearly parallel to the tangent would give almost no length to
    // normalise, so y replaces x when the curve starts along x.
    Vector3 side = std::fabs(tangent.x) < 0.9f ? Vector3::Cross(tangent, {1, 0, 0}).normalized()
                                              : Vector3::Cross(tangent, {0, 1, 0}).normalized();
    std::vector<Vector3> axis;
    for (int i = 0; i < samples; ++i) {
        const float u = from + (to - from) * static_cast<float>(i) / static_cast<float>(samples - 1);
        const Vector3 c = CatmullRom(points, u);
        const Vector3 next = CatmullRom(points, std::min(u + 0.01f, 1.0f)) - CatmullRom(points, std::max(u - 0.01f, 0.0f));
        tangent = next.normalized();
        // Carries the previous ring's side over, less its part along the new tangent; picking it
        // afresh at each ring could make the tube twist.
        side = (side - tangent * Vector3::Dot(side, tangent)).normalized();
        const Vector3 up = Vector3::Cross(tangent, side);
        // The radius follows u over the whole curve, not over from..to, so a tube starting at 0.5
        // with radii 0.1 and 0.06 begins at 0.08 and fits over a full one.
        const float r = r0 + (r1 - r0) * u;
        for (int j = 0; j <= sides; ++j) {
            const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
            const Vector3 n = side * std::cos(phi) + up * std::sin(phi);
            m->vertices.push_back(c + n * r);
            m->normals.push_back(n);
        }
        axis.push_back(c);
    }
    const int row = sides + 1;
    for (int i = 0; i + 1 < samples; ++i)
        for (int j = 0; j < sides; ++j) {
            const int a = i * row + j, b = a + 1, c = a + row, d = c + 1;
            const Vector3 inner = 0.5f * (axis[i] + axis[i + 1]);
            Facing(*m, a, b, c, inner);
            Facing(*m, b, d, c, inner);
        }
    // Only a tube that reaches the curve's end is capped; other ends stay open. The cap relies on
    // `tangent` and `side` still holding the last ring's frame.
    if (to >= 1) {
        // A rounded tip: a cap of rings closing onto the end of the axis.
        const Vector3 end = axis.back();
        const Vector3 up = Vector3::Cross(tangent, side);
        constexpr int kCap = 4;
        // The tube's last ring serves as the cap's first, and each new ring then becomes the one
        // to join to.
        int prev = (samples - 1) * row;
        for (int k = 1; k <= kCap; ++k) {
            const float a = 0.5f * kPi * static_cast<float>(k) / kCap;
            const int start = m->vertexCount();
            for (int j = 0; j <= sides; ++j) {
                const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
                const Vector3 n = (side * std::cos(phi) + up * std::sin(phi)) * std::cos(a) + tangent * std::sin(a);
                m->vertices.push_back(end + n * r1);
                m->normals.push_back(n);
            }
            for (int j = 0; j < sides; ++j) {
                const int a0 = prev + j, b0 = a0 + 1, c0 = start + j, d0 = c0 + 1;
                Facing(*m, a0, b0, c0, end);
                // At k = kCap the ring has shrunk to the tip, r1 beyond the axis's end, so this
                // triangle would have no area.
                if (k < kCap) Facing(*m, b0, d0, c0, end);
            }
            prev = start;
        }
    }
    return m;
}

}  // namespace pet::soft
