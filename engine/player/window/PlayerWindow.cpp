/*
 * Joins the GL context, renderer, UI, input and sound to a Runtime and drives its frames in a
 * window. Attach installs a subsystem whose EndFrame calls back into DrawFrame, so the drawing
 * happens inside Runtime::Frame. RenderFrame puts that call between the UI's NewFrame and Render,
 * and inFrame_ marks the time in which drawing is allowed. Run and Step pump events, render and
 * swap, while Screenshot redraws without advancing the game. The metrics, refreshed at the start
 * of RenderFrame, are shared by the scene, the UI, the ads and the press handling.
 */
#include "engine/player/window/PlayerWindow.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <SDL.h>
#include <imgui.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/stack.h>
#endif

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/window/SdlAudio.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/player/window/EventPump.h"
#include "engine/player/window/Screenshot.h"
#include "engine/player/window/UiRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/window/GlRenderer.h"
#include "engine/render/window/SceneDraws.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/Prefs.h"
#include "engine/sdk/window/AdOverlay.h"
#include "engine/sdk/window/ConsentOverlay.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/window/ImGuiUi.h"
#include "engine/ui/window/UiDrawList.h"

namespace engine {

namespace {

// Draws the frame once the game's work for it is done.
class WindowDrawing final : public Subsystem {
public:
    explicit WindowDrawing(PlayerWindow& window) : window_(window) {}
    ServiceOrder order() const override { return ServiceOrder::Window; }
    void EndFrame() override { window_.DrawFrame(Runtime::current()); }

private:
    PlayerWindow& window_;
};

}  // namespace

std::unique_ptr<PlayerWindow> PlayerWindow::Open(const PlayerWindowSettings& settings, std::string& error) {
    std::unique_ptr<PlayerWindow> w(new PlayerWindow());
    if (!w->Create(settings, error)) return nullptr;
    return w;
}

bool PlayerWindow::Create(const PlayerWindowSettings& settings, std::string& error) {
    // The context must exist first, because the renderer and the UI are built on it. A failure of
    // any of these three ends the opening; a missing sound device is only logged.
    gl_ = GlContext::Open(settings.title, settings.width, settings.height, error);
    if (!gl_) return false;
    renderer_ = GlRenderer::Create(error);
    if (!renderer_) return false;
    ui_ = UiRenderer::Create(*gl_, error);
    if (!ui_) return false;
    std::string audioError;
    audio_ = SdlAudio::Open(audioError);
    if (!audio_) Log::Warning("no sound device (" + audioError + "); playing silently");
    pacing_ = std::make_unique<FramePacing>(gl_->vsync());
    UpdateMetrics();
    return true;
}

PlayerWindow::~PlayerWindow() = default;

void PlayerWindow::SetLook(RenderLook look) { renderer_->look = look; }

RenderStats PlayerWindow::renderStats() const { return renderer_->stats(); }

// Window sizes are in points and drawable sizes in pixels, and the two differ on high-density
// displays: 1280 points over 2560 pixels gives 2 pixels per point. Each size is held at 1 or more,
// so the division here cannot meet a zero.
void PlayerWindow::UpdateMetrics() {
    SDL_Window* window = gl_->window();
    SDL_GetWindowSize(window, &metrics_.windowWidth, &metrics_.windowHeight);
    SDL_GL_GetDrawableSize(window, &metrics_.drawableWidth, &metrics_.drawableHeight);
    metrics_.windowWidth = std::max(metrics_.windowWidth, 1);
    metrics_.windowHeight = std::max(metrics_.windowHeight, 1);
    metrics_.drawableWidth = std::max(metrics_.drawableWidth, 1);
    metrics_.drawableHeight = std::max(metrics_.drawableHeight, 1);
    pixelsPerPoint_ = static_cast<float>(metrics_.drawableWidth) / static_cast<float>(metrics_.windowWidth);
    input_.SetMetrics(metrics_);
    Screen::SetSize(metrics_.drawableWidth, metrics_.drawableHeight);
    Screen::SetPixelsPerDp(pixelsPerPoint_);
}

// Drawing and press handling both take this value, so an ad is pressed on the same screen measures
// it was drawn with.
AdScreen PlayerWindow::adScreen() const {
    return {static_cast<float>(metrics_.drawableWidth), static_cast<float>(metrics_.drawableHeight), pixelsPerPoint_};
}

void PlayerWindow::Attach(Runtime& runtime) {
    UpdateMetrics();
    runtime.SetInputBackend(&input_);
    // Null when no sound device could be opened; the runtime's audio output is then left as it is.
    if (audio_) {
        audio_->SetBank(&runtime.Get<SoundBank>());
        runtime.Get<AudioOutput>().SetBackend(audio_.get());
    }
    runtime.Install(std::make_unique<WindowDrawing>(*this));
    // In window points, unlike the pixels given to Screen: 1280, not 2560, at 2 pixels per point.
    runtime.Get<AdsService>().network.settings().screenWidth = metrics_.windowWidth;
    // A player answers the consent form; it does not answer itself as in the headless runner.
    runtime.Get<ConsentSdkService>().consent.settings().answersByItself = false;
    // True means that the consent form or an ad took the press. The lambda refers to this window
    // and the runtime, so it must not be called once either is gone. It reads recording_ and feed_
    // at the time of the press, so a Record made after Attach still takes effect.
    input_.claimPress = [this, &runtime](Vector2 p) {
        // The consent form is drawn over the ads, so it takes a press first.
        if (PressConsent(runtime.Get<ConsentSdkService>().consent, p, adScreen())) return true;
        ads::Network& network = runtime.Get<AdsService>().network;
        const bool showing = network.ShowingFullScreenAd().has_value();
        if (!PressAds(network, p, adScreen(), !recording_)) return false;
        // A full-screen ad that was up before the press and is gone after it was closed by that
        // press. One that stays up reports nothing.
        if (showing && !network.ShowingFullScreenAd() && feed_.adClosed) feed_.adClosed();
        return true;
    };
}

void PlayerWindow::Record(PlayerFeed feed) {
    feed_ = std::move(feed);
    recording_ = true;
    SDL_SetWindowResizable(gl_->window(), SDL_FALSE);
}

void PlayerWindow::SendAway(bool background) {
    // Told first: a recording writes the trip before the frame it comes in.
    if (feed_.application) feed_.application(background);
    if (background) Application::EnterBackground();
    else Application::EnterForeground();
}

void PlayerWindow::DrawFrame(Runtime& runtime) {
    // A runtime frame run outside RenderFrame has no UI frame open, and ImGui's draw lists may not
    // be written then.
    if (!inFrame_) return;
    if (Camera* camera = Camera::current()) {
        std::vector<MeshDraw> draws = CollectMeshDraws(runtime);
        drawsThisFrame_ = static_cast<int>(draws.size());
        renderer_->Draw(draws, ViewProjection(*camera), camera->transform()->position(), metrics_.drawableWidth,
                        metrics_.drawableHeight);
    } else {
        // Without a camera there is no scene to draw, but the frame is still cleared and the UI
        // still goes on top.
        drawsThisFrame_ = 0;
        renderer_->Clear(metrics_.drawableWidth, metrics_.drawableHeight);
    }

    ImDrawList& list = *ImGui::GetForegroundDrawList();
    ImFont& font = ui_->font();
    UiViewport viewport{static_cast<float>(metrics_.drawableHeight), pixelsPerPoint_};
    EventSystem* events = EventSystem::current();
    // Everything goes into one list, where later entries cover earlier ones: game UI, ads, consent
    // form, overlay, notice. The press handler set in Attach asks the consent form before the ads
    // to match.
    DrawUiCommands(list, font, BuildUiDrawList(runtime, events ? events->hovered() : nullptr), viewport);
    if (auto* ads = runtime.Find<AdsService>()) DrawUiCommands(list, font, BuildAdDrawList(ads->network, adScreen()), viewport);
    if (auto* consent = runtime.Find<ConsentSdkService>())
        DrawUiCommands(list, font, BuildConsentDrawList(consent->consent, adScreen()), viewport);
    if (overlay_) DrawOverlay(runtime);
    if (progressUnsaved_ || !Prefs::store()->saving()) DrawUnsavedNotice();
}

void PlayerWindow::DrawUnsavedNotice() {
    static const char kText[] = "Progress is not being saved";
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    ImFont* font = &ui_->font();
    // Text is measured in pixels but the list takes window points, so extents are divided by the
    // scale. At 2 pixels per point the text is measured at 48 and drawn at 24.
    float size = 24 * pixelsPerPoint_;
    ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, kText);
    // Bottom middle, clear of the banners in the corners and of the game's own buttons' row.
    const float width = static_cast<float>(metrics_.drawableWidth) / pixelsPerPoint_;
    const float height = static_cast<float>(metrics_.drawableHeight) / pixelsPerPoint_;
    // Centred, with the text's lower edge 12 points above the bottom: in a window 720 points high
    // the text ends at 708 and its box at 713.
    ImVec2 at{(width - extent.x / pixelsPerPoint_) / 2, height - extent.y / pixelsPerPoint_ - 12};
    list.AddRectFilled({at.x - 10, at.y - 5}, {at.x + extent.x / pixelsPerPoint_ + 10, at.y + extent.y / pixelsPerPoint_ + 5},
                       IM_COL32(120, 20, 20, 210), 6);
    list.AddText(font, size / pixelsPerPoint_, at, IM_COL32(255, 255, 255, 255), kText);
}

