/*
 * Encodes eight-bit pixels as a PNG in memory. encode puts a filter byte before each row,
 * compresses the rows with zlib into a single IDAT chunk and frames everything through chunk,
 * which relies on put32 for its numbers.
 */
#include "kit/PngWriter.h"

#include <stdexcept>
#include <zlib.h>

namespace
{
// PNG stores integers with the highest byte first, whatever the machine's own order.
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length, which is why start is taken
    // after the length is written.
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<uint32_t>(crc));
}
} // namespace

std::vector<uint8_t> PngWriter::encode(const std::vector<uint8_t>& pixels, int width, int height,
                                       int channels)
{
    // Expects tightly packed rows, so pixels must hold at least width * channels * height bytes.
    // An RGB picture of 2 x 2 has rows of 6 bytes, 7 with the filter byte, and 14 in raw.
    const size_t         rowBytes = static_cast<size_t>(width) * channels;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * height);
    for (int y = 0; y < height; ++y)
    {
        raw.push_back(0); // filter type: none
        raw.insert(raw.end(), pixels.begin() + y * rowBytes, pixels.begin() + (y + 1) * rowBytes);
    }
    // The worst-case size goes in and compress2 replaces it with the real one, to which packed is
    // then cut.
    uLongf               packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        throw std::runtime_error("png: compression failed");
    packed.resize(packedSize);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(width));
    put32(header, static_cast<uint32_t>(height));
    header.push_back(8);                     // bit depth
    // Any channel count other than 4 is declared as RGB, so callers must pass 3 or 4.
    header.push_back(channels == 4 ? 6 : 2); // colour type: RGBA or RGB
    header.push_back(0);                     // deflate
    header.push_back(0);                     // adaptive filtering (each row says none)
    header.push_back(0);                     // no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}
