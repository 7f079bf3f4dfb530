/*
 * Builds a complete PNG in memory before opening the output: the pixels are repacked as unfiltered
 * RGB rows, deflated with zlib, and wrapped in chunks between a header and an end marker. A bad
 * size or a failed compression therefore returns before an existing file at the path is truncated.
 */
#include "engine/render/window/PngFile.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// PNG integers go most significant byte first, so 258 is appended as 0, 0, 1, 2 whatever the
// machine's own byte order.
void Be32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<unsigned char>(v >> shift));
}

void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    Be32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length is written, because the checksum covers the type and the data but not
    // the length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    Be32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool WritePng(const std::string& path, const unsigned char* rgba, int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "an image needs a size";
        return false;
    }
    // Each row: filter type 0 (none), then RGB.
    size_t rowBytes = static_cast<size_t>(width) * 3 + 1;
    std::vector<unsigned char> raw(rowBytes * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        unsigned char* row = raw.data() + rowBytes * static_cast<size_t>(y);
        row[0] = 0;
        const unsigned char* src = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x) std::memcpy(row + 1 + 3 * x, src + 4 * x, 3);
    }
    // The bound is the worst case for this input, so the output buffer is large enough; compress2
    // then replaces packedSize with the real length, to which the buffer is cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        error = "compression failed";
        return false;
    }
    packed.resize(packedSize);

    std::vector<unsigned char> header;
    Be32(header, static_cast<uint32_t>(width));
    Be32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter choice, no interlace
    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", packed);
    Chunk(file, "IEND", {});

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    // A failed open, write or closing flush leaves the stream in a failed state, so one test after
    // close covers all three.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine
