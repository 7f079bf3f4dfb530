#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mesh.h"
#include "engine/math/Vector.h"

// Round, smooth meshes for the creatures: shapes given as a distance to their surface
// (negative inside), blended softly and made into triangles once, when a scene is built.
namespace pet::soft {

using engine::Mesh;
using engine::Vector3;

// Distance from p to the surface; below 0 inside.
using Field = std::function<float(Vector3)>;

float Ellipsoid(Vector3 p, Vector3 centre, Vector3 radii);
float Capsule(Vector3 p, Vector3 a, Vector3 b, float radius);
// The union of two shapes with the seam rounded over about `k`.
float Blend(float a, float b, float k);

// The surface of `field` as a closed mesh: a sphere of `rings` x `segments` around `centre`
// whose every vertex is moved along its direction to the outermost point where the field
// crosses 0 within `reach`. The shape must be seen whole from `centre` (every ray from it
// leaves the shape once); normals follow the field's slope, so the shading is smooth.
// A direction that never meets the surface within `reach` keeps the vertex at `reach`.
std::shared_ptr<Mesh> Surface(const Field& field, Vector3 centre, float reach, int rings, int segments,
                              std::string name);

// The triangles of `mesh` whose three corners `keep` accepts, lifted by `lift` along the
// vertex normals: a patch of another colour (stripes, a cream belly) that sits on the surface.
std::shared_ptr<Mesh> Patch(const Mesh& mesh, const std::function<bool(Vector3)>& keep, float lift, std::string name);

// A tube through `points` (smoothed through them), its radius going from `r0` at the start to
// `r1` at the end, rounded at the end and open at the start (which lies inside the body),
// over the part of its length from `from` to `to` (0..1).
std::shared_ptr<Mesh> Tube(const std::vector<Vector3>& points, float r0, float r1, float from, float to, int sides,
                           std::string name);

}  // namespace pet::soft
