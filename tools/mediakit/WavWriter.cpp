/*
 * Turns an AudioBuffer into the bytes of a WAV file in memory, then hands them to FileWriter. The
 * helpers append to a growing vector, so the order of calls in encode is the file's layout.
 */
#include "mediakit/WavWriter.h"

#include "mediakit/FileWriter.h"
#include "mediakit/Random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mediakit
{

namespace
{

// Low byte first, as RIFF requires: 0x1234 becomes 34 12. put32 relies on this for its halves.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::int16_t WavWriter::toPcm16(float sample, float dither)
{
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * 32767.0f + dither;
    // The second clamp is needed because dither is added after the first: 32767 + 0.8 rounds to
    // 32768, which would wrap to a negative sample.
    return static_cast<std::int16_t>(std::clamp(std::lround(scaled), -32768L, 32767L));
}

std::vector<std::uint8_t> WavWriter::encode(const AudioBuffer& sound, int channels)
{
    if (channels != 1 && channels != 2)
        throw std::runtime_error("WavWriter: only mono and stereo are written");
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(sound.frames() * channels * 2);
    const std::uint32_t sampleRate = static_cast<std::uint32_t>(sound.sampleRate());

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. One second of
    // 44100 Hz stereo has 176400 data bytes, so 176436 is written here.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16); // size of the format block
    put16(out, 1);  // integer PCM
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, sampleRate);
    put32(out, sampleRate * channels * 2);                // bytes per second
    put16(out, static_cast<std::uint16_t>(channels * 2)); // bytes per frame
    put16(out, 16);                                       // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);

    // A fixed seed, restarted per call, gives the same sound the same bytes.
    Random random(0x5EEDu);
    for (std::size_t i = 0; i < sound.frames(); ++i)
        for (int c = 0; c < channels; ++c)
        {
            const float value = c == 0 ? sound.left(i) : sound.right(i);
            // Silence stays digital silence; elsewhere the dither hides the 16-bit steps.
            const float dither = value == 0.0f ? 0.0f : (random.uniform() - random.uniform());
            put16(out, static_cast<std::uint16_t>(toPcm16(value, dither)));
        }
    return out;
}

void WavWriter::write(const std::string& path, const AudioBuffer& sound, int channels)
{
    // Encoding finishes before the writer is called, so a bad channel count throws without
    // touching the file.
    FileWriter::write(path, encode(sound, channels));
}

} // namespace mediakit
