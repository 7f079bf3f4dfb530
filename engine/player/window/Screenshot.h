#pragma once
#include <string>

namespace engine {

// Reads the current OpenGL back buffer (`width` x `height` pixels) and saves it: PNG when the
// path ends in ".png", else a bitmap. False with the reason in `error` when it cannot be written.
bool SaveScreenshot(int width, int height, const std::string& path, std::string& error);

}  // namespace engine
