// The launch: its services and the frame loop. Scenes, the objects' lifecycle and the facades
// have files of their own (RuntimeScenes.cpp, RuntimeLifecycle.cpp, RuntimeFacades.cpp).
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/LaunchStatic.h"
#include "engine/core/Layers.h"
#include "engine/math/Random.h"

namespace engine {

namespace {
constexpr double kStepEpsilon = 1e-9;
}  // namespace

Runtime::Runtime(RuntimeSettings settings) : settings_(settings), scheduler_(time_) {
    assert(!current_ && "only one Runtime at a time");
    current_ = this;
    detail::g_launchTime = &time_;
    detail::g_launchInput = &input_;
    time_.fixedDeltaTime = settings.fixedDeltaTime;
    inputBackend_ = &scriptedInput_;
    ResetLaunchStatics();
    Random::InitState(settings.seed);
    LayerMask::ResetNames();
}

Runtime::~Runtime() {
    DestroyAll(false);
    // Services go in reverse order of creation; subsystems may use services made before them.
    subsystems_.clear();
    services_.clear();
    detail::g_launchTime = nullptr;
    detail::g_launchInput = nullptr;
    current_ = nullptr;
}

void Runtime::AddSubsystem(Subsystem* s) {
    subsystems_.push_back(s);
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](Subsystem* a, Subsystem* b) { return a->order() < b->order(); });
}

// ---- the frame -------------------------------------------------------------------------------

template <void (Component::*Hook)()>
void Runtime::RunList(List l) {
    ++listLock_[l];
    // Components enabled during this pass are appended and first run in the next frame.
    auto& list = lists_[l];
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (!c->started_) {
            // Enabled after this frame's Starts (during Update): it begins next frame.
            if (Hook == &Component::LateUpdate) continue;
            c->started_ = true;
            c->Start();
            if (list[i] != c) continue;  // Start disabled or destroyed it
        }
        (c->*Hook)();
    }
    --listLock_[l];
    if (listLock_[l] == 0) CompactList(l);
}

void Runtime::Frame(double dt) {
    if (inFrame_) {
        Log::Error("Runtime::Frame called from inside a frame: ignored");
        return;
    }
    inFrame_ = true;
    // The services of this frame: one created during it joins in the next. The buffer is kept,
    // so a steady frame allocates nothing.
    frameSubsystems_ = subsystems_;
    const std::vector<Subsystem*>& subsystems = frameSubsystems_;

    // 1. Time.
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(dt);
    time_.unscaledTime += dt;
    double scaled = dt * time_.timeScale;
    time_.deltaTime = static_cast<float>(scaled);
    time_.time += scaled;

    // 2. Input.
    PointerSample sample;
    inputBackend_->Sample(sample);
    input_.BeginFrame(sample);
    for (Subsystem* s : subsystems) s->BeginFrame();

    // 3. Fixed steps.
    fixedAccumulator_ += scaled;
    // Pending Starts run before the first FixedUpdate of their components.
    if (time_.timeScale > 0 && fixedAccumulator_ + kStepEpsilon >= time_.fixedDeltaTime) FlushStarts();
    while (time_.timeScale > 0 && fixedAccumulator_ + kStepEpsilon >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        RunList<&Component::FixedUpdate>(kFixed);
        for (Subsystem* s : subsystems) s->FixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
        ++time_.fixedStepCount;
        scheduler_.ResumeFixedStep();
    }

    // 4. Presses on colliders, then UI events.
    for (Subsystem* s : subsystems) s->PointerEvents();

    // 5. Starts, then Update.
    FlushStarts();
    RunList<&Component::Update>(kUpdate);

    // 6. Sequences, then delayed calls.
    scheduler_.ResumeFrame();
    scheduler_.RunDueInvokes();
    for (Subsystem* s : subsystems) s->AfterUpdate();

    // 7. LateUpdate, destroys, drawing, end-of-frame waits.
    RunList<&Component::LateUpdate>(kLate);
    ProcessDestroys();
    for (Subsystem* s : subsystems) s->EndFrame();
    scheduler_.ResumeEndOfFrame();
    ProcessDestroys();

    // 8. Scene load.
    if (pendingLoad_ >= 0) PerformSceneLoad(pendingLoad_);
    for (Subsystem* s : subsystems) s->FrameDone();
    inFrame_ = false;
}

void Runtime::RunFor(double seconds, double dt) {
    long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i) Frame(dt);
}

}  // namespace engine
