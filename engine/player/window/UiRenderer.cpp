#include "engine/player/window/UiRenderer.h"

#include <GL/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#ifndef __EMSCRIPTEN__
#include <imgui_impl_opengl2.h>
#endif
#include <imgui_impl_sdl.h>

#include <filesystem>
#include <system_error>

#include "engine/player/window/GlContext.h"

namespace engine {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontAtlasPixels = 48;  // drawn smaller or larger from there

#ifdef __EMSCRIPTEN__
// WebGL 2 always has the OpenGL3 renderer's GLSL ES 3.00; there is no fixed-function one.
constexpr const char* kGlslVersion = "#version 300 es";
bool Gl2Init() { return false; }
void Gl2Shutdown() {}
void Gl2NewFrame() {}
void Gl2Render(ImDrawData*) {}
#else
constexpr const char* kGlslVersion = "#version 330 core";
bool Gl2Init() { return ImGui_ImplOpenGL2_Init(); }
void Gl2Shutdown() { ImGui_ImplOpenGL2_Shutdown(); }
void Gl2NewFrame() { ImGui_ImplOpenGL2_NewFrame(); }
void Gl2Render(ImDrawData* data) { ImGui_ImplOpenGL2_RenderDrawData(data); }
#endif

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create(const GlContext& gl, std::string& error) {
    std::unique_ptr<UiRenderer> ui(new UiRenderer(gl.coreProfile()));
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no widgets, so no layout worth saving
    io.LogFilename = nullptr;
    std::error_code ec;
    // Latin text and the settings gear.
    static const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2699, 0x2699, 0};
    if (std::filesystem::exists(kFontPath, ec))
        ui->font_ = io.Fonts->AddFontFromFileTTF(kFontPath, kFontAtlasPixels, nullptr, kGlyphs);
    if (!ui->font_) ui->font_ = io.Fonts->AddFontDefault();
    ImGui_ImplSDL2_InitForOpenGL(gl.window(), gl.context());
    // Dear ImGui's OpenGL3 renderer needs GL 3.0; a 2.1 context gets its fixed-function one.
    bool ready = ui->core_ ? ImGui_ImplOpenGL3_Init(kGlslVersion) : Gl2Init();
    if (!ready) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        error = "Dear ImGui cannot draw with this OpenGL context";
        return nullptr;
    }
    ui->backendsReady_ = true;
    return ui;
}

UiRenderer::~UiRenderer() {
    if (!backendsReady_) return;
    if (core_) ImGui_ImplOpenGL3_Shutdown();
    else Gl2Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void UiRenderer::NewFrame() {
    if (core_) ImGui_ImplOpenGL3_NewFrame();
    else Gl2NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void UiRenderer::Render(int drawableWidth, int drawableHeight) {
    ImGui::Render();
    glViewport(0, 0, drawableWidth, drawableHeight);
    if (core_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    else Gl2Render(ImGui::GetDrawData());
}

}  // namespace engine
