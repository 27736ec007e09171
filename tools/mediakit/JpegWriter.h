#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mediakit
{

// Writes baseline JPEG files with libjpeg (no EXIF or time stamp, so the bytes do not vary).
class JpegWriter
{
public:
    // Encodes RGB pixels (3 bytes each, rows top to bottom); quality 1..100.
    static std::vector<std::uint8_t> encode(int width, int height, const std::vector<std::uint8_t>& rgb,
                                            int quality);
    // Encodes and writes; throws std::runtime_error on a bad size or a failed write.
    static void write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb,
                      int quality);
};

} // namespace mediakit
