#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace physicstest {
namespace {

struct Pose {
    Vector3 p;
    Quaternion q;
};

// A pile of mixed bodies dropped on a floor, pushed by a kinematic paddle, through a trigger.
std::vector<Pose> RunScene(double frame, int frames) {
    Runtime rt;
    std::vector<Rigidbody*> bodies;
    rt.RegisterScene("pile", [&] {
        GameObject::Create("floor")->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        auto* zone = GameObject::Create("zone");
        zone->transform()->SetPosition({1, 1, 0});
        auto* zc = zone->AddComponent<BoxCollider>();
        zc->SetSize({2, 2, 2});
        zc->SetIsTrigger(true);
        for (int i = 0; i < 12; ++i) {
            auto* go = GameObject::Create("item" + std::to_string(i));
            go->transform()->SetPosition({0.3f * (i % 3), 1.5f + 0.8f * i, 0.2f * (i % 4)});
            go->transform()->SetRotation(Quaternion::Euler(10.0f * i, 25.0f * i, 5.0f * i));
            if (i % 3 == 0) go->AddComponent<BoxCollider>()->SetSize({0.5f, 0.4f, 0.6f});
            else if (i % 3 == 1) go->AddComponent<SphereCollider>()->SetRadius(0.3f);
            else go->AddComponent<CapsuleCollider>()->SetRadius(0.2f);
            bodies.push_back(go->AddComponent<Rigidbody>());
        }
        auto* paddle = GameObject::Create("paddle");
        paddle->transform()->SetPosition({-4, 1, 0});
        paddle->AddComponent<BoxCollider>()->SetSize({0.3f, 1.5f, 3});
        auto* rb = paddle->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        bodies.push_back(rb);
    });
    rt.LoadSceneNow("pile");
    for (int f = 0; f < frames; ++f) {
        Rigidbody* paddle = bodies.back();
        paddle->MovePosition(paddle->position() + Vector3{0.03f, 0, 0});
        rt.Frame(frame);
    }
    std::vector<Pose> poses;
    for (Rigidbody* b : bodies) poses.push_back({b->position(), b->rotation()});
    return poses;
}

// FNV-1a over the bits of every coordinate, as 16 hex digits.
std::string Digest(const std::vector<Pose>& poses) {
    std::uint64_t h = 1469598103934665603ull;
    for (const Pose& pose : poses)
        for (float v : {pose.p.x, pose.p.y, pose.p.z, pose.q.x, pose.q.y, pose.q.z, pose.q.w}) {
            std::uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            for (int i = 0; i < 4; ++i) {
                h ^= (bits >> (8 * i)) & 0xffu;
                h *= 1099511628211ull;
            }
        }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// Two runs agree bit for bit, and with the poses recorded here: a change that moves both runs
// alike (the solver, the step, the shapes) shows too. A change meant to move them records the
// digests the failure prints; the ci and sanitizer builds give the same ones.
TEST(PhysicsDeterminism, TheSameSceneAndFrameTimesGiveTheSamePosesBitForBit) {
    const std::pair<double, const char*> runs[] = {{0.02, "abfb863cf1c6860b"}, {1 / 60.0, "5add7965da5978cf"}, {1 / 30.0, "9a5d5eedd5a8b054"}};
    for (const auto& [frame, digest] : runs) {
        std::vector<Pose> first = RunScene(frame, 240);
        std::vector<Pose> second = RunScene(frame, 240);
        ASSERT_EQ(first.size(), second.size());
        EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Pose)), 0) << frame;
        EXPECT_EQ(Digest(first), digest) << "frame " << frame;
        EXPECT_GT(first.back().p.x, 0.0f);  // the paddle went through the pile
        EXPECT_NE(first[3].p.x, 0.0f);      // and moved something
    }
}

}  // namespace
}  // namespace physicstest
