#pragma once

#include "mediakit/AudioBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mediakit
{

// Writes 16-bit PCM RIFF/WAVE files, mono (the left channel) or stereo.
class WavWriter
{
public:
    // The file's bytes: the canonical 44-byte header followed by the samples.
    static std::vector<std::uint8_t> encode(const AudioBuffer& sound, int channels);
    // Encodes and writes; throws std::runtime_error when the file cannot be written.
    static void write(const std::string& path, const AudioBuffer& sound, int channels);
    // A float sample as 16-bit PCM with a fixed triangular dither (so quiet tails fade out smoothly).
    static std::int16_t toPcm16(float sample, float dither);
};

} // namespace mediakit
