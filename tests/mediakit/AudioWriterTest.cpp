/*
 * Encodes generated sounds with the WAV and Ogg writers and checks what comes out. WAV header
 * fields and samples are picked straight out of the byte vector with the little-endian readers,
 * while Ogg output is judged by decoding it again with libvorbisfile. The helper tone supplies
 * most of the input and makes the right channel the negated left, so a mono encoding that averaged
 * both channels would come out silent.
 */
#include "MediaDecoders.h"

#include "mediakit/OggWriter.h"
#include "mediakit/WavWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace mediakit;

namespace
{

// The caller must keep at + 3 inside the vector. The top byte is widened to unsigned before its
// shift, because a value of 0x80 or more moved up by 24 bits does not fit the int it would be
// promoted to.
std::uint32_t read32(const std::vector<std::uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t read16(const std::vector<std::uint8_t>& b, size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

AudioBuffer tone(int rate, double seconds, double hz)
{
    AudioBuffer sound(rate, static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < sound.frames(); ++i)
    {
        const float s = static_cast<float>(0.5 * std::sin(6.283185307 * hz * i / rate));
        sound.left(i) = s;
        sound.right(i) = -s;
    }
    return sound;
}

} // namespace

TEST(WavWriter, HeaderDescribesSixteenBitPcm)
{
    struct Case
    {
        int channels;
        int rate;
    };
    for (const Case c : {Case{1, 44100}, Case{2, 44100}, Case{2, 22050}})
    {
        const AudioBuffer               sound = tone(c.rate, 0.1, 440.0);
        const std::vector<std::uint8_t> wav = WavWriter::encode(sound, c.channels);
        // Two bytes per sample: 0.1 s at 44100 Hz is 4410 frames, so stereo gives 17640 data
        // bytes, a 17684-byte file and a RIFF size of 17676.
        const std::uint32_t             data = static_cast<std::uint32_t>(sound.frames() * c.channels * 2);
        // A wrong size must end the test here, since the reads below index the header unchecked.
        ASSERT_EQ(wav.size(), 44u + data);
        EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
        EXPECT_EQ(read32(wav, 4), 36u + data);
        EXPECT_EQ(std::memcmp(wav.data() + 8, "WAVEfmt ", 8), 0);
        EXPECT_EQ(read32(wav, 16), 16u);
        EXPECT_EQ(read16(wav, 20), 1u) << "integer PCM";
        EXPECT_EQ(read16(wav, 22), c.channels);
        EXPECT_EQ(read32(wav, 24), static_cast<std::uint32_t>(c.rate));
        EXPECT_EQ(read32(wav, 28), static_cast<std::uint32_t>(c.rate * c.channels * 2));
        EXPECT_EQ(read16(wav, 32), c.channels * 2);
        EXPECT_EQ(read16(wav, 34), 16u);
        EXPECT_EQ(std::memcmp(wav.data() + 36, "data", 4), 0);
        EXPECT_EQ(read32(wav, 40), data);
    }
}

TEST(WavWriter, SamplesAreClampedAndSilenceStaysExact)
{
    AudioBuffer sound(44100, 4);
    sound.left(0) = 0.0f;
    sound.left(1) = 2.0f; // past full scale
    sound.left(2) = -2.0f;
    sound.left(3) = 0.5f;
    const std::vector<std::uint8_t> wav = WavWriter::encode(sound, 1);
    // Mono samples sit two bytes apart from offset 44, and the cast brings back the sign that
    // read16 drops. The bounds leave room for scaling by either 32767 or 32768.
    EXPECT_EQ(static_cast<std::int16_t>(read16(wav, 44)), 0);
    EXPECT_GE(static_cast<std::int16_t>(read16(wav, 46)), 32766);
    EXPECT_LE(static_cast<std::int16_t>(read16(wav, 48)), -32766);
    EXPECT_NEAR(static_cast<std::int16_t>(read16(wav, 50)), 16384, 2);
    EXPECT_THROW(WavWriter::encode(sound, 3), std::runtime_error);
}

TEST(OggWriter, DecodesToTheExactLengthAndChannels)
{
    for (int channels : {1, 2})
    {
        const AudioBuffer sound = tone(44100, 1.37, 330.0);
        const DecodedOgg  decoded = decodeOgg(OggWriter::encode(sound, channels, 0.3f));
        EXPECT_EQ(decoded.channels, channels);
        EXPECT_EQ(decoded.rate, 44100);
        EXPECT_EQ(decoded.frames, static_cast<long>(sound.frames()))
            << "a loop must not gain or lose samples";
        // The tone survives the lossy coding: its RMS is 0.5 / sqrt(2) of full scale.
        double sum = 0.0;
        for (short s : decoded.samples)
            sum += (s / 32768.0) * (s / 32768.0);
        // Squaring makes the opposite signs of the channels irrelevant, so one figure serves mono
        // and stereo.
        EXPECT_NEAR(std::sqrt(sum / decoded.samples.size()), 0.3536, 0.02);
    }
}

TEST(OggWriter, SameSoundGivesTheSameBytes)
{
    const AudioBuffer sound = tone(44100, 0.8, 220.0);
    // Ogg pages carry a stream serial number, so one drawn at random would already make these two
    // encodings differ.
    EXPECT_EQ(OggWriter::encode(sound, 2, 0.3f), OggWriter::encode(sound, 2, 0.3f));
    EXPECT_EQ(WavWriter::encode(sound, 2), WavWriter::encode(sound, 2));
}
