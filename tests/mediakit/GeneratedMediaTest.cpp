// Checks the media that the build generated into the game's Media folder: sizes, formats, sound
// lengths, clean ends, music loudness and seamless loops.
#include "MediaDecoders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <jpeglib.h>
#include <png.h>

namespace
{

// ZV_GAME_DIR has to be defined as a string by the build; the closing slash lets the tests append
// relative names directly.
const std::string kMedia = std::string(ZV_GAME_DIR) + "/Media/";

// A width of 0 means that the picture could not be read, so a size check also catches a missing
// file.
struct Picture
{
    int                       width = 0;
    int                       height = 0;
    std::vector<std::uint8_t> rgba; // decoded pixels, 4 bytes each
};

// Uses libpng's simplified interface: the first call parses the header, the second decodes into a
// buffer of the requested format. An unreadable file and a file without an alpha channel both come
// back as an empty Picture, so callers need only look at the size.
Picture readPng(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = readFile(path);
    Picture                         p;
    png_image                       image{};
    image.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return p;
    // This has to be noted before the next line replaces the file's own format; afterwards the
    // flag would be set for every picture.
    const bool hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE depends on the format, so the buffer can be sized only once RGBA has been
    // chosen.
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr) || !hasAlpha)
        return Picture();
    // The size is filled in last, so that the early return above for a bad header still hands back
    // width 0.
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    return p;
}

Picture readJpeg(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = readFile(path);
    Picture                         p;
    if (bytes.empty())
        return p;
    jpeg_decompress_struct info;
    jpeg_error_mgr         errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), bytes.size());
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK)
    {
        // Must come after jpeg_read_header, which sets the default output format, and before
        // jpeg_start_decompress, which acts on it. JCS_EXT_RGBA is a libjpeg-turbo extension; its
        // four bytes per pixel match the layout that meanBrightness indexes.
        info.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&info);
        // The output size is read only after jpeg_start_decompress, which settles it.
        p.width = static_cast<int>(info.output_width);
        p.height = static_cast<int>(info.output_height);
        p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
        while (info.output_scanline < info.output_height)
        {
            // jpeg_read_scanlines advances output_scanline itself, so the row address is worked
            // out anew on each pass and the loop needs no counter of its own.
            JSAMPROW row = &p.rgba[static_cast<size_t>(info.output_scanline) * p.width * 4];
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return p;
}

// Mean brightness (0..255) of the columns [x0, x1).
double meanBrightness(const Picture& p, int x0, int x1)
{
    double sum = 0.0;
    for (int y = 0; y < p.height; ++y)
        for (int x = x0; x < x1; ++x)
        {
            // The weights add up to 1, which keeps the result within 0..255; pure green, for
            // example, counts as 140.25.
            const std::uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
            sum += 0.3 * px[0] + 0.55 * px[1] + 0.15 * px[2];
        }
    return sum / (static_cast<double>(p.height) * (x1 - x0));
}

// Level relative to full scale, where a constant 16384 gives 0.5. Both first and count are in
// interleaved samples, not frames, and count must not be 0.
double rms(const std::vector<short>& s, size_t first, size_t count)
{
    double sum = 0.0;
    for (size_t i = first; i < first + count; ++i)
        sum += (s[i] / 32768.0) * (s[i] / 32768.0);
    return std::sqrt(sum / count);
}

} // namespace

TEST(GeneratedPictures, HaveTheirSizesAndFormats)
{
    struct Case
    {
        const char* file;
        int         width, height;
    };
    for (const Case c : {Case{"IntroState/IntroBack.jpg", 1024, 768},
                         Case{"MainMenuState/MainMenuStateBackPic.jpg", 1024, 768}})
    {
        const Picture p = readJpeg(kMedia + c.file);
        EXPECT_EQ(p.width, c.width) << c.file;
        EXPECT_EQ(p.height, c.height) << c.file;
    }
    for (const Case c :
         {Case{"IntroState/IntroLogo.png", 1024, 256}, Case{"CommonRes/MessageBoxBack.png", 512, 256},
          Case{"CommonRes/MenuButton.png", 256, 64}, Case{"CommonRes/MenuButtonHover.png", 256, 64}})
    {
        const Picture p = readPng(kMedia + c.file);
        EXPECT_EQ(p.width, c.width) << c.file << " (RGBA)";
        EXPECT_EQ(p.height, c.height) << c.file;
        // An empty picture has no pixels, so the alpha checks below would index past the end of
        // rgba.
        if (p.width == 0)
            continue;
        // Transparent around the art, and a good part of it solid.
        EXPECT_EQ(p.rgba[3], 0) << c.file << " top-left corner";
        size_t solid = 0;
        // Starts at 3 and steps by 4 to visit the alpha bytes alone.
        for (size_t i = 3; i < p.rgba.size(); i += 4)
            solid += p.rgba[i] > 200;
        // A quarter of the byte count is the number of pixels. A 256 by 64 button has 16384 of
        // them, so at least 1639 must have an alpha above 200.
        EXPECT_GT(solid * 10, p.rgba.size() / 4) << c.file << ": under a tenth of it is solid";
    }
}

