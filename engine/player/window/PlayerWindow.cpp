#include "engine/player/window/PlayerWindow.h"

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl2.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/window/SdlAudio.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/window/PngFile.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/window/GlRenderer.h"
#include "engine/render/window/SceneDraws.h"
#include "engine/sdk/SdkServices.h"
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

struct ContextTry {
    int major, minor;
    bool core;
    int samples;
};

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontAtlasPixels = 48;  // drawn smaller or larger from there

// Dear ImGui's OpenGL3 renderer needs GL 3.0; a 2.1 context gets its fixed-function one.
bool UiRendererInit(bool core) { return core ? ImGui_ImplOpenGL3_Init("#version 330 core") : ImGui_ImplOpenGL2_Init(); }

void UiRendererShutdown(bool core) {
    if (core) ImGui_ImplOpenGL3_Shutdown();
    else ImGui_ImplOpenGL2_Shutdown();
}

void UiRendererNewFrame(bool core) {
    if (core) ImGui_ImplOpenGL3_NewFrame();
    else ImGui_ImplOpenGL2_NewFrame();
}

void UiRendererDraw(bool core, ImDrawData* data) {
    if (core) ImGui_ImplOpenGL3_RenderDrawData(data);
    else ImGui_ImplOpenGL2_RenderDrawData(data);
}

bool SoftwareRenderer() {
    const GLubyte* name = glGetString(GL_RENDERER);
    std::string renderer = name ? reinterpret_cast<const char*>(name) : "";
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

}  // namespace

bool DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Without X11 or Wayland SDL settles for a driver that shows nothing; that is no display,
    // unless SDL_VIDEODRIVER asked for it by name (screenshots on a machine without one).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver == "offscreen" || driver == "dummy";
    bool any = SDL_GetNumVideoDisplays() > 0 && (!invisible || (asked && driver == asked));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return any;
}

std::unique_ptr<PlayerWindow> PlayerWindow::Open(const PlayerWindowSettings& settings, std::string& error) {
    std::unique_ptr<PlayerWindow> w(new PlayerWindow());
    if (!w->Create(settings, error)) return nullptr;
    return w;
}

bool PlayerWindow::Create(const PlayerWindowSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL cannot open the display: ") + SDL_GetError();
        return false;
    }
    // Multisampling and then the core profile are given up in turn where the driver lacks them.
    const ContextTry tries[] = {{3, 3, true, 4}, {3, 3, true, 0}, {2, 1, false, 4}, {2, 1, false, 0}};
    std::string lastError;
    for (const ContextTry& t : tries) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, t.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, t.minor);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, t.core ? SDL_GL_CONTEXT_PROFILE_CORE : 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, t.samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, t.samples);
        window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            lastError = SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_ && t.samples > 0 && SoftwareRenderer()) {
            // Drawn on the processor, multisampling costs half the frame: go without.
            SDL_GL_DeleteContext(context_);
            context_ = nullptr;
            lastError = "software renderer";
        } else if (context_) {
            core_ = t.core;
            break;
        }
        lastError = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        error = "no OpenGL 3.3 or 2.1 context: " + lastError;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) Log::Warning(std::string("no vsync (") + SDL_GetError() + "); frames are paced by the clock");

    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    glVersion_ = text(GL_VERSION) + " (" + text(GL_RENDERER) + ")";
    if (!core_) Log::Warning("OpenGL 3.3 core is not available; drawing with OpenGL 2.1");

    renderer_ = GlRenderer::Create(core_, error);
    if (!renderer_) return false;

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no widgets, so no layout worth saving
    io.LogFilename = nullptr;
    std::error_code ec;
    // Latin text and the settings gear.
    static const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2699, 0x2699, 0};
    if (std::filesystem::exists(kFontPath, ec))
        font_ = io.Fonts->AddFontFromFileTTF(kFontPath, kFontAtlasPixels, nullptr, kGlyphs);
    if (!font_) font_ = io.Fonts->AddFontDefault();
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    if (!UiRendererInit(core_)) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        error = "Dear ImGui cannot draw with this OpenGL context";
        return false;
    }
    imguiReady_ = true;

    std::string audioError;
    audio_ = SdlAudio::Open(audioError);
    if (!audio_) Log::Warning("no sound device (" + audioError + "); playing silently");
    UpdateMetrics();
    return true;
}

