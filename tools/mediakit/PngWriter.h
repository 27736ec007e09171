#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mediakit
{

// Writes 8-bit PNG files (RGB or RGBA) with zlib. No time stamp or other varying chunk is written,
// so the same pixels always give the same bytes.
class PngWriter
{
public:
    // Encodes `pixels` (rows top to bottom, `channels` 3 or 4 bytes per pixel) as PNG bytes.
    static std::vector<std::uint8_t> encode(int width, int height, int channels,
                                            const std::vector<std::uint8_t>& pixels);
    // Encodes and writes the file; throws std::runtime_error on a bad size or a failed write.
    static void write(const std::string& path, int width, int height, int channels,
                      const std::vector<std::uint8_t>& pixels);

private:
    // Filters every row with the PNG filter that gives the smallest sum of magnitudes (a standard heuristic).
    static std::vector<std::uint8_t> filterRows(int width, int height, int channels,
                                                const std::vector<std::uint8_t>& pixels);
    static void                      appendChunk(std::vector<std::uint8_t>& out, const char type[4],
                                                 const std::vector<std::uint8_t>& data);
};

} // namespace mediakit