void PlayerWindow::DrawOverlay(Runtime& runtime) {
    int bodies = 0;
    // Counts every collision object in the Bullet world, not just moving bodies, and stays 0
    // without physics.
    if (auto* physics = runtime.Find<PhysicsWorld>()) bodies = physics->bulletWorld().getNumCollisionObjects();
    char text[200];
    const RenderStats& gpu = renderer_->stats();
    // A frame of 0.0167 seconds reads as 16.70 ms. Text longer than the buffer is cut, not
    // overrun.
    std::snprintf(text, sizeof text, "%.2f ms  %d fixed steps\n%zu objects  %d bodies  %d draws (%d calls, %d shadow)",
                  pacing_->frameSeconds() * 1000.0, stepsThisFrame_, runtime.objectCount(), bodies, drawsThisFrame_,
                  gpu.drawCalls, gpu.shadowDrawCalls);
    // Top middle: the banners take the corners.
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    ImFont* font = &ui_->font();
    float size = 22 * pixelsPerPoint_;
    ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, text);
    // Centred in pixels, then turned into points: text 800 pixels wide on a 2560-pixel drawable at
    // scale 2 starts at (2560 - 800) / 2 / 2 = 440.
    ImVec2 at{(static_cast<float>(metrics_.drawableWidth) - extent.x) / 2 / pixelsPerPoint_, 8};
    list.AddRectFilled({at.x - 8, at.y - 4}, {at.x + extent.x / pixelsPerPoint_ + 8, at.y + extent.y / pixelsPerPoint_ + 4},
                       IM_COL32(0, 0, 0, 170), 6);
    list.AddText(font, size / pixelsPerPoint_, at, IM_COL32(255, 255, 160, 255), text);
}

