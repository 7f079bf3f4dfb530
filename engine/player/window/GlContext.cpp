/*
 * Opens an SDL window with an OpenGL context and can tell beforehand whether there is a display to
 * open it on. Open makes an empty GlContext and lets Create fill it step by step; if a step fails,
 * the half-built object is destroyed and its destructor releases just what was acquired. Create
 * tries its settings in order, with a new window for each, and leaves the chosen context current.
 */
#include "engine/player/window/GlContext.h"

#include <GL/gl.h>
#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

struct ContextTry {
    int major, minor;
    int samples;
};

// Needs a current context, since glGetString answers for that one. A null name counts as a
// hardware renderer.
bool SoftwareRenderer() {
    const GLubyte* name = glGetString(GL_RENDERER);
    std::string renderer = name ? reinterpret_cast<const char*>(name) : "";
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (renderer.find(software) != std::string::npos) return true;
    return false;
}

std::string GlText(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
}

}  // namespace

bool DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // Without X11 or Wayland SDL settles for a driver that shows nothing; that is no display,
    // unless SDL_VIDEODRIVER asked for it by name (screenshots on a machine without one).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver == "offscreen" || driver == "dummy";
    // With SDL_VIDEODRIVER=offscreen the driver is invisible but is the one asked for, so its
    // display counts; the same driver picked by SDL itself does not.
    bool any = SDL_GetNumVideoDisplays() > 0 && (!invisible || (asked && driver == asked));
    // SDL counts inits and quits, so a window that is already open keeps its video subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return any;
}

std::unique_ptr<GlContext> GlContext::Open(const std::string& title, int width, int height, std::string& error) {
    std::unique_ptr<GlContext> gl(new GlContext());
    if (!gl->Create(title, width, height, error)) return nullptr;
    return gl;
}

bool GlContext::Create(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL cannot open the display: ") + SDL_GetError();
        return false;
    }
    // Set only once the init has succeeded, so the destructor does not quit a subsystem this
    // object never held.
    videoReady_ = true;
#ifdef __EMSCRIPTEN__
    // The browser's WebGL 2 is OpenGL ES 3.0, drawn like the core profile.
    const ContextTry tries[] = {{3, 0, 4}, {3, 0, 0}};
    const int profile = SDL_GL_CONTEXT_PROFILE_ES;
#else
    // Multisampling is given up where the driver lacks it; the renderer needs 3.3 core.
    const ContextTry tries[] = {{3, 3, 4}, {3, 3, 0}};
    const int profile = SDL_GL_CONTEXT_PROFILE_CORE;
#endif
    std::string lastError;
    for (const ContextTry& t : tries) {
        // Attributes are global to SDL and shape the window as well as the context, so they are
        // set afresh before either is made.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, t.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, t.minor);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, t.samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, t.samples);
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            lastError = SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        // Asked only of a multisampled context; the try without samples is accepted on a software
        // renderer too.
        if (context_ && t.samples > 0 && SoftwareRenderer()) {
            // Drawn on the processor, multisampling costs half the frame: go without.
            SDL_GL_DeleteContext(context_);
            context_ = nullptr;
            lastError = "software renderer";
        } else if (context_) {
            break;
        }
        lastError = SDL_GetError();
        // A window's pixel format is settled when it is created, so the next try cannot reuse this
        // one.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!context_) {
        error = "no OpenGL 3.3 core context: " + lastError;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) Log::Warning(std::string("no vsync (") + SDL_GetError() + "); frames are paced by the clock");
    version_ = GlText(GL_VERSION) + " (" + GlText(GL_RENDERER) + ")";
    return true;
}

GlContext::~GlContext() {
    // The context goes before its window, and both before the video subsystem.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlContext::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
