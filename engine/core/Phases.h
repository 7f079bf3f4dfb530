#pragma once

namespace engine {

// Where each engine service runs within the frame's phases (see "The frame" in
// engine/README.md), earliest first. One list for the whole engine: a new service that must
// run before or after another takes its place here rather than picking a number. Services in
// the same place run in the order they were created.
enum class ServiceOrder : int {
    AdNetwork,        // BeginFrame: the simulated ad network delivers its callbacks...
    ConsentSdk,       // ...then the consent SDK
    Physics,          // FixedStep: the physics step and its trigger events
    ColliderPresses,  // PointerEvents: presses on colliders come before...
    Default,          // (every service without a place of its own: audio, navigation, the game's)
    Animation,        // AfterUpdate: animators pose their transforms once agents have moved
    UiEvents,         // ...the UI's pointer events
    Window,           // EndFrame: the windowed player draws and presents after everything else
    Progress,         // FrameDone, scene loads, background: the progress store saves last
};

}  // namespace engine
