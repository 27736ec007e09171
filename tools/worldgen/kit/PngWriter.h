#pragma once

#include <cstdint>
#include <vector>

// Encodes eight-bit RGB or RGBA rows as a PNG (zlib, no filtering: the bytes depend only on
// the pixels, so every build writes the same file).
class PngWriter
{
public:
    static std::vector<uint8_t> encode(const std::vector<uint8_t>& pixels, int width, int height,
                                       int channels);
};
