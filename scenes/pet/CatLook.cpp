/*
 * Models a striped cat from distance fields and hangs its parts under a "CatLook" object for
 * animation clips to turn. Functions such as Trunk and Skull describe the shapes, Make meshes them
 * and takes the coloured markings from those meshes, and Meshes keeps the one finished set.
 * BuildCatLook then puts pivots at the hip, neck and tail points, with fur and markings as their
 * children. The clips find parts by name, as in "CatLook/Head", so a part renamed here has to be
 * renamed in the clips too.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "scenes/Builder.h"
#include "scenes/pet/Looks.h"
#include "scenes/pet/SoftShape.h"

namespace pet::petscene {

using namespace build;
using engine::Color;
using engine::Mesh;
using engine::PrimitiveType;
using soft::Blend;
using soft::Capsule;
using soft::Ellipsoid;

namespace {

const Color kFur{0.96f, 0.6f, 0.28f};
const Color kStripe{0.7f, 0.34f, 0.1f};
const Color kCream{1, 0.92f, 0.78f};
const Color kPink{0.98f, 0.58f, 0.64f};
const Color kEye{0.55f, 0.82f, 0.25f};
const Color kPupil{0.05f, 0.05f, 0.06f};

// Where the parts' pivots sit in the look (feet at y 0, facing +z); the clips turn them.
const Vector3 kBodyAt{0, 0.36f, 0};
const Vector3 kHeadAt{0, 0.52f, 0.3f};
const Vector3 kTailAt{0, 0.42f, -0.3f};
const Vector3 kFrontHip{0.1f, 0.25f, 0.2f};
const Vector3 kBackHip{0.11f, 0.25f, -0.2f};

// Floor, unlike truncation, keeps a pattern repeating evenly across zero: -0.25 gives 0.75, just
// as 1.75 does.
float Fraction(float v) { return v - std::floor(v); }

// The trunk in the body's own frame: chest and haunches on a soft spine, and the neck.
float Trunk(Vector3 p) {
    // The body mesh is placed at kBodyAt, so adding it back lets the numbers below be read as
    // heights above the feet.
    const Vector3 q = p + kBodyAt;  // in the look's frame
    float d = Ellipsoid(q, {0, 0.38f, 0.15f}, {0.165f, 0.17f, 0.2f});
    d = Blend(d, Ellipsoid(q, {0, 0.37f, -0.17f}, {0.185f, 0.18f, 0.2f}), 0.08f);
    d = Blend(d, Capsule(q, {0, 0.39f, -0.15f}, {0, 0.39f, 0.15f}, 0.15f), 0.06f);
    // The neck ends at {0, 0.54, 0.32}, close to the head's pivot at {0, 0.52, 0.3}, which keeps
    // the joint covered as the head turns.
    return Blend(d, Capsule(q, {0, 0.42f, 0.2f}, {0, 0.54f, 0.32f}, 0.1f), 0.08f);
}

// The head on its neck pivot: skull, cheeks, a little muzzle.
float Skull(Vector3 p) {
    float d = Ellipsoid(p, {0, 0.14f, 0.1f}, {0.19f, 0.165f, 0.165f});
    for (float side : {-1.0f, 1.0f}) d = Blend(d, Ellipsoid(p, {0.075f * side, 0.07f, 0.17f}, {0.1f, 0.08f, 0.09f}), 0.05f);
    return Blend(d, Ellipsoid(p, {0, 0.06f, 0.24f}, {0.085f, 0.06f, 0.05f}), 0.03f);
}

float FrontLeg(Vector3 p) {
    // The origin is the hip, 0.25 above the ground, so the foot's centre at -0.215 stands 0.035
    // above it.
    return Blend(Capsule(p, {0, 0.05f, 0}, {0, -0.19f, 0.01f}, 0.06f),
                 Ellipsoid(p, {0, -0.215f, 0.03f}, {0.072f, 0.04f, 0.085f}), 0.04f);
}

// A thigh blended onto the front leg. The foot stays the same, so one paw cut in Make fits both
// legs.
float BackLeg(Vector3 p) { return Blend(FrontLeg(p), Ellipsoid(p, {0, 0.03f, -0.02f}, {0.085f, 0.12f, 0.11f}), 0.06f); }

// Stripes across the back and down the flanks, the tabby's bands.
bool BackStripe(Vector3 p) {
    const Vector3 q = p + kBodyAt;
    if (q.y < 0.33f || q.z > 0.2f || q.z < -0.36f) return false;
    // A band repeats every 0.11 along z and fills 42% of that, about 0.046. On the spine, z 0.05
    // gives 0.45 / 0.11 = 4.09, in a band; z 0 gives 3.64, plain fur. The |x| term slides the
    // bands 0.04 towards the tail by the time they reach x 0.18, so they slant down the flanks.
    return Fraction((q.z + 0.4f + 0.04f * std::fabs(q.x) / 0.18f) / 0.11f) < 0.42f;
}

bool Underside(Vector3 p) {
    const Vector3 q = p + kBodyAt;
    // The belly, plus a narrow bib up the chest. Stripes need y of at least 0.33 and z of at most
    // 0.2, so the two patches never claim the same point.
    return q.y < 0.28f || (q.z > 0.26f && q.y < 0.5f && std::fabs(q.x) < 0.085f);
}

bool MuzzlePatch(Vector3 p) {
    const Vector3 q = p - Vector3{0, 0.045f, 0.22f};
    return (q.x * q.x) / (0.11f * 0.11f) + (q.y * q.y) / (0.07f * 0.07f) + (q.z * q.z) / (0.12f * 0.12f) < 1;
}

// Three bars on the forehead.
bool Forehead(Vector3 p) {
    // Bars start at x -0.06, 0 and 0.06, each about 0.025 wide. At x 0.01 the fraction is 0.17, a
    // bar; at 0.04 it is 0.67, a gap.
    return p.y > 0.2f && p.z > 0.05f && std::fabs(p.x) < 0.085f && Fraction((p.x + 0.3f) / 0.06f) < 0.42f;
}

// An ear: a rounded triangle standing on its base at y 0, its tip at y 0.17, facing +z.
float EarField(Vector3 p) {
    const float n = std::sqrt(0.17f * 0.17f + 0.07f * 0.07f);
    // Distance from the slanted edge running from x 0.07 at the base to y 0.17 at the tip,
    // negative inside. Dividing by n makes it a true length; |x| mirrors it to the other edge.
    const float side = (std::fabs(p.x) * 0.17f + p.y * 0.07f - 0.07f * 0.17f) / n;
    const float flat = std::fabs(p.z + 0.4f * p.x * p.x) - 0.022f;  // a little cupped
    // A point is inside only if it passes all three bounds, hence the max. Taking off 0.012 moves
    // every face outwards by that much, so the ear is 0.034 thick to either side of its middle.
    return std::max({side, flat, -p.y}) - 0.012f;
}

bool EarInside(Vector3 p) {
    const float n = std::sqrt(0.17f * 0.17f + 0.07f * 0.07f);
    // The same edge as in EarField, so change both together. Staying 0.022 within it leaves a rim
    // of fur round the pink.
    const float side = (std::fabs(p.x) * 0.17f + p.y * 0.07f - 0.07f * 0.17f) / n;
    return p.z > 0.0f && side < -0.022f && p.y > 0.02f;
}

struct CatMeshes {
    std::shared_ptr<Mesh> body, belly, stripes, head, muzzle, brow, frontLeg, backLeg, frontPaw, backPaw, tail, ear, earInside;
    std::shared_ptr<Mesh> tailRings[4];
};

const std::vector<Vector3> kTailPath{{0, 0, 0.06f}, {0, 0.02f, -0.1f}, {0, 0.12f, -0.25f}, {0, 0.3f, -0.32f},
                                      {0, 0.46f, -0.29f}, {0, 0.56f, -0.2f}};

CatMeshes Make() {
    CatMeshes m;
    // Each base mesh has to exist before the patches taken from it, since Patch is given the mesh
    // itself.
    m.body = soft::Surface(Trunk, {0, 0.02f, 0}, 0.5f, 56, 96, "CatBody");
    m.belly = soft::Patch(*m.body, Underside, 0.003f, "CatBelly");
    m.stripes = soft::Patch(*m.body, BackStripe, 0.003f, "CatStripes");
    m.head = soft::Surface(Skull, {0, 0.12f, 0.12f}, 0.35f, 32, 48, "CatHead");
    m.muzzle = soft::Patch(*m.head, MuzzlePatch, 0.002f, "CatMuzzle");
    m.brow = soft::Patch(*m.head, Forehead, 0.002f, "CatBrow");
    m.frontLeg = soft::Surface(FrontLeg, {0, -0.08f, 0.01f}, 0.25f, 20, 24, "CatFrontLeg");
    m.backLeg = soft::Surface(BackLeg, {0, -0.06f, 0}, 0.25f, 20, 24, "CatBackLeg");
    auto paw = [](Vector3 p) { return p.y < -0.19f; };
    m.frontPaw = soft::Patch(*m.frontLeg, paw, 0.002f, "CatFrontPaw");
    m.backPaw = soft::Patch(*m.backLeg, paw, 0.002f, "CatBackPaw");
    m.ear = soft::Surface(EarField, {0, 0.06f, 0}, 0.2f, 20, 24, "CatEar");
    m.earInside = soft::Patch(*m.ear, EarInside, 0.003f, "CatEarInside");
    m.tail = soft::Tube(kTailPath, 0.055f, 0.04f, 0, 1, 14, "CatTail");
    // Start and end of each ring as fractions of the tail's path; the last one runs to 1 and
    // colours the tip. The ring radii are 0.005 above the fur's so that the rings show over it.
    const float rings[4][2] = {{0.24f, 0.31f}, {0.43f, 0.5f}, {0.62f, 0.69f}, {0.84f, 1}};
    for (int i = 0; i < 4; ++i)
        m.tailRings[i] = soft::Tube(kTailPath, 0.06f, 0.045f, rings[i][0], rings[i][1], 14, "CatTailRing");
    return m;
}

// Built once, when the first cat is, and shared by every cat after it.
const CatMeshes& Meshes() {
    static const CatMeshes meshes = Make();
    return meshes;
}

GameObject* Turned(GameObject* part, Vector3 euler) {
    part->transform()->SetLocalEulerAngles(euler);
    return part;
}

// The clips turn the empty pivot, and fur and paw follow together. Both meshes have the hip as
// their origin, so they need no offset.
void Leg(const std::string& name, GameObject* look, Vector3 hip, bool back) {
    const CatMeshes& m = Meshes();
    GameObject* pivot = Object(name, look, hip);
    Model(name + "Fur", pivot, back ? m.backLeg : m.frontLeg, {}, kFur);
    Model(name + "Paw", pivot, back ? m.backPaw : m.frontPaw, {}, kCream);
}

void Head(GameObject* look) {
    const CatMeshes& m = Meshes();
    GameObject* head = Object("Head", look, kHeadAt);  // the neck
    Model("Skull", head, m.head, {}, kFur);
    Model("Muzzle", head, m.muzzle, {}, kCream);
    Model("Brow", head, m.brow, {}, kStripe);
    Shape(PrimitiveType::Sphere, "Nose", head, {0, 0.105f, 0.285f}, {0.055f, 0.035f, 0.035f}, kPink);
    for (float side : {-1.0f, 1.0f}) {
        const char* s = side < 0 ? "L" : "R";
        // Yaw and roll change sign with the side, so the ears mirror each other and both tips lean
        // outwards. The pink inside is a child of the ear and takes on its turn and scale.
        GameObject* ear = Turned(Model(std::string("Ear") + s, head, m.ear, {0.105f * side, 0.24f, 0.08f}, kFur),
                                 {-8, -18 * side, -22 * side});
        ear->transform()->SetLocalScale({0.8f, 0.72f, 0.8f});
        Model(std::string("EarInside") + s, ear, m.earInside, {}, kPink);
        Shape(PrimitiveType::Sphere, std::string("Eye") + s, head, {0.075f * side, 0.165f, 0.24f}, {0.08f, 0.09f, 0.05f},
              kEye);
        Shape(PrimitiveType::Sphere, std::string("Pupil") + s, head, {0.075f * side, 0.165f, 0.262f},
              {0.03f, 0.07f, 0.02f}, kPupil);
        // The 0.018 is not multiplied by side: both glints sit towards +x, as if lit from one
        // place.
        Shape(PrimitiveType::Sphere, std::string("Glint") + s, head, {0.075f * side + 0.018f, 0.19f, 0.27f},
              {0.02f, 0.02f, 0.01f}, Color::white());
        // The upper whisker, at y 0.076, tilts up towards its outer end and the lower, at 0.044,
        // tilts down, so they fan out on both cheeks.
        for (float tilt : {-8.0f, 8.0f})
            Turned(Shape(PrimitiveType::Cube, std::string("Whisker") + s, head,
                         {0.15f * side, 0.06f + tilt * 0.002f, 0.26f}, {0.16f, 0.006f, 0.006f}, Color::white()),
                   {0, 0, tilt * side});
    }
}

void Tail(GameObject* look) {
    const CatMeshes& m = Meshes();
    GameObject* tail = Object("Tail", look, kTailAt);
    Model("TailFur", tail, m.tail, {}, kFur);
    for (int i = 0; i < 4; ++i) Model("TailRing" + std::to_string(i), tail, m.tailRings[i], {}, kStripe);
}

}  // namespace

void BuildCatLook(GameObject* cat) {
    const CatMeshes& m = Meshes();
    GameObject* look = Object("CatLook", cat);
    // One smooth trunk with the neck; the belly and the bands lie on it.
    GameObject* body = Model("Body", look, m.body, kBodyAt, kFur);
    // Belly and stripes hang from the body so that they stretch with it when a clip scales it.
    // Legs, head and tail hang from the look instead and keep their size.
    Model("Belly", body, m.belly, {}, kCream);
    Model("Stripes", body, m.stripes, {}, kStripe);
    Leg("LegFL", look, {-kFrontHip.x, kFrontHip.y, kFrontHip.z}, false);
    Leg("LegFR", look, kFrontHip, false);
    Leg("LegBL", look, {-kBackHip.x, kBackHip.y, kBackHip.z}, true);
    Leg("LegBR", look, kBackHip, true);
    Head(look);
    Tail(look);
}

}  // namespace pet::petscene
