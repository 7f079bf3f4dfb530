#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// Whether SDL can open a display here at all.
bool DisplayAvailable();

// An SDL window with its OpenGL context, current on this thread. Contexts are tried in turn:
// 3.3 core with 4x multisampling, then without; on a software renderer
// multisampling is given up. Holds SDL's video subsystem while it lives.
class GlContext {
public:
    // Null with the reason in `error` when no window or no context can be had.
    static std::unique_ptr<GlContext> Open(const std::string& title, int width, int height, std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Window* window() const { return window_; }
    void* context() const { return context_; }
    // Swaps wait for the display; without, the loop paces itself by the clock.
    bool vsync() const { return vsync_; }
    // The driver's version and renderer, as "version (renderer)".
    const std::string& version() const { return version_; }

    void Swap();

private:
    GlContext() = default;
    bool Create(const std::string& title, int width, int height, std::string& error);

    bool videoReady_ = false;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
    std::string version_;
};

}  // namespace engine
