/*
 * Turns raw pixels into a PNG held in memory and passes it to the file writer. The size check
 * comes first, since the row filter indexes the pixels without further tests. Rows are then
 * filtered, compressed as one zlib stream and wrapped in chunks, each with its length and
 * checksum.
 */
#include "mediakit/PngWriter.h"

#include "mediakit/FileWriter.h"

#include <cstdlib>
#include <stdexcept>
#include <zlib.h>

namespace mediakit
{

namespace
{

// PNG stores integers with the high byte first: 640 becomes 00 00 02 80.
void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. With 100, 50
// and 60 the estimate is 90, the distances are 10, 40 and 30, and a wins. Ties must go to a, then
// b, then c, because decoders repeat the same choice.
int paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

} // namespace

std::vector<std::uint8_t> PngWriter::filterRows(int width, int height, int channels,
                                                const std::vector<std::uint8_t>& pixels)
{
    const size_t              stride = static_cast<size_t>(width) * channels;
    std::vector<std::uint8_t> out;
    // Each row gains one leading byte that names its filter.
    out.reserve((stride + 1) * height);
    std::vector<std::uint8_t> candidate(stride);
    std::vector<std::uint8_t> best(stride);
    for (int y = 0; y < height; ++y)
    {
        const std::uint8_t* row = &pixels[y * stride];
        const std::uint8_t* prev = y > 0 ? &pixels[(y - 1) * stride] : nullptr;
        long                bestScore = -1;
        int                 bestType = 0;
        for (int type = 0; type < 5; ++type)
        {
            long score = 0;
            for (size_t i = 0; i < stride; ++i)
            {
                // Neighbours are a whole pixel back, so each channel is predicted from itself, and
                // those outside the picture count as 0. They are read from the raw pixels, which
                // the decoder will have restored by then.
                const int a = i >= static_cast<size_t>(channels) ? row[i - channels] : 0;
                const int b = prev ? prev[i] : 0;
                const int c = (prev && i >= static_cast<size_t>(channels)) ? prev[i - channels] : 0;
                int       predicted = 0;
                switch (type)
                {
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = paeth(a, b, c);
                    break;
                default:
                    break;
                }
                // The difference wraps modulo 256, and the decoder's addition wraps back: 5 - 10
                // is stored as 251.
                const std::uint8_t v = static_cast<std::uint8_t>(row[i] - predicted);
                candidate[i] = v;
                // Bytes are scored as signed distances from zero, so 251 costs 5 rather than 251.
                score += v < 128 ? v : 256 - v;
            }
            // The negative start value makes the first filter win by default; on a tie the lower
            // type stays.
            if (bestScore < 0 || score < bestScore)
            {
                bestScore = score;
                bestType = type;
                // Swapping saves a copy. The old contents left in candidate do no harm, as the
                // next filter overwrites the full row.
                best.swap(candidate);
            }
        }
        out.push_back(static_cast<std::uint8_t>(bestType));
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

void PngWriter::appendChunk(std::vector<std::uint8_t>& out, const char type[4],
                            const std::vector<std::uint8_t>& data)
{
    // The length counts the data alone, while the checksum covers type and data; start is
    // therefore taken after the length is written.
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, &out[start], static_cast<uInt>(out.size() - start));
    appendBigEndian(out, static_cast<std::uint32_t>(crc));
}

std::vector<std::uint8_t> PngWriter::encode(int width, int height, int channels,
                                            const std::vector<std::uint8_t>& pixels)
{
    // Casting width first makes the whole product size_t, so a large picture does not overflow
    // int.
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() != static_cast<size_t>(width) * height * channels)
        throw std::runtime_error("PngWriter: pixel buffer does not match the picture size");

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header.push_back(8);                     // bits per channel
    header.push_back(channels == 4 ? 6 : 2); // colour type: RGBA or RGB
    header.insert(header.end(), {0, 0, 0});  // deflate, adaptive filtering, no interlace
    appendChunk(out, "IHDR", header);

    const std::vector<std::uint8_t> filtered = filterRows(width, height, channels, pixels);
    // compressBound gives the worst-case size. compress2 reads packedSize as the capacity and
    // replaces it with the bytes used, hence the resize afterwards.
    uLongf                          packedSize = compressBound(static_cast<uLong>(filtered.size()));
    std::vector<std::uint8_t>       packed(packedSize);
    if (compress2(packed.data(), &packedSize, filtered.data(), static_cast<uLong>(filtered.size()), 9) !=
        Z_OK)
        throw std::runtime_error("PngWriter: zlib failed to compress the picture");
    packed.resize(packedSize);
    appendChunk(out, "IDAT", packed);
    appendChunk(out, "IEND", {});
    return out;
}

void PngWriter::write(const std::string& path, int width, int height, int channels,
                      const std::vector<std::uint8_t>& pixels)
{
    // Encoding finishes before the writer is called, so a bad size throws without reaching the
    // file.
    FileWriter::write(path, encode(width, height, channels, pixels));
}

} // namespace mediakit
