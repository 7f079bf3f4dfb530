#include "engine/core/Transform.h"
#include "scenes/Builder.h"
#include "scenes/pet/Looks.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::PrimitiveType;

namespace {

const Color kFur{0.95f, 0.6f, 0.3f};
const Color kStripe{0.78f, 0.4f, 0.15f};
const Color kCream{1, 0.92f, 0.8f};
const Color kPink{0.98f, 0.6f, 0.65f};
const Color kEye{0.35f, 0.75f, 0.3f};
const Color kPupil{0.05f, 0.05f, 0.05f};

GameObject* Turned(GameObject* part, Vector3 euler) {
    part->transform()->SetLocalEulerAngles(euler);
    return part;
}

void Leg(const char* name, GameObject* look, Vector3 hip) {
    GameObject* pivot = Object(name, look, hip);
    Shape(PrimitiveType::Cylinder, std::string(name) + "Bone", pivot, {0, -0.12f, 0}, {0.09f, 0.12f, 0.09f}, kFur);
    Shape(PrimitiveType::Sphere, std::string(name) + "Paw", pivot, {0, -0.24f, 0.02f}, {0.11f, 0.06f, 0.13f}, kCream);
}

void Head(GameObject* look) {
    GameObject* head = Object("Head", look, {0, 0.52f, 0.3f});  // the neck
    Shape(PrimitiveType::Sphere, "Skull", head, {0, 0.12f, 0.1f}, {0.36f, 0.32f, 0.32f}, kFur);
    Shape(PrimitiveType::Sphere, "Muzzle", head, {0, 0.05f, 0.24f}, {0.17f, 0.11f, 0.1f}, kCream);
    Shape(PrimitiveType::Sphere, "Nose", head, {0, 0.09f, 0.29f}, {0.05f, 0.035f, 0.03f}, kPink);
    for (float side : {-1.0f, 1.0f}) {
        const char* s = side < 0 ? "L" : "R";
        Turned(Shape(PrimitiveType::Cone, std::string("Ear") + s, head, {0.1f * side, 0.3f, 0.08f}, {0.13f, 0.16f, 0.08f},
                     kFur),
               {0, 0, -18 * side});
        Turned(Shape(PrimitiveType::Cone, std::string("EarInside") + s, head, {0.1f * side, 0.29f, 0.05f},
                     {0.07f, 0.1f, 0.03f}, kPink),
               {0, 0, -18 * side});
        Shape(PrimitiveType::Sphere, std::string("Eye") + s, head, {0.075f * side, 0.17f, 0.235f}, {0.075f, 0.085f, 0.04f},
              kEye);
        Shape(PrimitiveType::Sphere, std::string("Pupil") + s, head, {0.075f * side, 0.17f, 0.252f},
              {0.03f, 0.065f, 0.02f}, kPupil);
        for (float tilt : {-8.0f, 8.0f})
            Turned(Shape(PrimitiveType::Cube, std::string("Whisker") + s, head, {0.13f * side, 0.06f + tilt * 0.002f, 0.25f},
                         {0.16f, 0.006f, 0.006f}, Color::white()),
                   {0, 0, tilt * side});
    }
}

void Tail(GameObject* look) {
    GameObject* tail = Object("Tail", look, {0, 0.42f, -0.3f});
    GameObject* base = Turned(Object("TailCurve", tail), {-35, 0, 0});
    Shape(PrimitiveType::Cylinder, "TailBone", base, {0, 0.17f, 0}, {0.06f, 0.17f, 0.06f}, kFur);
    Shape(PrimitiveType::Cylinder, "TailRing", base, {0, 0.2f, 0}, {0.065f, 0.025f, 0.065f}, kStripe);
    Shape(PrimitiveType::Sphere, "TailTip", base, {0, 0.34f, 0}, {0.07f, 0.09f, 0.07f}, kStripe);
}

}  // namespace

void BuildCatLook(GameObject* cat) {
    GameObject* look = Object("CatLook", cat);
    // The body lies along z: a capsule turned onto its side.
    Turned(Shape(PrimitiveType::Capsule, "Body", look, {0, 0.36f, 0}, {0.4f, 0.33f, 0.36f}, kFur), {90, 0, 0});
    Turned(Shape(PrimitiveType::Capsule, "Belly", look, {0, 0.3f, 0.02f}, {0.3f, 0.25f, 0.24f}, kCream), {90, 0, 0});
    for (int i = 0; i < 3; ++i)
        Turned(Shape(PrimitiveType::Capsule, "Stripe" + std::to_string(i), look, {0, 0.55f, -0.15f + 0.13f * i},
                     {0.03f, 0.17f, 0.06f}, kStripe),
               {0, 0, 90});
    Leg("LegFL", look, {-0.12f, 0.25f, 0.2f});
    Leg("LegFR", look, {0.12f, 0.25f, 0.2f});
    Leg("LegBL", look, {-0.12f, 0.25f, -0.2f});
    Leg("LegBR", look, {0.12f, 0.25f, -0.2f});
    Head(look);
    Tail(look);
}

}  // namespace pet::petscene
