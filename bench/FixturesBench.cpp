// Cost of the kitchen's fixtures. The juicer liquid's deformation per frame (the formula over
// every rest vertex, the write into the shown mesh and its normals) for the scene's mesh and
// for a 10,000-vertex mesh, against a plain function computing the same formula over the same
// vertices into a plain array in the same run: `ratio_vs_plain_formula` is what the component
// costs beyond the arithmetic (target at most 1.5). The tap dispatcher's cost per press on a
// kitchen of fixtures, against the bare ray cast it makes through the same point.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/Timing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/math/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "input/ClickDetector.h"
#include "input/InteractableItem.h"
#include "kitchen/BlenderLiquidEffect.h"

using namespace engine;

namespace {

constexpr double kStep = 0.02;

// How long each timed call runs here.
constexpr pet::bench::Timing kTiming{.warmup = 20, .batch = 20, .seconds = 0.2};

// A grid of n x n vertices over a gently curved surface, two triangles per cell.
std::shared_ptr<Mesh> Grid(int n) {
    auto mesh = std::make_shared<Mesh>();
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const float fx = static_cast<float>(x) / static_cast<float>(n - 1) - 0.5f;
            const float fz = static_cast<float>(z) / static_cast<float>(n - 1) - 0.5f;
            mesh->vertices.push_back({fx, 0.3f - fx * fx - fz * fz, fz});
        }
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            const int i = z * n + x;
            mesh->triangles.insert(mesh->triangles.end(), {i, i + n, i + 1, i + 1, i + n, i + n + 1});
        }
    mesh->RecalculateNormals();
    return mesh;
}

// The formula as plain arithmetic over an array, with the component's default settings.
void PlainFormula(const std::vector<Vector3>& in, std::vector<Vector3>& out, float t, float lo, float hi) {
    for (size_t i = 0; i < in.size(); ++i) {
        const Vector3 v = in[i];
        const float h = hi == lo ? 0 : std::clamp((v.y - lo) / (hi - lo), 0.0f, 1.0f);
        const float p = std::clamp(1.0f * t - h, 0.0f, 1.0f);
        const float a = 3 * v.y + 5 * t;
        const float n1 = Mathf::PerlinNoise(t + v.x, v.y);
        const float n2 = Mathf::PerlinNoise(v.z, t + v.y);
        out[i] = {v.x + 0.05f * std::cos(a) * p + (n1 - 0.5f) * 0.02f, v.y + 0.05f * std::sin(5 * t + 2 * v.x) * p,
                  v.z + 0.05f * std::sin(a) * p + (n2 - 0.5f) * 0.02f};
    }
}

void BM_LiquidDeformation(benchmark::State& state) {
    auto rt = std::make_unique<Runtime>();
    std::shared_ptr<Mesh> mesh = state.range(0) == 0 ? CreatePrimitiveMesh(PrimitiveType::Sphere) : Grid(100);
    auto* go = GameObject::Create("JuicerLiquid");
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    auto* liquid = go->AddComponent<pet::BlenderLiquidEffect>();
    rt->RunFor(0.5, kStep);  // started, half-way up the climb

    const std::vector<Vector3> rest = mesh->vertices;
    std::vector<Vector3> out(rest.size());
    float lo = rest[0].y, hi = rest[0].y;
    for (const Vector3& v : rest) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
    const float t = Time::time();
    const double plain = pet::bench::SecondsPerCall(kTiming, [&] {
        PlainFormula(rest, out, t, lo, hi);
        benchmark::DoNotOptimize(out.data());
    });

    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    for (auto _ : state) {
        liquid->ApplyLiquidEffect();
        benchmark::DoNotOptimize(liquid->displaced().data());
    }
    const double call = std::chrono::duration<double>(Clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    state.counters["vertices"] = static_cast<double>(rest.size());
    state.counters["us_per_frame"] = call * 1e6;
    state.counters["us_plain_formula"] = plain * 1e6;
    state.counters["ratio_vs_plain_formula"] = call / plain;
}

// A kitchen wall of fixtures in front of the camera; every press lands on the oven door.
void BM_TapDispatch(benchmark::State& state) {
    MemoryProgressStore store;
    Prefs::SetStore(&store);
    Screen::SetSize(1280, 720);
    {
        auto rt = std::make_unique<Runtime>();
        auto* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0, 4.5f, -4});
        camera->transform()->LookAt({0, 1, 5});
        camera->AddComponent<Camera>();
        auto* detector = camera->AddComponent<pet::ClickDetector>();
        const char* tags[] = {"DoorOpen", "FridgeDoor", "Fire", "Oven", "Exhaust", "Tap", "Add_Item", "Juicer_Cap", "Shake", "Dustbin"};
        for (int i = 0; i < 40; ++i) {
            auto* go = GameObject::Create("Fixture" + std::to_string(i));
            go->transform()->SetPosition({-6.0f + 0.3f * static_cast<float>(i), 1 + 0.3f * static_cast<float>(i % 3), 7.5f});
            go->AddComponent<BoxCollider>()->SetSize({0.25f, 0.25f, 0.25f});
            go->SetTag(i == 20 ? "Oven" : tags[i % 10]);
            go->AddComponent<pet::InteractableItem>();
        }
        rt->RunFor(0.1, kStep);
        Camera* cam = Camera::main();
        const Vector3 at = cam->WorldToScreenPoint(GameObject::Find("Fixture20")->transform()->position());
        PointerSample up, down;
        down.mousePosition = up.mousePosition = {at.x, at.y};
        down.mouseHeld = true;
        const Ray ray = cam->ScreenPointToRay({at.x, at.y});
        const double bare = pet::bench::SecondsPerCall(kTiming, [&] {
            RaycastHit hit;
            benchmark::DoNotOptimize(Physics::Raycast(ray, hit, 100, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
        });
        const int before = store.GetInt("Oven");
        long presses = 0;
        using Clock = std::chrono::steady_clock;
        auto start = Clock::now();
        for (auto _ : state) {
            rt->input().BeginFrame(up);
            rt->input().BeginFrame(down);
            detector->Update();
            ++presses;
        }
        const double call = std::chrono::duration<double>(Clock::now() - start).count() /
                            static_cast<double>(state.iterations());
        if (presses % 2 == 1 && store.GetInt("Oven") == before) state.SkipWithError("the presses did not reach the oven");
        state.counters["us_per_press"] = call * 1e6;
        state.counters["us_bare_raycast"] = bare * 1e6;
        state.counters["ratio_vs_bare_raycast"] = call / bare;
    }
    Prefs::SetStore(nullptr);
}

}  // namespace

BENCHMARK(BM_LiquidDeformation)->Arg(0)->Arg(1)->ArgName("grid")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapDispatch)->Unit(benchmark::kMicrosecond);
