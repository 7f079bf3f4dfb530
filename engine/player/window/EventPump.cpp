/*
 * Drains the SDL queue once per call. Each event goes to ImGui first, then is either handled here
 * as a window or overlay matter or passed to the input; mouse buttons also switch the capture on
 * the way.
 */
#include "engine/player/window/EventPump.h"

#include <SDL.h>
#include <imgui_impl_sdl.h>

#include "engine/input/window/SdlInput.h"

namespace engine {

bool PumpEvents(SDL_Window* window, SdlInput& input, bool& overlay,
                const std::function<void(bool background)>& sendAway) {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        switch (e.type) {
            case SDL_QUIT:
                // Closing the window is leaving the game: it gets the pause it saves progress on.
                sendAway(true);
                open = false;
                break;
            case SDL_WINDOWEVENT:
                // Events of other windows are dropped here and do not reach the input.
                if (e.window.windowID != SDL_GetWindowID(window)) break;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Buttons are released before the game is sent away.
                    input.ReleaseAll();
                    sendAway(true);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    sendAway(false);
                }
                break;
            case SDL_KEYDOWN:
                // Key repeats are excluded, or holding F3 would flicker the overlay; the repeats
                // go to the input instead.
                if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) overlay = !overlay;
                else input.HandleEvent(e);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Keeps the button's release coming when a drag leaves the window.
                SDL_CaptureMouse(SDL_TRUE);
                input.HandleEvent(e);
                break;
            case SDL_MOUSEBUTTONUP:
                SDL_CaptureMouse(SDL_FALSE);
                input.HandleEvent(e);
                break;
            default: input.HandleEvent(e); break;
        }
        // The breaks above leave only the switch, so the loop needs its own exit.
        if (!open) break;
    }
    return open;
}

}  // namespace engine
