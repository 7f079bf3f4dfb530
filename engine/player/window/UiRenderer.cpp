/*
 * Sets up Dear ImGui with its SDL and OpenGL backends and frames each UI picture. Create must
 * succeed before NewFrame and Render are called, and those two come in pairs, with the drawing in
 * between. ImGui's context is global, so other code reaches the same draw lists without holding
 * this object.
 */
#include "engine/player/window/UiRenderer.h"

#include <GL/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>
#include <system_error>

#include "engine/player/window/GlContext.h"

namespace engine {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontAtlasPixels = 48;  // drawn smaller or larger from there

#ifdef __EMSCRIPTEN__
constexpr const char* kGlslVersion = "#version 300 es";  // WebGL 2
#else
constexpr const char* kGlslVersion = "#version 330 core";
#endif

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::Create(const GlContext& gl, std::string& error) {
    std::unique_ptr<UiRenderer> ui(new UiRenderer());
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
    // Used when the file is missing or cannot be loaded, so font() has something to refer to.
    if (!ui->font_) ui->font_ = io.Fonts->AddFontDefault();
    ImGui_ImplSDL2_InitForOpenGL(gl.window(), gl.context());
    // Undone by hand here, because the destructor does nothing until backendsReady_ is set.
    if (!ImGui_ImplOpenGL3_Init(kGlslVersion)) {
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
    // The backends keep their state in the ImGui context, so they shut down before it is
    // destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void UiRenderer::NewFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void UiRenderer::Render(int drawableWidth, int drawableHeight) {
    ImGui::Render();
    // The scene may have left another viewport set.
    glViewport(0, 0, drawableWidth, drawableHeight);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
