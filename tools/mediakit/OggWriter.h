#pragma once

#include "mediakit/AudioBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mediakit
{

// Writes Ogg Vorbis files with libvorbisenc in variable bit-rate mode. The stream serial number is
// fixed, so the same sound always gives the same bytes.
class OggWriter
{
public:
    // The file's bytes; `quality` is libvorbis' VBR quality (-0.1 .. 1.0), channels 1 or 2.
    static std::vector<std::uint8_t> encode(const AudioBuffer& sound, int channels, float quality,
                                            int serial = 0x5A56);
    // Encodes and writes; throws std::runtime_error when encoding or writing fails.
    static void write(const std::string& path, const AudioBuffer& sound, int channels, float quality,
                      const std::string& title, int serial = 0x5A56);

private:
    static std::vector<std::uint8_t> encodeTitled(const AudioBuffer& sound, int channels, float quality,
                                                  const std::string& title, int serial);
};

} // namespace mediakit