// With `dt` the game advances and DrawFrame is reached through the installed subsystem; with null
// the game's time stands still and DrawFrame is called directly. The picture is left in the back
// buffer without a swap, so the caller can still read it.
void PlayerWindow::RenderFrame(Runtime& runtime, const double* dt) {
    UpdateMetrics();
    ui_->NewFrame();
    inFrame_ = true;
    if (dt) {
        // Told before the game runs, so a recording has the frame's length ahead of whatever
        // happens in it.
        if (feed_.frame) feed_.frame(*dt);
        uint64_t before = runtime.time().fixedStepCount;
        runtime.Frame(*dt);
        // The counter keeps running from frame to frame, so the difference is this frame's share:
        // 100 before and 103 after gives 3. A redraw keeps the last value.
        stepsThisFrame_ = static_cast<int>(runtime.time().fixedStepCount - before);
    } else {
        // Drawing again without a frame of the game: the drawing subsystem is not called.
        DrawFrame(runtime);
    }
    inFrame_ = false;
    ui_->Render(metrics_.drawableWidth, metrics_.drawableHeight);
}

bool PlayerWindow::Pump() {
    return PumpEvents(gl_->window(), input_, overlay_, [this](bool away) { SendAway(away); });
}

bool PlayerWindow::Step(Runtime& runtime, double dt) {
    uint64_t begin = pacing_->Now();
    // A close seen here still lets this frame run and be shown; the caller learns of it from the
    // result.
    bool open = Pump();
    RenderFrame(runtime, &dt);
    gl_->Swap();
    pacing_->Record(pacing_->SecondsSince(begin));
    return open;
}