TEST(GeneratedPictures, MenuBackgroundKeepsItsLeftThirdDark)
{
    const Picture p = readJpeg(kMedia + "MainMenuState/MainMenuStateBackPic.jpg");
    // The brightness below is summed up to column 1024, so another width has to stop the test.
    // Columns 330 to 349 belong to neither side, which leaves room for a transition.
    ASSERT_EQ(p.width, 1024);
    // The buttons sit on the left third; it must be clearly darker than the scene beside it.
    EXPECT_LT(meanBrightness(p, 0, 330), 0.6 * meanBrightness(p, 350, 1024));
}

TEST(GeneratedSounds, AreShortCleanSixteenBitWaves)
{
    struct Case
    {
        const char* file;
        double      minSeconds, maxSeconds;
    };
    for (const Case c : {Case{"click.wav", 0.03, 0.1}, Case{"huaguo.wav", 0.3, 0.7},
                         Case{"shake.wav", 0.4, 0.8}, Case{"system.wav", 0.3, 0.7}})
    {
        const std::vector<std::uint8_t> b = readFile(kMedia + "Sound/" + c.file);
        // The fields below are read at fixed offsets of a 44-byte header, so there must be at
        // least that much and some sound after it.
        ASSERT_GT(b.size(), 44u) << c.file;
        auto u16 = [&](size_t at) { return b[at] | b[at + 1] << 8; };
        auto u32 = [&](size_t at) { return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16); };
        EXPECT_EQ(u16(20), 1) << c.file << " is PCM";
        EXPECT_EQ(u32(24), 44100u) << c.file;
        EXPECT_EQ(u16(34), 16) << c.file;
        const int    channels = u16(22);
        // The data size at offset 40 counts bytes, two per sample and channel. For instance, 8820
        // bytes of stereo are 2205 frames or 0.05 s, which would suit click.wav.
        const size_t frames = u32(40) / (2 * channels);
        const double seconds = frames / 44100.0;
        EXPECT_GE(seconds, c.minSeconds) << c.file;
        EXPECT_LE(seconds, c.maxSeconds) << c.file;
        // No click: the sound starts and ends at (almost) silence.
        const short first = static_cast<short>(u16(44)), last = static_cast<short>(u16(b.size() - 2));
        // A limit of 300 is just under 1 % of full scale. In a stereo file this looks at the left
        // sample of the first frame and the right sample of the last.
        EXPECT_LT(std::abs(first), 300) << c.file;
        EXPECT_LT(std::abs(last), 300) << c.file;
    }
}

TEST(GeneratedMusic, IsAMinuteOfLoudEnoughStereoThatLoopsCleanly)
{
    for (const char* file : {"bc01.ogg", "bc05.ogg"})
    {
        const DecodedOgg d = decodeOgg(readFile(kMedia + "Music/" + file));
        ASSERT_EQ(d.channels, 2) << file;
        EXPECT_EQ(d.rate, 44100) << file;
        // Frames count samples per channel, so a minute is 2646000 whatever the channel count.
        EXPECT_GE(d.frames, 60 * 44100) << file;

        const double level = rms(d.samples, 0, d.samples.size());
        EXPECT_GT(level, 0.1) << file;
        EXPECT_LT(level, 0.25) << file;
        // A single sample at either 16-bit limit is enough to fail, as it may have been cut off
        // there.
        const size_t clipped = std::count_if(d.samples.begin(), d.samples.end(),
                                             [](short s) { return s >= 32767 || s <= -32768; });
        EXPECT_EQ(clipped, 0u) << file;

        // No silence at either end: the loop plays straight through its seam.
        const size_t quarter = 44100 / 4 * 2;
        // The window is 22050 interleaved samples, that is 11025 frames or a quarter of a second
        // of both channels.
        EXPECT_GT(rms(d.samples, 0, quarter), 0.03) << file << " start";
        EXPECT_GT(rms(d.samples, d.samples.size() - quarter, quarter), 0.03) << file << " end";

        // The step from the last sample to the first is no bigger than the music's own steps nearby.
        for (int c = 0; c < 2; ++c)
        {
            std::vector<int> steps;
            // Covers the first 4410 frames, a tenth of a second. Moving by two stays within one
            // channel and yields 4409 steps.
            for (size_t i = 0; i + 2 < 8820; i += 2)
                steps.push_back(std::abs(d.samples[i + 2 + c] - d.samples[i + c]));
            std::sort(steps.begin(), steps.end());
            // With two channels the last frame starts two samples before the end, so adding c
            // selects the same channel on both sides of the seam.
            const int seam = std::abs(d.samples[c] - d.samples[d.samples.size() - 2 + c]);
            // After sorting, index 4409 * 99 / 100 = 4364 is the 99th percentile, which keeps a
            // few rare jumps from setting the limit. The extra 64 is about 0.2 % of full scale and
            // gives very quiet passages some slack.
            EXPECT_LE(seam, steps[steps.size() * 99 / 100] + 64) << file << " channel " << c;
        }
    }
}
