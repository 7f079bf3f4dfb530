#include "scenes/pet/Props.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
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
// renderer's shared buffer. Each look takes its measures from the objects it dresses (their
// sizes and the places of their parts), so it fits them wherever they stand and whatever their
// size.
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

// "name@x,y,z": a made mesh's name for the measures it was made to.
std::string Sized(const std::string& name, Vector3 v) {
    char key[160];
    std::snprintf(key, sizeof key, "%s@%.5g,%.5g,%.5g", name.c_str(), v.x, v.y, v.z);
    return key;
}

// A mesh made once for each key (a shape's name with the measures it was made to).
std::shared_ptr<Mesh> Once(const std::string& key, const std::function<std::shared_ptr<Mesh>()>& make) {
    static std::map<std::string, std::shared_ptr<Mesh>> made;
    auto& slot = made[key];
    if (!slot) {
        slot = make();
        slot->name = key;
    }
    return slot;
}

// Adds a triangle facing `outward` (the engine's winding: cross(b - a, c - a) points out).
void Facing(Mesh& m, int a, int b, int c, Vector3 outward) {
    const Vector3 n = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// A flat shape: a convex outline in x-y (in order round it) made `depth` thick along z, with
// flat faces.
std::shared_ptr<Mesh> Slab(const std::vector<Vector2>& outline, float depth) {
    auto m = std::make_shared<Mesh>();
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

// The pieces as one mesh, made once for each name and set of pieces.
std::shared_ptr<Mesh> Joined(const std::string& name, const std::vector<Piece>& pieces) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t bytes) {
        for (size_t i = 0; i < bytes; ++i) h = (h ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
    };
    for (const Piece& p : pieces) {
        const Mesh* mesh = p.mesh.get();
        mix(&mesh, sizeof mesh);
        for (Vector3 v : {p.at, p.size, p.turn}) mix(&v, sizeof v);
    }
    char key[200];
    std::snprintf(key, sizeof key, "%s#%016llx", name.c_str(), static_cast<unsigned long long>(h));
    return Once(key, [&] {
        auto m = std::make_shared<Mesh>();
        for (const Piece& piece : pieces) {
            const Quaternion q = Quaternion::Euler(piece.turn);
            const Vector3 s = piece.size;
            const int base = m->vertexCount();
            for (size_t i = 0; i < piece.mesh->vertices.size(); ++i) {
                const Vector3 v = piece.mesh->vertices[i], n = piece.mesh->normals[i];
                m->vertices.push_back(piece.at + q * Vector3{v.x * s.x, v.y * s.y, v.z * s.z});
                m->normals.push_back((q * Vector3{n.x / s.x, n.y / s.y, n.z / s.z}).normalized());
            }
            for (int t : piece.mesh->triangles) m->triangles.push_back(base + t);
        }
        return m;
    });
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

Vector3 SizeOf(const GameObject& go) { return go.transform()->lossyScale(); }
// Where `go` stands in `from`'s frame, in world units.
Vector3 From(const GameObject& from, const GameObject& go) {
    const Vector3 p = from.transform()->InverseTransformPoint(go.transform()->position()), s = SizeOf(from);
    return {p.x * s.x, p.y * s.y, p.z * s.z};
}

// The sink's basin, from the sink's middle: the opening's half width, its front and back edges
// (the back rim is wider, for the tap), and how far the rim stands above the sink's top.
struct Basin {
    float x, z0, z1, rim;
};
// The juicer's jug, as wide as its base allows with room for the handle.
float JugRadius(const GameObject& base) { return 0.45f * std::min(SizeOf(base).x, SizeOf(base).z); }

Basin BasinOf(const GameObject& sink) {
    const Vector3 s = SizeOf(sink);
    return {.x = s.x / 2 - 0.08f, .z0 = -s.z / 2 + 0.08f, .z1 = s.z / 2 - 0.18f, .rim = 0.1f};
}

const Color kTrim{0.3f, 0.32f, 0.35f};    // handles, the bin's pedal and rims
const Color kLiner{0.84f, 0.91f, 0.98f};  // the fridge's cool inside
using petscene::palette::kChrome;
using petscene::palette::kSteel;

}  // namespace

void FridgeDoorLook(GameObject& door, GameObject& panel) {
    // The door's front faces -z, its free edge is at +x. The handle lies over the door's
    // tappable strip (its collider), so that where it looks as if it opens the door it does; it
    // stands off the door on two feet. No freezer handle: a press there would open nothing.
    const Vector3 s = SizeOf(panel);
    const float front = -s.z / 2;
    if (const auto* strip = door.GetComponent<engine::BoxCollider>()) {
        const Vector3 d = SizeOf(door), c = strip->center() - panel.transform()->localPosition(), size = strip->size();
        const Vector3 at{c.x * d.x, c.y * d.y, c.z * d.z};
        const float length = size.y * d.y * 0.9f, z = front - 0.08f;
        Joint("FridgeHandles", panel,
              {Box({at.x, at.y, z}, {0.06f, length, 0.05f}),
               Box({at.x, at.y - length / 2 + 0.05f, front - 0.04f}, {0.05f, 0.05f, 0.08f}),
               Box({at.x, at.y + length / 2 - 0.05f, front - 0.04f}, {0.05f, 0.05f, 0.08f})},
              kTrim);
    }
    // A grey rim round the door's face, so that it reads as a door on the white body.
    const float e = 0.035f, f = front - 0.002f;
    Joint("FridgeDoorRim", panel,
          {Box({0, s.y / 2 - e / 2, f}, {s.x, e, 0.01f}), Box({0, -s.y / 2 + e / 2, f}, {s.x, e, 0.01f}),
           Box({-s.x / 2 + e / 2, 0, f}, {e, s.y, 0.01f}), Box({s.x / 2 - e / 2, 0, f}, {e, s.y, 0.01f})},
          {0.72f, 0.75f, 0.8f});
    // Inside the door (seen when it stands open): the liner and two bins' lips.
    const float back = s.z / 2;
    Joint("FridgeDoorLiner", panel,
          {Box({0, 0, back + 0.002f}, {s.x - 0.14f, s.y - 0.2f, 0.01f}),
           Box({0, -0.16f * s.y, back + 0.03f}, {s.x - 0.25f, 0.1f, 0.05f}),
           Box({0, 0.2f * s.y, back + 0.03f}, {s.x - 0.25f, 0.1f, 0.05f})},
          kLiner);
}

void FridgeLiner(GameObject& wall) {
    // On the wall's face towards the fridge's middle (its parent's origin), across its thin side.
    const Vector3 s = SizeOf(wall), at = wall.transform()->localPosition();
    const bool acrossX = s.x < s.z;
    const float inward = (acrossX ? at.x : at.z) > 0 ? -1.0f : 1.0f;
    const float t = 0.004f, reach = (acrossX ? s.x : s.z) / 2 + t / 2;
    const Vector3 offset = acrossX ? Vector3{inward * reach, 0, 0} : Vector3{0, 0, inward * reach};
    const Vector3 size = acrossX ? Vector3{t, s.y - 0.08f, s.z - 0.06f} : Vector3{s.x - 0.11f, s.y - 0.08f, t};
    Joint(wall.name() + "Liner", wall, {Box(offset, size)}, kLiner);
}

void ShelfLip(GameObject& shelf) {
    const Vector3 s = SizeOf(shelf);
    Joint(shelf.name() + "Lip", shelf, {Box({0, 0, -s.z / 2 - 0.008f}, {s.x, s.y + 0.01f, 0.015f})}, kChrome);
}

void MilkCarton(GameObject& milk) {
    // The carton's front faces -z: a gable roof along x with the fin on its ridge, a blue band
    // round the carton and a blue cap on the front slope.
    const Vector3 s = SizeOf(milk);
    const float top = s.y / 2, half = s.x / 2, ridge = 0.43f * s.x;
    auto gable = Once(Sized("MilkGable", s), [&] { return Slab({{-s.z / 2, 0}, {s.z / 2, 0}, {0, ridge}}, s.x); });
    const float slope = std::atan2(ridge, s.z / 2) * 57.29578f;
    Joint("MilkTop", milk,
          {{gable, {0, top, 0}, {1, 1, 1}, {0, 90, 0}}, Box({0, top + ridge + 0.01f, 0}, {s.x, 0.03f, 0.012f})},
          {0.97f, 0.97f, 1});
    const float cap = 0.29f * s.x;
    Joint("MilkLabel", milk,
          {Box({0, -0.06f * s.y, 0}, {s.x + 0.006f, 0.46f * s.y, s.z + 0.006f}),
           Rod({0.5f * half, top + ridge * 0.55f + 0.004f, -s.z * 0.225f - 0.003f}, {cap, 0.02f, cap}, {-slope, 0, 0})},
          {0.2f, 0.45f, 0.9f});
}

void SinkLook(GameObject& sink) {
    // A steel basin set into the counter's top (the sink's top), its rim standing a little above
    // it so that the water shows as it rises; the tap stands on the wider back rim. The body
    // under the counter is the counter's; on the counter's face, a cupboard's two doors.
    const Vector3 s = SizeOf(sink);
    const Basin b = BasinOf(sink);
    const float y = s.y / 2, rim = b.rim, mid = (b.z0 + b.z1) / 2, open = b.z1 - b.z0;
    const float ry = y + rim / 2;
    Reshape(sink, Joined("SinkRim", {Box({0, ry, (b.z0 - s.z / 2) / 2}, {s.x, rim, b.z0 + s.z / 2}),
                                     Box({0, ry, (b.z1 + s.z / 2) / 2}, {s.x, rim, s.z / 2 - b.z1}),
                                     Box({-(b.x + s.x / 2) / 2, ry, mid}, {s.x / 2 - b.x, rim, open}),
                                     Box({(b.x + s.x / 2) / 2, ry, mid}, {s.x / 2 - b.x, rim, open})}));
    Joint("SinkBasin", sink, {Box({0, y + 0.003f, mid}, {2 * b.x, 0.006f, open})}, {0.55f, 0.57f, 0.6f});
    Joint("SinkDrain", sink, {Rod({0.45f * b.x, y + 0.007f, mid}, {0.1f, 0.004f, 0.1f})}, {0.2f, 0.2f, 0.22f});
    const float z = -s.z / 2 - 0.005f, y0 = -s.y / 2 + 0.06f, y1 = y - 0.14f, w = s.x / 2 - 0.03f;
    Joint("SinkCupboard", sink,
          {Box({-(w / 2 + 0.01f), (y0 + y1) / 2, z}, {w, y1 - y0, 0.01f}),
           Box({w / 2 + 0.01f, (y0 + y1) / 2, z}, {w, y1 - y0, 0.01f})},
          {0.93f, 0.88f, 0.78f});
    Joint("SinkKnobs", sink,
          {Ball({-0.07f, y1 - 0.16f, z - 0.015f}, {0.05f, 0.05f, 0.03f}),
           Ball({0.07f, y1 - 0.16f, z - 0.015f}, {0.05f, 0.05f, 0.03f})},
          kTrim);
}

void SinkWaterLook(GameObject& surface, const GameObject& sink) {
    // The water is the part of the surface's box above the basin's floor (the sink's top) up to
    // just below the rim, and no wider than the basin: as its level grows it rises from under
    // the floor into view. Made in the surface's own units, so it follows the level's scale.
    const Vector3 s = SizeOf(surface), at = From(sink, surface);
    const Basin b = BasinOf(sink);
    const float top = SizeOf(sink).y / 2;
    const float in = 0.01f;  // clear of the rim's inner faces
    const Vector3 lo{(-b.x + in - at.x) / s.x, (top - at.y) / s.y, (b.z0 + in - at.z) / s.z};
    const Vector3 hi{(b.x - in - at.x) / s.x, (top + b.rim - 0.03f - at.y) / s.y, (b.z1 - in - at.z) / s.z};
    SetMesh(surface, Joined("SinkWaterBox", {Box((lo + hi) * 0.5f, hi - lo)}));
}

void TapLook(GameObject& tap, GameObject& handle, GameObject& water) {
    // The tap stands on the sink's back rim (0.1 below its middle), inside its tappable box but
    // for the spout, which reaches forward over the basin to its water (the stream's line). The
    // handle is a lever on top pointing back: turned, it points sideways while the water runs.
    const Vector3 w = water.transform()->localPosition();
    Joint("TapNeck", tap,
          {Rod({0, -0.095f, 0}, {0.14f, 0.01f, 0.14f}), Rod({0, 0.01f, 0}, {0.07f, 0.2f, 0.07f}),
           Ball({0, 0.115f, 0}, {0.07f, 0.07f, 0.07f})},
          kChrome);
    Joint("TapSpout", tap,
          {Rod({w.x / 2, 0.115f, w.z / 2}, {0.045f, std::sqrt(w.x * w.x + w.z * w.z), 0.045f},
               {90, std::atan2(w.x, w.z) * 57.29578f, 0}),
           Rod({w.x, 0.1f, w.z}, {0.055f, 0.05f, 0.055f})},
          kChrome);
    Reshape(handle, Joined("TapLever", {Rod({0, 0.15f, 0}, {0.07f, 0.03f, 0.07f}),
                                        Box({0, 0.16f, 0.06f}, {0.03f, 0.025f, 0.11f}),
                                        Ball({0, 0.165f, 0.11f}, {0.045f, 0.045f, 0.045f})}));
    // The stream from the spout's mouth down to the water's place (the basin's floor), with a
    // splash where it lands: the water object's own mesh, so it comes and goes with it.
    const float mouth = 0.075f - w.y;
    Reshape(water, Joined("TapStream", {Rod({0, mouth / 2, 0}, {0.05f, mouth, 0.05f}),
                                        Ball({0, 0.01f, 0}, {0.11f, 0.025f, 0.11f})}));
}

void JuicerLook(GameObject& base, GameObject& lid, GameObject& button) {
    // A rounded motor base, on it a glass jug up to the lid with a handle on its right, a round
    // lid, and a round push button with a dark ring on the base's front (-z).
    const Vector3 b = SizeOf(base), l = SizeOf(lid), k = SizeOf(button);
    Reshape(base, Once(Sized("JuicerBaseShape", b), [&] {
                const float r = std::min(0.045f, b.y / 3);
                return soft::Surface([=](Vector3 p) { return RoundBox(p, b * 0.5f, r); }, {}, b.magnitude() * 0.6f, 16,
                                     24, "");
            }));
    const float foot = b.y / 2, top = From(base, lid).y - l.y / 2, r = JugRadius(base);
    Joint("JuicerJug", base, {Rod({0, (foot + top) / 2, 0}, {2 * r, top - foot, 2 * r})}, {0.8f, 0.92f, 1, 0.3f});
    const float hx = r + 0.06f, h0 = foot + 0.05f, h1 = top - 0.05f;
    Joint("JuicerJugHandle", base,
          {Box({hx - 0.03f, h1, 0}, {0.08f, 0.035f, 0.04f}), Box({hx - 0.03f, h0, 0}, {0.08f, 0.035f, 0.04f}),
           Box({hx, (h0 + h1) / 2, 0}, {0.035f, h1 - h0 + 0.035f, 0.04f})},
          {0.9f, 0.5f, 0.1f});
    Reshape(lid, Once(Sized("JuicerLidShape", l), [&] {
                const float rim = std::min(l.x, l.z) / 2 - 0.02f, half = 0.4f * l.y, dome = 0.34f * std::min(l.x, l.z);
                return soft::Surface(
                    [=](Vector3 p) {
                        const float disc = std::max(std::sqrt(p.x * p.x + p.z * p.z) - rim, std::fabs(p.y) - half);
                        return std::min(disc, Ellipsoid(p, {0, 0.3f * l.y, 0}, {dome, 0.5f * l.y, dome}));
                    },
                    {}, rim + 0.1f, 16, 32, "");
            }));
    // The button's face stands out of the base's front, its back on it.
    const float face = (From(button, base).z - b.z / 2), radius = 0.46f * std::min(k.x, k.y);
    Reshape(button, Once(Sized("JuicerButtonShape", {k.x, k.y, face}), [&] {
                return soft::Surface(
                    [=](Vector3 p) { return std::max(Ellipsoid(p, {0, 0, face}, {radius, radius, 0.05f}), p.z - face); },
                    {0, 0, face - 0.015f}, 0.1f, 12, 20, "");
            }));
    Joint("JuicerButtonRing", button, {Rod({0, 0, face - 0.002f}, {2.5f * radius, 0.008f, 2.5f * radius}, {90, 0, 0})},
          kTrim);
}

void JuiceLook(GameObject& juice, const GameObject& base) {
    // The juice stands in the jug from its floor (the base's top) to just above the juice's
    // middle, a little narrower than the glass: a round column with softened edges, enough
    // vertices for its swirl to move.
    const float floor = From(juice, base).y + SizeOf(base).y / 2, r = JugRadius(base) - 0.02f;
    const float top = std::max(floor + 0.05f, 0.1f), h = (top - floor) / 2, mid = (top + floor) / 2;
    Reshape(juice, Once(Sized("JuiceShape", {r, floor, top}), [&] {
                return soft::Surface(
                    [=](Vector3 p) {
                        const Vector3 q{std::sqrt(p.x * p.x + p.z * p.z), p.y - mid, 0};
                        return RoundBox(q, {r, h, 1}, 0.03f);
                    },
                    {0, mid, 0}, r + h + 0.1f, 16, 32, "");
            }));
}

void DustbinLook(GameObject& bin, GameObject& lid) {
    // A round pedal bin a little wider at the top, flat underneath, as tall as its capsule; a
    // domed lid with a grip at its front edge (it turns up with the lid); a dark rim at the top
    // and the foot, and the pedal at the front foot (-z).
    const Vector3 s = SizeOf(bin), l = SizeOf(lid);
    const float h = s.y, rTop = std::min(s.x, s.z) / 2, rFoot = 0.88f * rTop;
    Reshape(bin, Once(Sized("DustbinShape", s), [&] {
                return soft::Surface(
                    [=](Vector3 p) {
                        const float r = rFoot + (rTop - rFoot) * (p.y + h) / (2 * h);
                        return std::max(std::sqrt(p.x * p.x + p.z * p.z) - r, std::fabs(p.y) - h);
                    },
                    {}, std::sqrt(h * h + rTop * rTop) + 0.1f, 24, 32, "");
            }));
    const float lr = std::min(l.x, l.z) / 2 - 0.005f, dome = 2.2f * l.y;
    Reshape(lid, Once(Sized("DustbinLidShape", l), [&] {
                return soft::Surface(
                    [=](Vector3 p) { return std::max(Ellipsoid(p, {0, -l.y / 2, 0}, {lr, dome, lr}), -(p.y + l.y / 2)); },
                    {0, 0.005f, 0}, lr + 0.1f, 12, 32, "");
            }));
    Joint("DustbinLidGrip", lid, {Box({0, 0.055f, -(lr - 0.1f)}, {0.14f, 0.03f, 0.04f})}, kTrim);
    Joint("DustbinTrim", bin,
          {Rod({0, h - 0.025f, 0}, {2 * rTop + 0.015f, 0.04f, 2 * rTop + 0.015f}),
           Rod({0, -h + 0.02f, 0}, {2 * rFoot + 0.025f, 0.04f, 2 * rFoot + 0.025f}),
           Box({0, -h + 0.03f, -(rFoot + 0.05f)}, {0.16f, 0.03f, 0.1f}),
           Box({0, -h + 0.015f, -rFoot}, {0.05f, 0.02f, 0.06f})},
          kTrim);
}

void KnifeLook(GameObject& blade, GameObject& handle) {
    // Lying flat along z, the tip at +z: a blade twice as wide as its box with a straight back
    // (+x) and an edge curving up to the tip, a rounded handle with a bolster and two rivets.
    const Vector3 b = SizeOf(blade), h = SizeOf(handle);
    auto shape = Once(Sized("KnifeBladeShape", b), [&] {
        const float w = b.x, l = b.z / 2;
        auto outline = Slab({{-w, -l}, {w, -l}, {w, 0.73f * l}, {0.73f * w, l}, {0, 0.9f * l}, {-0.6f * w, 0.67f * l},
                             {-0.93f * w, 0.27f * l}, {-w, -0.13f * l}},
                            b.y / 2);
        auto m = std::make_shared<Mesh>(*Joined("KnifeBladeFlat", {{outline, {}, {1, 1, 1}, {90, 0, 0}}}));
        return m;
    });
    Reshape(blade, shape);
    const float r = 0.6f * h.x, half = h.z / 2;
    Reshape(handle, Once(Sized("KnifeHandleShape", h), [&] {
                return soft::Surface(
                    [=](Vector3 p) {
                        return Capsule({p.x, p.y * 1.3f, p.z}, {0, 0, -half + r}, {0, 0, half - r - 0.005f}, r);
                    },
                    {}, half + 0.05f, 12, 24, "");
            }));
    Joint("KnifeRivets", handle,
          {Box({0, 0, half - 0.005f}, {1.4f * h.x, h.y, 0.02f}),
           Ball({0, h.y / 2, -0.19f * h.z}, {0.012f, 0.008f, 0.012f}),
           Ball({0, h.y / 2, 0.19f * h.z}, {0.012f, 0.008f, 0.012f})},
          kSteel);
}

}  // namespace pet::props
