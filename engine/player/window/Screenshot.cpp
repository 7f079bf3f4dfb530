/*
 * Copies the frame just drawn from OpenGL into memory, turns it upright and writes it as PNG or
 * BMP. It must run with the context current and before the buffers are swapped.
 */
#include "engine/player/window/Screenshot.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/render/window/PngFile.h"

namespace engine {

bool SaveScreenshot(int width, int height, const std::string& path, std::string& error) {
    int w = width, h = height;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top, a bitmap's top to bottom.
    std::vector<unsigned char> flipped(pixels.size());
    size_t row = static_cast<size_t>(w) * 4;
    // With 720 rows, row 0 of the result comes from row 719 of what GL returned.
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(h - 1 - y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    // The length check keeps size() - 4 from wrapping on short paths. The match is case-sensitive,
    // so ".PNG" gives a bitmap.
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0)
        return WritePng(path, flipped.data(), w, h, error);
    // The surface borrows the pixels, so `flipped` must outlive it.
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

}  // namespace engine