PlayerWindow::~PlayerWindow() {
    audio_.reset();
    if (imguiReady_) {
        UiRendererShutdown(core_);
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    renderer_.reset();  // its GL objects go while the context is still there
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void PlayerWindow::UpdateMetrics() {
    SDL_GetWindowSize(window_, &metrics_.windowWidth, &metrics_.windowHeight);
    SDL_GL_GetDrawableSize(window_, &metrics_.drawableWidth, &metrics_.drawableHeight);
    metrics_.windowWidth = std::max(metrics_.windowWidth, 1);
    metrics_.windowHeight = std::max(metrics_.windowHeight, 1);
    metrics_.drawableWidth = std::max(metrics_.drawableWidth, 1);
    metrics_.drawableHeight = std::max(metrics_.drawableHeight, 1);
    pixelsPerPoint_ = static_cast<float>(metrics_.drawableWidth) / static_cast<float>(metrics_.windowWidth);
    input_.SetMetrics(metrics_);
    Screen::SetSize(metrics_.drawableWidth, metrics_.drawableHeight);
}

AdScreen PlayerWindow::adScreen() const {
    return {static_cast<float>(metrics_.drawableWidth), static_cast<float>(metrics_.drawableHeight), pixelsPerPoint_};
}

void PlayerWindow::Attach(Runtime& runtime) {
    UpdateMetrics();
    runtime.SetInputBackend(&input_);
    if (audio_) {
        audio_->SetBank(&runtime.Get<SoundBank>());
        runtime.Get<AudioOutput>().SetBackend(audio_.get());
    }
    runtime.Install(std::make_unique<WindowDrawing>(*this));
    runtime.Get<AdsService>().network.settings().screenWidth = metrics_.windowWidth;
    // A player answers the consent form; it does not answer itself as in the headless runner.
    runtime.Get<ConsentSdkService>().consent.settings().answersByItself = false;
    input_.claimPress = [this, &runtime](Vector2 p) {
        // The consent form is drawn over the ads, so it takes a press first.
        if (PressConsent(runtime.Get<ConsentSdkService>().consent, p, adScreen())) return true;
        ads::Network& network = runtime.Get<AdsService>().network;
        const bool showing = network.ShowingFullScreenAd().has_value();
        if (!PressAds(network, p, adScreen(), !recording_)) return false;
        if (showing && !network.ShowingFullScreenAd() && feed_.adClosed) feed_.adClosed();
        return true;
    };
}

bool PlayerWindow::HandleEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        switch (e.type) {
            case SDL_QUIT:
                // Closing the window is leaving the game: it gets the pause it saves progress on.
                SendAway(true);
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != SDL_GetWindowID(window_)) break;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    input_.ReleaseAll();
                    SendAway(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    SendAway(false);
                }
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) overlay_ = !overlay_;
                else input_.HandleEvent(e);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Keeps the button's release coming when a drag leaves the window.
                SDL_CaptureMouse(SDL_TRUE);
                input_.HandleEvent(e);
                break;
            case SDL_MOUSEBUTTONUP:
                SDL_CaptureMouse(SDL_FALSE);
                input_.HandleEvent(e);
                break;
            default: input_.HandleEvent(e); break;
        }
        if (!open) break;
    }
    return open;
}

void PlayerWindow::Record(PlayerFeed feed) {
    feed_ = std::move(feed);
    recording_ = true;
    SDL_SetWindowResizable(window_, SDL_FALSE);
}

void PlayerWindow::SendAway(bool background) {
    // Told first: a recording writes the trip before the frame it comes in.
    if (feed_.application) feed_.application(background);
    if (background) Application::EnterBackground();
    else Application::EnterForeground();
}

void PlayerWindow::DrawFrame(Runtime& runtime) {
    if (!inFrame_) return;
    if (Camera* camera = Camera::current()) {
        std::vector<MeshDraw> draws = CollectMeshDraws(runtime);
        drawsThisFrame_ = static_cast<int>(draws.size());
        renderer_->Draw(draws, ViewProjection(*camera), metrics_.drawableWidth, metrics_.drawableHeight);
    } else {
        drawsThisFrame_ = 0;
        renderer_->Clear(metrics_.drawableWidth, metrics_.drawableHeight);
    }

    ImDrawList& list = *ImGui::GetForegroundDrawList();
    UiViewport viewport{static_cast<float>(metrics_.drawableHeight), pixelsPerPoint_};
    EventSystem* events = EventSystem::current();
    DrawUiCommands(list, *font_, BuildUiDrawList(runtime, events ? events->hovered() : nullptr), viewport);
    if (auto* ads = runtime.Find<AdsService>()) DrawUiCommands(list, *font_, BuildAdDrawList(ads->network, adScreen()), viewport);
    if (auto* consent = runtime.Find<ConsentSdkService>())
        DrawUiCommands(list, *font_, BuildConsentDrawList(consent->consent, adScreen()), viewport);
    if (overlay_) DrawOverlay(runtime);
}

