#pragma once
#include <string>

namespace engine {

// Writes `width` x `height` RGBA pixels (rows top to bottom) as an RGB PNG file; the alpha is
// dropped. False with the reason in `error` when the file cannot be written.
bool WritePng(const std::string& path, const unsigned char* rgba, int width, int height, std::string& error);

}  // namespace engine
