#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Independent readers for what the media kit writes, used by the tests to check the files.

// An Ogg Vorbis stream decoded with libvorbisfile to interleaved 16-bit samples.
struct DecodedOgg
{
    int                channels = 0; // 0 when the stream could not be opened
    long               rate = 0;     // Hz
    long               frames = 0;   // samples per channel
    std::vector<short> samples;      // interleaved
};
DecodedOgg decodeOgg(const std::vector<std::uint8_t>& bytes);

// A whole file's bytes; empty when it cannot be read.
std::vector<std::uint8_t> readFile(const std::string& path);