bool PlayerWindow::Screenshot(Runtime& runtime, const std::string& path, std::string& error) {
    // Nothing is swapped between drawing and reading, so the pixels saved are the ones just drawn.
    RenderFrame(runtime, nullptr);
    return SaveScreenshot(metrics_.drawableWidth, metrics_.drawableHeight, path, error);
}

#ifdef __EMSCRIPTEN__
// The browser draws only between calls into the page, so it calls the frame: each one runs as
// an iteration of the loop. Run never returns: leaving it for the browser unwinds the calls
// that led here, but their objects (the launch: runtime, store, window) stay in memory. Once
// the program's start has been unwound, the stack is set back to here for good, so that every
// later call into the program (the frames, SDL's input and sound, the page's queries) runs
// below those objects and never overwrites them.
int PlayerWindow::Run(Runtime& runtime, const PlayerLoopSettings& settings) {
    struct Loop {
        PlayerWindow* window;
        Runtime* runtime;
        double maxFrameTime;
    };
    // Static, because the browser passes this address to the callback long after Run's own call
    // has been unwound.
    static Loop loop;
    loop = {this, &runtime, settings.maxFrameTime};
    pacing_->Start();
    EM_ASM({ var launchStack = $0; addOnPostRun(function() { stackRestore(launchStack); }); },
           emscripten_stack_get_current());
    // A rate of 0 leaves the timing to the browser's animation frames, and `true` makes the call
    // abandon Run's stack, so the return below is not reached.
    emscripten_set_main_loop_arg(
        [](void* arg) {
            Loop& l = *static_cast<Loop*>(arg);
            if (!l.window->Pump() || Application::quitRequested()) {
                emscripten_cancel_main_loop();
                return;
            }
            double dt = l.window->pacing_->BeginFrame(l.maxFrameTime);
            l.window->RenderFrame(*l.runtime, &dt);
            l.window->gl_->Swap();
            EM_ASM({ if (Module["pawFrameDrawn"]) Module["pawFrameDrawn"](); });  // the page counts them
        },
        &loop, 0, true);
    return 0;
}
#else
int PlayerWindow::Run(Runtime& runtime, const PlayerLoopSettings& settings) {
    pacing_->Start();
    int status = 0;
    // Events come first, so a close ends the loop before another frame is run. A quit requested
    // during a frame still lets that frame be shown.
    while (Pump() && !Application::quitRequested()) {
        double dt = pacing_->BeginFrame(settings.maxFrameTime);
        RenderFrame(runtime, &dt);

        bool done = false;
        // Taken before the swap, after which the back buffer's contents are undefined. With
        // screenshotAfter at 2, the first frame to finish drawing at 2 seconds or later is saved.
        if (!settings.screenshotPath.empty() && pacing_->secondsSinceStart() >= settings.screenshotAfter) {
            std::string error;
            if (SaveScreenshot(metrics_.drawableWidth, metrics_.drawableHeight, settings.screenshotPath, error)) {
                Log::Info("screenshot written to " + settings.screenshotPath);
            } else {
                Log::Error("screenshot " + settings.screenshotPath + " failed: " + error);
                status = 1;
            }
            // A failed write ends the loop just as a good one does, and only the exit status tells
            // them apart.
            done = true;
        }
        gl_->Swap();
        if (done) break;
        pacing_->EndFrame();
    }
    return status;
}
#endif

}  // namespace engine
