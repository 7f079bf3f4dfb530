/*
 * Checks view and model matrices against independent answers: ViewProjection with ClipToScreen
 * against Camera::WorldToScreenPoint, LocalToWorld against Transform::TransformPoint, and
 * NormalMatrix against plain perpendicularity. The Projection fixture builds one camera per
 * parameter set, and its tests send world points through the matrices to get pixels or depth. They
 * also pin the signs used for depth and triangle winding.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/window/ViewMath.h"

using namespace engine;

namespace {

struct CameraCase {
    Vector3 position;
    Vector3 euler;
    float fov;
    int width, height;
};

class Projection : public ::testing::TestWithParam<CameraCase> {
protected:
    Runtime rt;
    Camera* camera = nullptr;

    void SetUp() override {
        const CameraCase& c = GetParam();
        Screen::SetSize(c.width, c.height);
        auto* go = GameObject::Create("Cam");
        camera = go->AddComponent<Camera>();
        camera->fieldOfView = c.fov;
        go->transform()->SetPosition(c.position);
        go->transform()->SetEulerAngles(c.euler);
    }
    // Screen is static and outlives the fixture, so a size such as 720x1280 would otherwise carry
    // over into later tests.
    void TearDown() override { Screen::SetSize(1280, 720); }

    // Takes a world point to pixels by the matrix path. The 1 in the fourth component makes the
    // translation count.
    Vector3 Project(Vector3 world) const {
        Vector4 clip = ViewProjection(*camera) * Vector4{world.x, world.y, world.z, 1};
        return ClipToScreen(clip, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    }
};

TEST_P(Projection, PutsPointsWhereTheCameraSaysTheyAreOnScreen) {
    Transform* t = camera->transform();
    // Points spread over the view at several depths, given in the camera's own frame.
    const Vector3 local[] = {{0, 0, 5}, {1, 0.5f, 3}, {-2, 1, 8}, {0.3f, -1.2f, 2}, {4, -3, 20}, {-0.1f, 0.1f, 0.5f}};
    for (Vector3 l : local) {
        // Each local z is positive, from 0.5 to 20, so no point falls behind the camera.
        Vector3 world = t->position() + t->rotation() * l;
        Vector3 expected = camera->WorldToScreenPoint(world);
        Vector3 got = Project(world);
        EXPECT_NEAR(got.x, expected.x, 0.01f) << "local " << l.x << "," << l.y << "," << l.z;
        EXPECT_NEAR(got.y, expected.y, 0.01f) << "local " << l.x << "," << l.y << "," << l.z;
        EXPECT_NEAR(got.z, expected.z, 1e-4f);
    }
}

TEST_P(Projection, MapsTheClipPlanesToTheDepthRange) {
    Transform* t = camera->transform();
    // Clip-space z means little before the divide by w; after it the near plane lands on -1 and
    // the far plane on 1.
    auto ndcDepth = [&](float distance) {
        Vector3 world = t->position() + t->forward() * distance;
        Vector4 clip = ViewProjection(*camera) * Vector4{world.x, world.y, world.z, 1};
        return clip.z / clip.w;
    };
    EXPECT_NEAR(ndcDepth(camera->nearClipPlane), -1, 1e-4f);
    EXPECT_NEAR(ndcDepth(camera->farClipPlane), 1, 1e-3f);
    EXPECT_LT(ndcDepth(2), ndcDepth(3));  // nearer wins the depth test
}

TEST_P(Projection, ShowsFacesTowardsTheCameraClockwiseAndMirroredOnesTheOtherWay) {
    // The renderer tells GL that front faces are clockwise, and counter-clockwise under a
    // mirroring transform; a mistake here culls every visible face.
    Transform* t = camera->transform();
    for (float mirror : {1.0f, -1.0f}) {
        auto mesh = CreatePrimitiveMesh(PrimitiveType::Cube);
        Matrix4 model = Matrix4::TRS(t->position() + t->forward() * 4, Quaternion::Euler(20, 35, 10), {mirror, 1, 1});
        Matrix3 normals = NormalMatrix(model);
        int facing = 0;
        for (size_t i = 0; i < mesh->triangles.size(); i += 3) {
            Vector3 w[3], s[3], n;
            for (size_t k = 0; k < 3; ++k) {
                auto v = static_cast<size_t>(mesh->triangles[i + k]);
                w[k] = model.MultiplyPoint(mesh->vertices[v]);
                s[k] = Project(w[k]);
                // The sum of the vertex normals stands for the face direction. It stays
                // unnormalised, as the dot product below needs just a sign and a small cut-off.
                n += normals.Multiply(mesh->normals[v]);
            }
            Vector3 centre = (w[0] + w[1] + w[2]) / 3.0f;
            float towards = Vector3::Dot(n, t->position() - centre);
            if (std::fabs(towards) < 1e-3f) continue;  // edge-on
            // Twice the signed area of the screen triangle, negative for clockwise when y points
            // up: (0,0), (0,1), (1,0) gives 0*0 - 1*1 = -1.
            float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
            bool clockwise = area < 0;
            // A face towards the camera is clockwise with mirror 1 and counter-clockwise with
            // mirror -1. A face turned away gives the opposite, so back faces are checked too.
            bool expectClockwise = (towards > 0) == (mirror > 0);
            EXPECT_EQ(clockwise, expectClockwise) << "triangle " << i / 3 << " mirror " << mirror;
            facing += towards > 0;
        }
        // Without this the loop could pass with no triangle facing the camera.
        EXPECT_GT(facing, 0);
        // A negative determinant is what reveals mirroring; rotation and translation leave its
        // sign alone.
        EXPECT_EQ(model.Determinant3() < 0, mirror < 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, Projection,
                         ::testing::Values(CameraCase{{0, 0, 0}, {0, 0, 0}, 60, 1280, 720},
                                           CameraCase{{3, 2, -10}, {15, -30, 0}, 45, 800, 600},
                                           CameraCase{{-1, 5, 4}, {60, 170, 5}, 75, 720, 1280},
                                           CameraCase{{0.5f, 1.5f, -2}, {-10, 90, -20}, 30, 1000, 1000}));

// Non-uniform scale above rotated children produces shear, which a single position, rotation and
// scale cannot express, so the matrix has to compose each level of the chain.
TEST(LocalToWorld, MatchesTransformPointDownAParentChainWithRotationAndScale) {
    Runtime rt;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", a->transform());
    auto* c = GameObject::Create("C", b->transform());
    a->transform()->SetPosition({1, 2, 3});
    a->transform()->SetLocalEulerAngles({0, 45, 0});
    a->transform()->SetLocalScale({2, 1, 0.5f});
    b->transform()->SetLocalPosition({0, 1, -2});
    b->transform()->SetLocalEulerAngles({30, 0, 10});
    b->transform()->SetLocalScale({1, 3, 1});
    c->transform()->SetLocalPosition({0.5f, 0, 1});
    c->transform()->SetLocalEulerAngles({0, -20, 40});

    Matrix4 m = LocalToWorld(*c->transform());
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0.3f, -2, 5}}) {
        Vector3 want = c->transform()->TransformPoint(p);
        Vector3 got = m.MultiplyPoint(p);
        EXPECT_LT((got - want).magnitude(), 1e-4f) << p.x << "," << p.y << "," << p.z;
    }
}

TEST(NormalMatrix, KeepsNormalsPerpendicularToSurfacesUnderNonUniformScale) {
    Matrix4 m = Matrix4::TRS({0, 0, 0}, Quaternion::Euler(10, 50, 0), {3, 1, 0.25f});
    // A surface spanned by two tangents; its transformed normal must stay at right angles to
    // both transformed tangents, which plain rotation-and-scale of the normal does not do.
    Vector3 t1 = Vector3{1, 1, 0}.normalized(), t2 = Vector3{0, 0, 1};
    Vector3 n = Vector3::Cross(t1, t2);
    // Before rotation, with a = 1/sqrt(2), n is (a, -a, 0) and t1 becomes (3a, a, 0). Scaling n
    // the same way would give a dot product of 9a*a - a*a = 4; dividing it by the scale gives
    // (a/3, -a, 0) and a dot product of 0.
    Vector3 tn = NormalMatrix(m).Multiply(n);
    // MultiplyPoint suits directions here because the translation is zero.
    Vector3 tt1 = m.MultiplyPoint(t1), tt2 = m.MultiplyPoint(t2);
    EXPECT_NEAR(Vector3::Dot(tn, tt1), 0, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(tn, tt2), 0, 1e-5f);
    EXPECT_GT(Vector3::Dot(tn, Vector3::Cross(tt1, tt2)), 0);  // still on the outside
}

}  // namespace
