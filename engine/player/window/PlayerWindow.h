#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/input/window/SdlInput.h"
#include "engine/player/window/FramePacing.h"
#include "engine/player/window/GlContext.h"
#include "engine/render/window/GlRenderer.h"
#include "engine/sdk/window/AdOverlay.h"

namespace engine {

class Runtime;
class SdlAudio;
class UiRenderer;

struct PlayerWindowSettings {
    std::string title = "Paw House";
    int width = 1280, height = 720;  // window points
};

struct PlayerLoopSettings {
    double maxFrameTime = 0.1;   // longer real frames (a stall, a dragged window) count as this
    std::string screenshotPath;  // when set: a .bmp of the window after screenshotAfter seconds, then quit
    double screenshotAfter = 2;
};

// What the window feeds the game besides its pointer, told to whoever records the session.
struct PlayerFeed {
    std::function<void(double dt)> frame;               // the length of the frame about to run
    std::function<void(bool background)> application;  // the window sent the game away (true) or back
    std::function<void()> adClosed;                     // the player closed the full-screen ad
};

// The windowed player's platform: an SDL window with an OpenGL context (3.3 core),
// the renderer, Dear ImGui for the UI, the mouse and touch input and the sound device. The
// window must outlive any runtime attached to it.
class PlayerWindow {
public:
    static std::unique_ptr<PlayerWindow> Open(const PlayerWindowSettings& settings, std::string& error);
    ~PlayerWindow();
    PlayerWindow(const PlayerWindow&) = delete;
    PlayerWindow& operator=(const PlayerWindow&) = delete;

    // Gives the runtime this window's pointer, screen, sound and drawing (a Subsystem that
    // draws at the end of each frame), and sizes full-width banners to the window.
    void Attach(Runtime& runtime);
    // Records the session from now on: `feed` hears what the window feeds the game, and a
    // press on an ad's body or on a banner is taken but clicks nothing (a replay has no ads
    // to press); the window keeps its size, which a replay cannot follow. Call after Attach.
    void Record(PlayerFeed feed);
    // The window's pointer, for a backend that stands between it and the runtime.
    InputBackend& input() { return input_; }
    // Plays frames at the display's pace until the window is closed or the game quits.
    // Returns the exit status.
    int Run(Runtime& runtime, const PlayerLoopSettings& settings);
    // One frame of exactly `dt` seconds, drawn and shown (a script's fixed step; the pointer
    // is then the script's). False once the window has been closed.
    bool Step(Runtime& runtime, double dt);
    // Draws the runtime's current state again and saves it: PNG when the path ends in ".png",
    // else a bitmap. False with the reason in `error` when it cannot be written.
    bool Screenshot(Runtime& runtime, const std::string& path, std::string& error);
    // The frame-time overlay (F3 toggles it): frame time, fixed steps, objects, bodies, draws.
    bool overlay() const { return overlay_; }
    // A line at the bottom of the screen, "Progress is not being saved", shown while this is
    // set (the player chose to play on without the store) or while the store is not saving.
    void SetProgressUnsaved(bool on) { progressUnsaved_ = on; }

    // How the scene is shaded (the cartoon look unless told), and what the last frame's
    // drawing cost in GPU calls.
    void SetLook(RenderLook look);
    RenderStats renderStats() const;

    const std::string& glVersion() const { return gl_->version(); }

    // Used by the drawing subsystem during the frame.
    void DrawFrame(Runtime& runtime);

private:
    PlayerWindow() = default;
    bool Create(const PlayerWindowSettings& settings, std::string& error);
    void UpdateMetrics();
    bool Pump();                     // the window's events; false once it is closed
    void SendAway(bool background);  // to the background (true) or back, told to a recording first
    // Runs one frame of the game (when `dt` is set) and draws it into the back buffer.
    void RenderFrame(Runtime& runtime, const double* dt);
    void DrawOverlay(Runtime& runtime);
    void DrawUnsavedNotice();
    AdScreen adScreen() const;

    // In the order of making; they go in the reverse one (the GL objects and the UI before
    // the context).
    std::unique_ptr<GlContext> gl_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<FramePacing> pacing_;
    bool inFrame_ = false;  // a UI frame is open, so the draw lists may be written
    SdlInput input_;
    WindowMetrics metrics_;
    float pixelsPerPoint_ = 1;
    bool overlay_ = false;
    bool progressUnsaved_ = false;
    bool recording_ = false;
    PlayerFeed feed_;
    uint64_t lastStepCount_ = 0;  // fixed steps before the frame being drawn
    int stepsThisFrame_ = 0;
    int drawsThisFrame_ = 0;
};

}  // namespace engine
