// Cost of a handheld tool's drag. One physics step of a shampoo held on the cat's back (a ray
// through the pointer, the coupled and clamped target, a move request, the 0.15-unit sphere
// overlap and its tag check, the sound and stroke tests), with the ten foam spots full of live
// blobs, is measured against a plain sphere overlap of the same radius at the same place in the
// same world: `ratio_vs_overlap` is what the tool adds to the one physics query it cannot avoid.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/Timing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "tools/DestroySoapBubble.h"
#include "tools/FoamTool.h"

using namespace engine;

namespace {

constexpr double kStep = 0.02;

// How long each timed call runs here.
constexpr pet::bench::Timing kTiming{.warmup = 50, .batch = 50, .seconds = 0.2};

// The pool side: the camera behind, the cat's bath body with twelve spots, a shelf with the
// shampoo, and a few solids about, as in the bath.
struct Bath {
    std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
    pet::ShampoGreen* shampoo = nullptr;
    Rigidbody* body = nullptr;
    Transform* cat = nullptr;

    Bath() {
        Screen::SetSize(1280, 720);
        auto* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({4, 3.5f, -12});
        camera->transform()->LookAt({4, 0.5f, -4});
        camera->AddComponent<Camera>();

        auto* painter = GameObject::Create("FoamPainters")->AddComponent<pet::ShampoPainterGreen>();
        painter->foamPrefab = {"GreenFoam", [](GameObject& root) {
                                   CreatePrimitive(PrimitiveType::Sphere, "GreenFoamBlob", root.transform());
                                   root.AddComponent<pet::DestroySoapBubble>()->Bubble = &root;
                               }};
        auto* catBody = GameObject::Create("Particle");
        catBody->SetTag("BathBody");
        catBody->transform()->SetPosition({4, 0.45f, -8});
        auto* volume = catBody->AddComponent<BoxCollider>();
        volume->SetSize({0.7f, 1, 1});
        volume->SetIsTrigger(true);
        for (int i = 0; i < 12; ++i)
            GameObject::Create("FoamSpot" + std::to_string(i), catBody->transform())
                ->transform()
                ->SetLocalPosition({-0.2f + 0.1f * static_cast<float>(i % 5), 0.14f, -0.3f + 0.15f * static_cast<float>(i / 5)});
        cat = catBody->transform();
        for (int i = 0; i < 6; ++i) {
            auto* solid = GameObject::Create("Solid" + std::to_string(i));
            solid->transform()->SetPosition({1.5f + static_cast<float>(i), 0.5f, -6});
            solid->AddComponent<BoxCollider>()->SetSize({0.3f, 1, 0.3f});
        }

        auto* origin = GameObject::Create("ShampoGreenOrigin");
        origin->transform()->SetPosition({4, 1.17f, -6});
        auto* go = GameObject::Create("ShampoGreen");
        go->transform()->SetPosition({4, 1.17f, -6});
        go->AddComponent<BoxCollider>()->SetSize({0.12f, 0.24f, 0.12f});
        body = go->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        shampoo = go->AddComponent<pet::ShampoGreen>();
        shampoo->knifeOrigin = origin->transform();
        shampoo->cuttableTag = "BathBody";
        shampoo->yzRatio = 1.5f;
        shampoo->minBounds = {1.6f, 0.6f, -8.6f};
        shampoo->maxBounds = {6.4f, 1.35f, -5.8f};
        shampoo->sliceSound = AudioClip("scrub.wav", 0.6f);
        rt->Frame(kStep);

        Vector3 p = Camera::main()->WorldToScreenPoint(body->position());
        rt->scriptedInput().Press({p.x, p.y});
        for (int i = 0; i < 30 && !shampoo->dragging(); ++i) rt->Frame(kStep);
        p = Camera::main()->WorldToScreenPoint(cat->position());
        rt->scriptedInput().MoveTo({p.x, p.y});
        // Scrub until every one of the ten spots holds a blob.
        for (int i = 0; i < 600 && Blobs() < 10; ++i) rt->Frame(kStep);
    }
    int Blobs() const {
        int n = 0;
        for (Transform* spot : cat->children()) n += spot->childCount();
        return n;
    }
    // The tool's work for one physics step, the pointer swaying over the cat's back.
    void DragStep(int i) {
        Vector3 p = Camera::main()->WorldToScreenPoint(cat->position());
        rt->scriptedInput().MoveTo({p.x + static_cast<float>(i % 20), p.y});
        rt->input().BeginFrame(rt->scriptedInput().state());
        shampoo->FixedUpdate();
    }
};

void BM_ToolDragStep(benchmark::State& state) {
    Bath bath;
    if (!bath.shampoo->dragging() || bath.Blobs() != 10) {
        state.SkipWithError("the shampoo did not foam the cat's ten spots");
        return;
    }
    int i = 0;
    auto plainOverlap = [&] { benchmark::DoNotOptimize(Physics::OverlapSphere(bath.body->position(), 0.15f)); };
    const double before = pet::bench::SecondsPerCall(kTiming, plainOverlap);

    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    for (auto _ : state) bath.DragStep(++i);
    const double step = std::chrono::duration<double>(Clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    // Before and after the tool's steps, so that neither side has the warmer caches.
    const double overlap = (before + pet::bench::SecondsPerCall(kTiming, plainOverlap)) / 2;

    state.counters["blobs"] = bath.Blobs();
    state.counters["us_drag_step"] = step * 1e6;
    state.counters["us_overlap"] = overlap * 1e6;
    state.counters["ratio_vs_overlap"] = step / overlap;
}

}  // namespace

BENCHMARK(BM_ToolDragStep)->Unit(benchmark::kMicrosecond);
