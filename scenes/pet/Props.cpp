#include "scenes/pet/Props.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "scenes/Builder.h"
#include "scenes/pet/Palette.h"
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


namespace pet::props {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;

namespace {

float Fraction(float v) { return v - std::floor(v); }

// World-size shapes of the foods, centred on the food's middle.
std::shared_ptr<Mesh> AppleMesh() {
    static const auto mesh = soft::Surface(
        [](Vector3 p) {
            const float d = Ellipsoid(p, {0, 0, 0}, {0.113f, 0.1f, 0.113f});
            const float r2 = p.x * p.x + p.z * p.z;
            const float dimple = 0.03f * std::exp(-r2 / 0.0012f) * (p.y > 0 ? 1.0f : 0.5f);
            return d + dimple;
        },
        {0, 0, 0}, 0.2f, 24, 32, "AppleShape");
    return mesh;
}

std::shared_ptr<Mesh> CheeseMesh() {
    // A wedge cut from a round: its point towards -z, its round back at +z, flat top and bottom.
    static const auto mesh = soft::Surface(
        [](Vector3 p) {
            const Vector3 q = p - Vector3{0, 0, -0.1f};  // from the point
            const float round = std::sqrt(q.x * q.x + q.z * q.z) - 0.2f;
            const float height = std::fabs(p.y) - 0.075f;
            const float c = 0.857f, s = 0.515f;  // 31 degrees either side of +z
            const float sides = std::fabs(q.x) * c - q.z * s;
            return std::max({round, height, sides});
        },
        {0, 0, 0.02f}, 0.3f, 24, 40, "CheeseShape");
    return mesh;
}

std::shared_ptr<Mesh> SausageMesh() {
    static const auto mesh = soft::Surface(
        [](Vector3 p) {
            return Blend(Capsule(p, {-0.065f, -0.008f, 0}, {0, 0.008f, 0}, 0.045f),
                         Capsule(p, {0, 0.008f, 0}, {0.065f, -0.008f, 0}, 0.045f), 0.02f);
        },
        {0, 0, 0}, 0.2f, 16, 32, "SausageShape");
    return mesh;
}

std::shared_ptr<Mesh> BreadMesh() {
    static const auto mesh = soft::Surface(
        [](Vector3 p) { return std::max(Ellipsoid(p, {0, -0.03f, 0}, {0.15f, 0.13f, 0.1f}), -(p.y + 0.095f)); },
        {0, -0.03f, 0}, 0.25f, 24, 36, "BreadShape");
    return mesh;
}

std::shared_ptr<Mesh> FishMesh() {
    static const auto mesh = soft::Surface(
        [](Vector3 p) {
            // Lying along x, the head at +x: seen from the side wherever it lies.
            const Vector3 q = Vector3{-p.z, p.y, p.x} / 0.35f;
            const float body = Ellipsoid(q, {0, 0, 0.1f}, {0.16f, 0.22f, 0.38f});
            const float fin = std::max(Ellipsoid(q, {0, 0, -0.4f}, {0.04f, 0.24f, 0.14f}), -(q.z + 0.28f));
            return Blend(body, fin, 0.06f) * 0.35f;
        },
        {0, 0, 0}, 0.3f, 24, 36, "FishShape");
    return mesh;
}

std::shared_ptr<Mesh> CarrotMesh() {
    // Lying along x: the top at -x, the tip at +x.
    static const auto mesh = soft::Surface(
        [](Vector3 p) {
            const float t = std::clamp((p.x + 0.11f) / 0.23f, 0.0f, 1.0f);
            const Vector3 axis{-0.11f + 0.23f * t, 0, 0};
            return (p - axis).magnitude() - (0.035f + (0.006f - 0.035f) * t);
        },
        {-0.03f, 0, 0}, 0.2f, 20, 28, "CarrotShape");
    return mesh;
}

// The cut pieces, in the piece's own unit box: a cucumber slice (a disc across x) and half a
// tomato, its flat cut facing the other half.
std::shared_ptr<Mesh> CucumberSliceMesh() {
    static const auto mesh = soft::Surface(
        [](Vector3 p) { return std::max(std::sqrt(p.y * p.y + p.z * p.z) - 0.5f, std::fabs(p.x) - 0.5f); }, {}, 1, 20, 28,
        "CucumberSlice");
    return mesh;
}

std::shared_ptr<Mesh> TomatoHalfMesh(float side) {
    auto make = [](float s) {
        return soft::Surface(
            [s](Vector3 p) { return std::max(Ellipsoid(p, {0.5f * s, 0, 0}, {1.0f, 0.5f, 0.5f}), s * p.x - 0.5f); }, {}, 1.2f,
            20, 28, s > 0 ? "TomatoHalfLeft" : "TomatoHalfRight");
    };
    static const auto left = make(1), right = make(-1);
    return side > 0 ? left : right;
}

void Reshape(GameObject& go, const std::shared_ptr<Mesh>& worldMesh) {
    if (auto* filter = go.GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(Fitted(worldMesh, go.transform()->lossyScale()));
}

void SetMesh(GameObject& go, const std::shared_ptr<Mesh>& mesh) {
    if (auto* filter = go.GetComponent<engine::MeshFilter>()) filter->SetSharedMesh(mesh);
}

// A detail in world units under an object of any scale.
GameObject* Part(PrimitiveType type, const std::string& name, GameObject& parent, Vector3 offset, Vector3 size, Color color,
                 Vector3 turn = {}) {
    return build::Detail(type, name, &parent, {.at = offset, .size = size, .turn = turn}, color);
}

GameObject* MeshPart(const std::shared_ptr<Mesh>& mesh, const std::string& name, GameObject& parent, Color color) {
    return build::Model(name, &parent, Fitted(mesh, parent.transform()->lossyScale()), {}, color);
}

// A point in world units relative to an unturned object, in the object's own units.
Vector3 LocalTo(const GameObject& go, Vector3 v) {
    const Vector3 s = go.transform()->lossyScale();
    return {v.x / s.x, v.y / s.y, v.z / s.z};
}

const Color kLeaf{0.25f, 0.6f, 0.2f};

}  // namespace

std::shared_ptr<Mesh> Fitted(const std::shared_ptr<Mesh>& mesh, Vector3 scale) {
    static std::map<std::string, std::shared_ptr<Mesh>> made;
    char key[160];
    std::snprintf(key, sizeof key, "%s@%.5g,%.5g,%.5g", mesh->name.c_str(), scale.x, scale.y, scale.z);
    auto& slot = made[key];
    if (!slot) {
        slot = std::make_shared<Mesh>(*mesh);
        for (Vector3& v : slot->vertices) v = {v.x / scale.x, v.y / scale.y, v.z / scale.z};
        for (Vector3& n : slot->normals) n = Vector3{n.x * scale.x, n.y * scale.y, n.z * scale.z}.normalized();
    }
    return slot;
}

void AppleShape(GameObject& apple) { Reshape(apple, AppleMesh()); }

void AppleStalk(GameObject& apple, float height) {
    Part(PrimitiveType::Cylinder, "AppleStalk", apple, {0, height, 0}, {0.015f, 0.03f, 0.015f}, {0.4f, 0.25f, 0.1f});
    Part(PrimitiveType::Sphere, "AppleLeaf", apple, {0.03f, height + 0.01f, 0}, {0.06f, 0.015f, 0.03f}, kLeaf, {0, 0, -25});
}

void CheeseShape(GameObject& cheese) {
    Reshape(cheese, CheeseMesh());
    const Vector3 holes[] = {{0.03f, 0.073f, 0.04f}, {-0.04f, 0.073f, 0.06f}, {0.0f, 0.073f, -0.03f}};
    for (int i = 0; i < 3; ++i)
        Part(PrimitiveType::Sphere, "CheeseTopHole" + std::to_string(i), cheese, holes[i], {0.035f, 0.006f, 0.035f},
             {0.85f, 0.66f, 0.15f});
}

void SausageShape(GameObject& sausage) {
    Reshape(sausage, SausageMesh());
    for (float side : {-1.0f, 1.0f})
        Part(PrimitiveType::Sphere, side < 0 ? "SausageTieL" : "SausageTieR", sausage, {0.112f * side, -0.01f, 0},
             {0.022f, 0.022f, 0.022f}, {0.55f, 0.2f, 0.15f});
}

void BreadShape(GameObject& bread) {
    Reshape(bread, BreadMesh());
    // Three cuts across the top, lighter than the crust.
    auto cuts = soft::Patch(*BreadMesh(),
                            [](Vector3 p) { return p.y > 0.05f && Fraction((p.x + 0.3f) / 0.075f + p.z * 4) < 0.28f; },
                            0.002f, "BreadCuts");
    MeshPart(cuts, "BreadCuts", bread, {0.97f, 0.85f, 0.6f});
}

void FishShape(GameObject& fish) {
    Reshape(fish, FishMesh());
    for (float side : {-1.0f, 1.0f})
        Part(PrimitiveType::Sphere, side < 0 ? "FishEyeL" : "FishEyeR", fish, {0.11f, 0.015f, 0.035f * side},
             {0.022f, 0.022f, 0.012f}, {0.05f, 0.05f, 0.08f});
}

void CarrotShape(GameObject& carrot) {
    Reshape(carrot, CarrotMesh());
    for (int i = 0; i < 3; ++i)
        Part(PrimitiveType::Cone, "CarrotTop" + std::to_string(i), carrot, {-0.15f, 0.01f * (i - 1), 0.012f * (i - 1)},
             {0.035f, 0.09f, 0.015f}, kLeaf, {20.0f * (i - 1), 0, 90});
}

void FoodShape(GameObject& food) {
    const std::string& name = food.name();
    if (name == "Apple") {
        AppleShape(food);
        AppleStalk(food, 0.1f);
    } else if (name == "Cheese") {
        CheeseShape(food);
    } else if (name == "Sausage") {
        SausageShape(food);
    } else if (name == "Bread") {
        BreadShape(food);
    } else if (name == "Fish") {
        FishShape(food);
    } else if (name == "Carrot") {
        CarrotShape(food);
    } else if (name == "Milk") {
        MilkCarton(food);
    }
}

void CucumberSlice(GameObject& piece) {
    auto slice = CucumberSliceMesh();
    SetMesh(piece, slice);
    auto rim = soft::Patch(*slice, [](Vector3 p) { return std::sqrt(p.y * p.y + p.z * p.z) > 0.42f; }, 0.01f, "CucumberRim");
    build::Model(piece.name() + "Skin", &piece, rim, {}, {0.15f, 0.45f, 0.15f});
}

void TomatoHalf(GameObject& piece, float side) {
    auto half = TomatoHalfMesh(side);
    SetMesh(piece, half);
    auto skin = soft::Patch(*half, [side](Vector3 p) { return side * p.x < 0.47f; }, 0.01f, "TomatoSkin");
    build::Model(piece.name() + "Skin", &piece, skin, {}, {0.88f, 0.16f, 0.12f});
}

void TomatoTop(GameObject& tomato) {
    const Vector3 s = tomato.transform()->lossyScale();
    for (int i = 0; i < 5; ++i)
        build::Shape(PrimitiveType::Cube, "TomatoSepal" + std::to_string(i), &tomato, {0, 0.5f, 0},
                     {0.012f / s.x, 0.008f / s.y, 0.07f / s.z}, {0.2f, 0.55f, 0.2f})
            ->transform()
            ->SetLocalEulerAngles({0, 36.0f * static_cast<float>(i), 0});
}

void RoundCookware(GameObject& body) {
    SetMesh(body, Fitted(engine::CreatePrimitiveMesh(PrimitiveType::Cylinder), {1, 2, 1}));
    build::Shape(PrimitiveType::Cylinder, body.name() + "Inside", &body, {0, 0.5f, 0}, {0.86f, 0.02f, 0.86f},
                 {0.12f, 0.12f, 0.14f});
}

void PotHandles(GameObject& body) {
    const std::string& name = body.name();
    const std::string base = name.ends_with("Body") ? name.substr(0, name.size() - 4) : name;
    for (float side : {-1.0f, 1.0f})
        build::Shape(PrimitiveType::Cube, base + (side < 0 ? "HandleL" : "HandleR"), &body, {0.58f * side, 0.3f, 0},
                     LocalTo(body, {0.06f, 0.025f, 0.08f}), {0.25f, 0.25f, 0.28f});
}

void FlameTongues(GameObject& flame) {
    auto local = [&](Vector3 v) { return LocalTo(flame, v); };
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 8;
        const Vector3 at{0.12f * std::cos(a), 0.06f, 0.12f * std::sin(a)};
        build::Shape(PrimitiveType::Cone, flame.name() + "Tongue" + std::to_string(i), &flame, local(at),
                     local({0.07f, 0.14f, 0.07f}), {1, 0.55f, 0.1f});
        build::Shape(PrimitiveType::Sphere, flame.name() + "Foot" + std::to_string(i), &flame, local({at.x, 0.01f, at.z}),
                     local({0.06f, 0.03f, 0.06f}), {0.3f, 0.5f, 1});
    }
    build::Shape(PrimitiveType::Cone, flame.name() + "Heart", &flame, local({0, 0.08f, 0}), local({0.09f, 0.18f, 0.09f}),
                 {1, 0.85f, 0.25f});
}

void OvenCoils(GameObject& heater) {
    const Vector3 s = heater.transform()->lossyScale();
    for (int i = 0; i < 3; ++i)
        build::Shape(PrimitiveType::Cylinder, "OvenCoil" + std::to_string(i), &heater, {0, -1.5f, -0.3f + 0.3f * i},
                     {0.03f / s.x, 0.4f / s.y, 0.03f / s.z}, {1, 0.3f, 0.05f})
            ->transform()
            ->SetLocalEulerAngles({0, 0, 90});
}

void LetterLook(GameObject& model, Color address) {
    const std::string& name = model.name();
    auto local = [&](Vector3 v) { return LocalTo(model, v); };
    const float top = 0.017f;
    const Color ink{0.25f, 0.25f, 0.3f};
    for (float side : {-1.0f, 1.0f})
        build::Shape(PrimitiveType::Cube, name + (side < 0 ? "FoldL" : "FoldR"), &model, local({0.1f * side, top, 0.06f}),
                     local({0.24f, 0.004f, 0.008f}), ink)
            ->transform()
            ->SetLocalEulerAngles({0, 32 * side, 0});
    build::Shape(PrimitiveType::Cube, name + "Stamp", &model, local({0.15f, top, -0.08f}), local({0.06f, 0.004f, 0.07f}),
                 {0.85f, 0.15f, 0.2f});
    for (int i = 0; i < 3; ++i)
        build::Shape(PrimitiveType::Cube, name + "Address" + std::to_string(i), &model,
                     local({-0.03f, top, -0.04f - 0.035f * static_cast<float>(i)}), local({0.16f, 0.004f, 0.016f}), address);
    for (float side : {-1.0f, 1.0f})
        build::Shape(PrimitiveType::Cube, name + (side < 0 ? "BandL" : "BandR"), &model, local({0.19f * side, top, 0}),
                     local({0.02f, 0.004f, 0.28f}), address);
}

void HedgeBushes(GameObject& hedge) {
    const Color bush{0.2f, 0.5f, 0.2f}, bushLight{0.28f, 0.6f, 0.25f};
    const Vector3 s = hedge.transform()->lossyScale();
    const int n = std::max(1, static_cast<int>(s.x / 0.55f));
    for (int i = 0; i < n; ++i) {
        const float x = -0.5f + (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        const float d = 0.55f + 0.1f * static_cast<float>(i % 3);
        build::Shape(PrimitiveType::Sphere, hedge.name() + "Bush" + std::to_string(i), &hedge, {x, 0.5f, 0},
                     {d / s.x, d * 0.8f / s.y, 0.5f / s.z}, i % 2 ? bush : bushLight);
    }
}

void BedFlowers(GameObject& bed) {
    const Vector3 at = bed.transform()->position();
    const Color petals[] = {{0.95f, 0.35f, 0.5f}, {1, 0.85f, 0.2f}, {0.6f, 0.45f, 0.95f}};
    GameObject* flowers = build::Object("DigBedFlowers", nullptr, {at.x, 0, at.z});
    for (int i = 0; i < 8; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 8 + 0.3f;
        GameObject* flower = build::Object("Flower" + std::to_string(i), flowers, {0.95f * std::cos(a), 0, 0.95f * std::sin(a)});
        build::Shape(PrimitiveType::Cylinder, "Flower" + std::to_string(i) + "Stem", flower, {0, 0.15f, 0}, {0.03f, 0.15f, 0.03f},
                     {0.25f, 0.55f, 0.2f});
        build::Shape(PrimitiveType::Sphere, "Flower" + std::to_string(i) + "Bloom", flower, {0, 0.32f, 0}, {0.16f, 0.08f, 0.16f},
                     petals[i % 3]);
        build::Shape(PrimitiveType::Sphere, "Flower" + std::to_string(i) + "Eye", flower, {0, 0.36f, 0}, {0.06f, 0.04f, 0.06f},
                     {1, 0.9f, 0.3f});
    }
}

void PoolRipples(GameObject& water) {
    const Vector3 s = water.transform()->lossyScale();
    const Vector3 ripples[] = {{-1.2f, 0, -0.6f}, {0.9f, 0, 0.7f}, {1.5f, 0, -0.8f}, {-0.4f, 0, 0.9f}};
    for (int i = 0; i < 4; ++i) {
        const float d = 0.5f + 0.15f * static_cast<float>(i % 2);
        build::Shape(PrimitiveType::Sphere, "PoolRipple" + std::to_string(i), &water,
                     {ripples[i].x / s.x, 0.5f, ripples[i].z / s.z}, {d / s.x, 0.02f / s.y, d * 0.6f / s.z},
                     {0.85f, 0.95f, 1, 0.55f});
    }
}

}  // namespace pet::props

// The kitchen's fixtures and the knife: shapes joined from simple pieces, each joined mesh one
// colour and one object, so that a look adds few objects and the still ones draw in the
// renderer's shared buffer.
namespace pet::props {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Quaternion;
using engine::Vector2;

namespace {

// One piece of a joined mesh, in world units relative to what it is joined under: a mesh
// (unit sized, as the primitives are), its size, a turn in degrees.
struct Piece {
    std::shared_ptr<Mesh> mesh;
    Vector3 at{};
    Vector3 size{1, 1, 1};
    Vector3 turn{};
};

std::shared_ptr<Mesh> Primitive(PrimitiveType type) {
    static std::map<PrimitiveType, std::shared_ptr<Mesh>> made;
    auto& slot = made[type];
    if (!slot) slot = engine::CreatePrimitiveMesh(type);
    return slot;
}

Piece Box(Vector3 at, Vector3 size, Vector3 turn = {}) { return {Primitive(PrimitiveType::Cube), at, size, turn}; }
Piece Ball(Vector3 at, Vector3 size, Vector3 turn = {}) { return {Primitive(PrimitiveType::Sphere), at, size, turn}; }
// A cylinder `size.y` long (the primitive is two units tall).
Piece Rod(Vector3 at, Vector3 size, Vector3 turn = {}) {
    return {Primitive(PrimitiveType::Cylinder), at, {size.x, size.y / 2, size.z}, turn};
}

// Adds a triangle facing `outward` (the engine's winding: cross(b - a, c - a) points out).
void Facing(Mesh& m, int a, int b, int c, Vector3 outward) {
    const Vector3 n = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// A flat shape: a convex outline in x-y (in order round it) made `depth` thick along z, with
// flat faces.
std::shared_ptr<Mesh> Slab(const std::vector<Vector2>& outline, float depth, std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    const int n = static_cast<int>(outline.size());
    Vector2 mid;
    for (Vector2 p : outline) mid = mid + p * (1.0f / static_cast<float>(n));
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 normal{0, 0, side};
        const int centre = m->vertexCount();
        m->vertices.push_back({mid.x, mid.y, side * depth / 2});
        m->normals.push_back(normal);
        for (Vector2 p : outline) {
            m->vertices.push_back({p.x, p.y, side * depth / 2});
            m->normals.push_back(normal);
        }
        for (int i = 0; i < n; ++i) Facing(*m, centre, centre + 1 + i, centre + 1 + (i + 1) % n, normal);
    }
    for (int i = 0; i < n; ++i) {
        const Vector2 a = outline[static_cast<size_t>(i)], b = outline[static_cast<size_t>((i + 1) % n)];
        Vector3 normal{b.y - a.y, a.x - b.x, 0};
        if (Vector2::Dot({normal.x, normal.y}, a - mid) < 0) normal = normal * -1.0f;
        normal = normal.normalized();
        const int v = m->vertexCount();
        for (Vector3 p : {Vector3{a.x, a.y, -depth / 2}, Vector3{b.x, b.y, -depth / 2}, Vector3{b.x, b.y, depth / 2},
                          Vector3{a.x, a.y, depth / 2}}) {
            m->vertices.push_back(p);
            m->normals.push_back(normal);
        }
        Facing(*m, v, v + 1, v + 2, normal);
        Facing(*m, v, v + 2, v + 3, normal);
    }
    return m;
}

// The pieces as one mesh, made once for each name.
std::shared_ptr<Mesh> Joined(const std::string& name, const std::vector<Piece>& pieces) {
    static std::map<std::string, std::shared_ptr<Mesh>> made;
    auto& slot = made[name];
    if (slot) return slot;
    slot = std::make_shared<Mesh>();
    slot->name = name;
    for (const Piece& piece : pieces) {
        const Quaternion q = Quaternion::Euler(piece.turn);
        const Vector3 s = piece.size;
        const int base = slot->vertexCount();
        for (size_t i = 0; i < piece.mesh->vertices.size(); ++i) {
            const Vector3 v = piece.mesh->vertices[i], n = piece.mesh->normals[i];
            slot->vertices.push_back(piece.at + q * Vector3{v.x * s.x, v.y * s.y, v.z * s.z});
            slot->normals.push_back((q * Vector3{n.x / s.x, n.y / s.y, n.z / s.z}).normalized());
        }
        for (int t : piece.mesh->triangles) slot->triangles.push_back(base + t);
    }
    return slot;
}

// A joined mesh drawn under `parent` in one colour, at its world size whatever the parent's scale.
GameObject* Joint(const std::string& name, GameObject& parent, const std::vector<Piece>& pieces, Color color) {
    return build::Model(name, &parent, Fitted(Joined(name, pieces), parent.transform()->lossyScale()), {}, color);
}

// A box with its edges rounded over `r`: the distance to it.
float RoundBox(Vector3 p, Vector3 half, float r) {
    const Vector3 q{std::fabs(p.x) - half.x + r, std::fabs(p.y) - half.y + r, std::fabs(p.z) - half.z + r};
    const Vector3 out{std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
    return out.magnitude() + std::min(std::max({q.x, q.y, q.z}), 0.0f) - r;
}

const Color kTrim{0.3f, 0.32f, 0.35f};      // handles, the bin's pedal and rims
const Color kLiner{0.84f, 0.91f, 0.98f};    // the fridge's cool inside

}  // namespace

void FridgeDoorLook(GameObject& panel) {
    // The door's front faces -z, its free edge is at +x. The handle lies over the door's
    // tappable strip (0.48 to 0.62 across, 0.33 either side of the middle), so that where it
    // looks as if it opens the door it does; it stands off the door on two feet.
    const float x = 0.55f, z = -0.13f;
    Joint("FridgeHandles", panel,
          {Box({x, 0, z}, {0.06f, 0.6f, 0.05f}), Box({x, -0.25f, -0.09f}, {0.05f, 0.05f, 0.08f}),
           Box({x, 0.25f, -0.09f}, {0.05f, 0.05f, 0.08f})},
          kTrim);
    // A grey rim round the door's face, so that it reads as a door on the white body.
    const float w = 1.3f, h = 2.2f, e = 0.035f, f = -0.052f;
    Joint("FridgeDoorRim", panel,
          {Box({0, h / 2 - e / 2, f}, {w, e, 0.01f}), Box({0, -h / 2 + e / 2, f}, {w, e, 0.01f}),
           Box({-w / 2 + e / 2, 0, f}, {e, h, 0.01f}), Box({w / 2 - e / 2, 0, f}, {e, h, 0.01f})},
          {0.72f, 0.75f, 0.8f});
    // Inside the door (seen when it stands open): the liner and two bins' lips.
    Joint("FridgeDoorLiner", panel,
          {Box({0, 0, 0.052f}, {1.16f, 2.0f, 0.01f}), Box({0, -0.35f, 0.08f}, {1.05f, 0.1f, 0.05f}),
           Box({0, 0.45f, 0.08f}, {1.05f, 0.1f, 0.05f})},
          kLiner);
}

void FridgeInsideLook(GameObject& inside) {
    // In the inside's frame (the middle of the fridge's floor, the door at -z): a cool liner on
    // the back and the side walls, clear of the slots, and a bright lip on the shelf's and the
    // rack's front edges so that they read as shelves.
    Joint("FridgeInsideLiner", inside,
          {Box({0, 1.1f, 0.498f}, {1.19f, 2.12f, 0.004f}), Box({-0.598f, 1.1f, 0}, {0.004f, 2.12f, 1.04f}),
           Box({0.598f, 1.1f, 0}, {0.004f, 2.12f, 1.04f})},
          kLiner);
    Joint("FridgeShelfLips", inside,
          {Box({0, 1.0f, -0.53f}, {1.2f, 0.05f, 0.015f}), Box({0, 1.7f, -0.525f}, {1.2f, 0.05f, 0.015f}),
           Box({0, 0.15f, -0.532f}, {1.1f, 0.03f, 0.01f})},
          petscene::palette::kChrome);
}

void MilkCarton(GameObject& milk) {
    // The carton's front faces -z: a gable roof along x with the fin on its ridge, a blue band
    // round the carton and a blue cap on the front slope.
    const float top = 0.12f, half = 0.07f, ridge = 0.06f;
    auto gable = Slab({{-half, 0}, {half, 0}, {0, ridge}}, 0.14f, "MilkGable");
    const float slope = std::atan2(ridge, half) * 57.29578f;
    Joint("MilkTop", milk, {{gable, {0, top, 0}, {1, 1, 1}, {0, 90, 0}}, Box({0, top + ridge + 0.01f, 0}, {0.14f, 0.03f, 0.012f})},
          {0.97f, 0.97f, 1});
    Joint("MilkLabel", milk,
          {Box({0, -0.015f, 0}, {0.146f, 0.11f, 0.146f}),
           Rod({0.035f, top + ridge * 0.55f + 0.004f, -half * 0.45f - 0.003f}, {0.04f, 0.02f, 0.04f}, {-slope, 0, 0})},
          {0.2f, 0.45f, 0.9f});
}

void SinkLook(GameObject& sink) {
    // A steel basin set into the counter's top (the sink's top, y 0.5 from its middle), its rim
    // standing a little above it so that the water shows as it rises; the tap stands on the
    // wider back rim (z 0.22 to 0.4). The body under the counter is the counter's.
    const float y = 0.5f, rim = 0.1f;
    Reshape(sink, Joined("SinkRim", {Box({0, y + rim / 2, -0.36f}, {1, rim, 0.08f}), Box({0, y + rim / 2, 0.31f}, {1, rim, 0.18f}),
                                     Box({-0.46f, y + rim / 2, -0.05f}, {0.08f, rim, 0.54f}),
                                     Box({0.46f, y + rim / 2, -0.05f}, {0.08f, rim, 0.54f})}));
    Joint("SinkBasin", sink, {Box({0, y + 0.003f, -0.05f}, {0.84f, 0.006f, 0.54f})}, {0.55f, 0.57f, 0.6f});
    Joint("SinkDrain", sink, {Rod({0.2f, y + 0.007f, -0.05f}, {0.1f, 0.004f, 0.1f})}, {0.2f, 0.2f, 0.22f});
    // The cupboard under it, two doors with knobs just in front of the counter's face.
    Joint("SinkCupboard", sink,
          {Box({-0.245f, -0.04f, -0.405f}, {0.47f, 0.8f, 0.01f}), Box({0.245f, -0.04f, -0.405f}, {0.47f, 0.8f, 0.01f})},
          {0.93f, 0.88f, 0.78f});
    Joint("SinkKnobs", sink, {Ball({-0.07f, 0.2f, -0.42f}, {0.05f, 0.05f, 0.03f}), Ball({0.07f, 0.2f, -0.42f}, {0.05f, 0.05f, 0.03f})},
          kTrim);
}

void SinkWaterLook(GameObject& surface) {
    // The water is the part of the surface's box above the basin's floor (the counter's top,
    // 0.11 above the level's foot when full) up to just below the rim, no wider than the basin:
    // as its level grows it rises from under the floor into view. Made in the surface's own
    // units (its box's middle 0.05 above the level's foot, 0.1 tall), so it follows the level.
    const Vector3 s = surface.transform()->lossyScale();
    const Vector3 lo{-0.41f / s.x, 0.6f, -0.31f / s.z}, hi{0.41f / s.x, 1.3f, 0.21f / s.z};
    SetMesh(surface, Joined("SinkWaterBox", {Box((lo + hi) * 0.5f, hi - lo)}));
}

void TapLook(GameObject& tap, GameObject& handle, GameObject& water) {
    // The tap stands on the sink's back rim (0.1 below its middle), inside its tappable box
    // (0.175 up and 0.1 round from its middle) but for the spout, which reaches forward over the
    // basin to the stream's line (z -0.15). The handle is a lever on top pointing back: turned,
    // it points sideways while the water runs.
    Joint("TapNeck", tap,
          {Rod({0, -0.095f, 0}, {0.14f, 0.01f, 0.14f}), Rod({0, 0.01f, 0}, {0.07f, 0.2f, 0.07f}),
           Ball({0, 0.115f, 0}, {0.07f, 0.07f, 0.07f})},
          petscene::palette::kChrome);
    Joint("TapSpout", tap,
          {Rod({0, 0.115f, -0.075f}, {0.045f, 0.15f, 0.045f}, {90, 0, 0}), Rod({0, 0.1f, -0.15f}, {0.055f, 0.05f, 0.055f})},
          petscene::palette::kChrome);
    Reshape(handle, Joined("TapLever", {Rod({0, 0.15f, 0}, {0.07f, 0.03f, 0.07f}), Box({0, 0.16f, 0.06f}, {0.03f, 0.025f, 0.11f}),
                                        Ball({0, 0.165f, 0.11f}, {0.045f, 0.045f, 0.045f})}));
    // The stream from the spout's mouth down into the basin, with a splash where it lands (the
    // water object's own mesh, so it comes and goes with it). The water stands 0.2 below the
    // tap's middle (on the basin's floor), under the mouth.
    const float mouth = 0.075f + 0.2f, floor = 0.0f;
    Reshape(water, Joined("TapStream", {Rod({0, (mouth + floor) / 2, 0}, {0.05f, mouth - floor, 0.05f}),
                                        Ball({0, floor + 0.01f, 0}, {0.11f, 0.025f, 0.11f})}));
}

void JuicerLook(GameObject& base, GameObject& lid, GameObject& button) {
    // A rounded motor base, on it a glass jug up to the lid with a handle on its right, a round
    // lid, and a round push button with a dark ring on the base's front (-z).
    Reshape(base, soft::Surface([](Vector3 p) { return RoundBox(p, {0.25f, 0.1f, 0.25f}, 0.045f); }, {}, 0.4f, 16, 24,
                                "JuicerBaseShape"));
    Joint("JuicerJug", base, {Rod({0, 0.25f, 0}, {0.38f, 0.3f, 0.38f})}, {0.8f, 0.92f, 1, 0.3f});
    Joint("JuicerJugHandle", base,
          {Box({0.25f, 0.35f, 0}, {0.08f, 0.035f, 0.04f}), Box({0.25f, 0.15f, 0}, {0.08f, 0.035f, 0.04f}),
           Box({0.28f, 0.25f, 0}, {0.035f, 0.235f, 0.04f})},
          {0.9f, 0.5f, 0.1f});
    Reshape(lid, soft::Surface(
                     [](Vector3 p) {
                         const float disc = std::max(std::sqrt(p.x * p.x + p.z * p.z) - 0.23f, std::fabs(p.y) - 0.04f);
                         return std::min(disc, Ellipsoid(p, {0, 0.03f, 0}, {0.17f, 0.05f, 0.17f}));
                     },
                     {}, 0.4f, 16, 32, "JuicerLidShape"));
    Reshape(button, soft::Surface([](Vector3 p) { return std::max(Ellipsoid(p, {0, 0, 0.02f}, {0.055f, 0.055f, 0.05f}), p.z - 0.02f); },
                                  {0, 0, 0.005f}, 0.1f, 12, 20, "JuicerButtonShape"));
    Joint("JuicerButtonRing", button, {Rod({0, 0, 0.018f}, {0.14f, 0.008f, 0.14f}, {90, 0, 0})}, kTrim);
}

void DustbinLook(GameObject& bin, GameObject& lid) {
    // A round pedal bin a little wider at the top, flat underneath, 0.8 tall; a domed lid with a
    // grip at its front edge (it turns up with the lid); a dark rim at the top and the foot, and
    // the pedal at the front foot (-z).
    Reshape(bin, soft::Surface(
                     [](Vector3 p) {
                         const float r = 0.22f + 0.03f * (p.y + 0.4f) / 0.8f;
                         return std::max(std::sqrt(p.x * p.x + p.z * p.z) - r, std::fabs(p.y) - 0.4f);
                     },
                     {}, 0.6f, 24, 32, "DustbinShape"));
    Reshape(lid, soft::Surface(
                     [](Vector3 p) {
                         return std::max(Ellipsoid(p, {0, -0.016f, 0}, {0.27f, 0.07f, 0.27f}), -(p.y + 0.016f));
                     },
                     {0, 0.005f, 0}, 0.35f, 12, 32, "DustbinLidShape"));
    Joint("DustbinLidGrip", lid, {Box({0, 0.055f, -0.17f}, {0.14f, 0.03f, 0.04f})}, kTrim);
    Joint("DustbinTrim", bin,
          {Rod({0, 0.375f, 0}, {0.515f, 0.04f, 0.515f}), Rod({0, -0.38f, 0}, {0.465f, 0.04f, 0.465f}),
           Box({0, -0.37f, -0.27f}, {0.16f, 0.03f, 0.1f}), Box({0, -0.385f, -0.22f}, {0.05f, 0.02f, 0.06f})},
          kTrim);
}

void KnifeLook(GameObject& blade, GameObject& handle) {
    // Lying flat along z, the tip at +z: a blade with a straight back (+x) and an edge curving up
    // to the tip, a rounded handle with a steel bolster and two rivets.
    auto outline = Slab({{-0.03f, -0.15f}, {0.03f, -0.15f}, {0.03f, 0.11f}, {0.022f, 0.15f}, {0.0f, 0.135f},
                         {-0.018f, 0.1f}, {-0.028f, 0.04f}, {-0.03f, -0.02f}},
                        0.01f, "KnifeBladeOutline");
    Reshape(blade, Joined("KnifeBladeShape", {{outline, {}, {1, 1, 1}, {90, 0, 0}}}));
    Reshape(handle, soft::Surface(
                        [](Vector3 p) {
                            return Capsule({p.x, p.y * 1.3f, p.z}, {0, 0, -0.065f}, {0, 0, 0.06f}, 0.024f);
                        },
                        {}, 0.15f, 12, 24, "KnifeHandleShape"));
    Joint("KnifeRivets", handle,
          {Box({0, 0, 0.075f}, {0.056f, 0.036f, 0.02f}), Ball({0, 0.017f, -0.03f}, {0.012f, 0.008f, 0.012f}),
           Ball({0, 0.017f, 0.03f}, {0.012f, 0.008f, 0.012f})},
          petscene::palette::kSteel);
}

}  // namespace pet::props
