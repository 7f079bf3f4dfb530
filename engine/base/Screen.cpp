/*
 * Keeps the drawing size and pixel density in process-wide variables, with setters that replace
 * unusable values.
 */
#include "engine/base/Screen.h"

#include <cmath>

namespace engine {

namespace {
int g_width = 1280;
int g_height = 720;
float g_pixelsPerDp = 1;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int width, int height) {
    // A zero or negative side becomes 1, so dividing by it stays defined.
    g_width = width > 0 ? width : 1;
    g_height = height > 0 ? height : 1;
}
float Screen::pixelsPerDp() { return g_pixelsPerDp; }
void Screen::SetPixelsPerDp(float pixels) { g_pixelsPerDp = std::isfinite(pixels) && pixels > 0 ? pixels : 1; }

}  // namespace engine