void PlayerWindow::DrawOverlay(Runtime& runtime) {
    int bodies = 0;
    if (auto* physics = runtime.Find<PhysicsWorld>()) bodies = physics->bulletWorld().getNumCollisionObjects();
    char text[160];
    std::snprintf(text, sizeof text, "%.2f ms  %d fixed steps\n%zu objects  %d bodies  %d draws",
                  frameSeconds_ * 1000.0, stepsThisFrame_, runtime.objectCount(), bodies, drawsThisFrame_);
    // Top middle: the banners take the corners.
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    float size = 22 * pixelsPerPoint_;
    ImVec2 extent = font_->CalcTextSizeA(size, 1e9f, 0, text);
    ImVec2 at{(static_cast<float>(metrics_.drawableWidth) - extent.x) / 2 / pixelsPerPoint_, 8};
    list.AddRectFilled({at.x - 8, at.y - 4}, {at.x + extent.x / pixelsPerPoint_ + 8, at.y + extent.y / pixelsPerPoint_ + 4},
                       IM_COL32(0, 0, 0, 170), 6);
    list.AddText(font_, size / pixelsPerPoint_, at, IM_COL32(255, 255, 160, 255), text);
}

bool PlayerWindow::SaveScreenshot(const std::string& path, std::string& error) {
    int w = metrics_.drawableWidth, h = metrics_.drawableHeight;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top, a bitmap's top to bottom.
    std::vector<unsigned char> flipped(pixels.size());
    size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(h - 1 - y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0)
        return WritePng(path, flipped.data(), w, h, error);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(flipped.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    bool ok = SDL_SaveBMP(surface, path.c_str()) == 0;
    if (!ok) error = SDL_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

void PlayerWindow::RenderFrame(Runtime& runtime, const double* dt) {
    UpdateMetrics();
    UiRendererNewFrame(core_);
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    inFrame_ = true;
    if (dt) {
        if (feed_.frame) feed_.frame(*dt);
        uint64_t before = runtime.time().fixedStepCount;
        runtime.Frame(*dt);
        stepsThisFrame_ = static_cast<int>(runtime.time().fixedStepCount - before);
    } else {
        // Drawing again without a frame of the game: the drawing subsystem is not called.
        DrawFrame(runtime);
    }
    inFrame_ = false;
    ImGui::Render();
    glViewport(0, 0, metrics_.drawableWidth, metrics_.drawableHeight);
    UiRendererDraw(core_, ImGui::GetDrawData());
}

bool PlayerWindow::Step(Runtime& runtime, double dt) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 begin = SDL_GetPerformanceCounter();
    bool open = HandleEvents();
    RenderFrame(runtime, &dt);
    SDL_GL_SwapWindow(window_);
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - begin) / frequency;
    frameSeconds_ = frameSeconds_ * 0.9 + spent * 0.1;
    return open;
}

bool PlayerWindow::Screenshot(Runtime& runtime, const std::string& path, std::string& error) {
    RenderFrame(runtime, nullptr);
    return SaveScreenshot(path, error);
}

int PlayerWindow::Run(Runtime& runtime, const PlayerLoopSettings& settings) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    // Swaps that do not wait for the display would spin the loop; the clock stands in.
    const double shortestFrame = vsync_ ? 1.0 / 240 : 1.0 / 60;
    int status = 0;
    while (HandleEvents() && !Application::quitRequested()) {
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = std::min(static_cast<double>(now - last) / frequency, settings.maxFrameTime);
        last = now;
        frameSeconds_ = frameSeconds_ * 0.9 + dt * 0.1;
        RenderFrame(runtime, &dt);

        bool done = false;
        if (!settings.screenshotPath.empty() &&
            static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency >= settings.screenshotAfter) {
            std::string error;
            if (SaveScreenshot(settings.screenshotPath, error)) {
                Log::Info("screenshot written to " + settings.screenshotPath);
            } else {
                Log::Error("screenshot " + settings.screenshotPath + " failed: " + error);
                status = 1;
            }
            done = true;
        }
        SDL_GL_SwapWindow(window_);
        if (done) break;

        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < shortestFrame) SDL_Delay(static_cast<Uint32>((shortestFrame - spent) * 1000.0));
    }
    return status;
}

}  // namespace engine
