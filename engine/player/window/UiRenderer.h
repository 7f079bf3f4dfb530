#pragma once
#include <memory>
#include <string>

struct ImFont;

namespace engine {

class GlContext;

// Dear ImGui on a window's OpenGL context, from creation to shutdown: its context, the font
// atlas (Latin text and the settings gear), the SDL platform backend and the OpenGL 3 renderer
// backend (a 3.3 core context). The UI is drawn through the
// foreground draw list between NewFrame and Render. Must not outlive the GL context.
class UiRenderer {
public:
    // Null with the reason in `error` when Dear ImGui cannot draw with this context.
    static std::unique_ptr<UiRenderer> Create(const GlContext& gl, std::string& error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    ImFont& font() const { return *font_; }

    // Opens a UI frame: from here to Render the draw lists may be written.
    void NewFrame();
    // Closes the frame and draws it over the whole drawable.
    void Render(int drawableWidth, int drawableHeight);

private:
    UiRenderer() = default;

    bool backendsReady_ = false;
    ImFont* font_ = nullptr;
};

}  // namespace engine
