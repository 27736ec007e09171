/*
 * Paints small pictures, encodes them as PNG and JPEG and decodes them again with libpng and
 * libjpeg, so that the writers are not checked against their own idea of the format. PNG has to
 * return exactly the bytes that went in, while JPEG is lossy and is held to its size and a mean
 * colour error. Painting and encoding the same picture twice must also give identical files.
 */
#include "mediakit/Canvas.h"
#include "mediakit/FontFace.h"
#include "mediakit/JpegWriter.h"
#include "mediakit/PngWriter.h"
#include "mediakit/TextPainter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>

using namespace mediakit;

namespace
{

// A small picture with gradients, hard edges and transparent areas: every PNG filter gets used.
Canvas testPicture()
{
    // Neither side is a multiple of 8, so JPEG has to deal with partly filled blocks. An RGB row
    // is 201 bytes, not a multiple of 4, so padding slipped into the rows would show up too.
    Canvas canvas(67, 41);
    canvas.fill(
        Paint::linear(0, 0, 67, 41, Gradient{{0.0f, Color(1, 0, 0, 1)}, {1.0f, Color(0, 0, 1, 0.3f)}}));
    canvas.fillCircle(30, 20, 12, Color(0.2f, 1.0f, 0.4f, 0.8f));
    canvas.fillRect(50, 0, 17, 41, Color(0, 0, 0, 0), BlendMode::Multiply);
    return canvas;
}

// Throws with libpng's own message when the data cannot be decoded. The width and height come from
// the file, not from the caller, so the tests can compare them with what was encoded.
std::vector<std::uint8_t> decodePng(const std::vector<std::uint8_t>& bytes, int& width, int& height,
                                    int format)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw std::runtime_error(image.message);
    // Choosing the format after the header is read makes libpng convert to it and sets the buffer
    // size: a 67 by 41 picture takes 10988 bytes as RGBA and 8241 as RGB.
    image.format = format;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    return pixels;
}

} // namespace

TEST(PngWriter, RgbaAndRgbRoundTripThroughLibpng)
{
    const Canvas                    canvas = testPicture();
    const std::vector<std::uint8_t> rgba = canvas.toRGBA8();
    int                             w = 0, h = 0;
    EXPECT_EQ(decodePng(PngWriter::encode(67, 41, 4, rgba), w, h, PNG_FORMAT_RGBA), rgba);
    EXPECT_EQ(w, 67);
    EXPECT_EQ(h, 41);

    const std::vector<std::uint8_t> rgb = canvas.toRGB8();
    EXPECT_EQ(decodePng(PngWriter::encode(67, 41, 3, rgb), w, h, PNG_FORMAT_RGB), rgb);
}

TEST(PngWriter, RefusesPixelsThatDoNotMatchTheSize)
{
    // Each call breaks one rule. Here 4 * 4 * 4 needs 64 bytes and gets 63.
    EXPECT_THROW(PngWriter::encode(4, 4, 4, std::vector<std::uint8_t>(63)), std::runtime_error);
    // An empty buffer does match a width of 0, so the size itself has to be refused.
    EXPECT_THROW(PngWriter::encode(0, 4, 4, {}), std::runtime_error);
    // Eight bytes are right for 2 * 2 * 2, which leaves the two channels as the only reason to
    // throw.
    EXPECT_THROW(PngWriter::encode(2, 2, 2, std::vector<std::uint8_t>(8)), std::runtime_error);
}

TEST(JpegWriter, DecodesToTheSameSizeAndColours)
{
    const Canvas                    canvas = testPicture();
    const std::vector<std::uint8_t> rgb = canvas.toRGB8();
    const std::vector<std::uint8_t> bytes = JpegWriter::encode(67, 41, rgb, 92);

    jpeg_decompress_struct info;
    jpeg_error_mgr         errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), bytes.size());
    ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
    jpeg_start_decompress(&info);
    EXPECT_EQ(info.output_width, 67u);
    EXPECT_EQ(info.output_height, 41u);
    // The buffer and row addresses below assume three bytes per pixel; with another count the
    // decoder would write rows of a different length.
    ASSERT_EQ(info.output_components, 3);
    std::vector<std::uint8_t> decoded(67 * 41 * 3);
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = &decoded[info.output_scanline * 67 * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);

    double error = 0.0;
    // The bytes become int before the subtraction so that differences keep their sign until abs.
    // The sum runs over all 8241 channel values.
    for (size_t i = 0; i < rgb.size(); ++i)
        error += std::abs(static_cast<int>(rgb[i]) - static_cast<int>(decoded[i]));
    EXPECT_LT(error / rgb.size(), 4.0) << "mean colour error per channel";
}

TEST(ImageWriters, SamePictureGivesTheSameBytes)
{
    // Text goes through FreeType, gradients through the dither: all of it must repeat exactly.
    auto paint = []
    {
        // The canvas, face and style are built afresh on each call, so the second picture cannot
        // inherit anything from the first through them.
        Canvas             canvas(160, 60, Color(0.1f, 0.0f, 0.2f));
        const FontFace     face(FontFace::dejaVuPath("DejaVuSans-Bold.ttf"));
        TextPainter::Style style;
        style.layout.size = 30.0f;
        style.layout.slant = 0.2f;
        style.outline = Color(0, 0, 0);
        style.outlineWidth = 2.0f;
        style.glow = Color(1, 0, 1);
        TextPainter::draw(canvas, face, "ZV 42", 8, 44, style);
        return canvas;
    };
    const Canvas a = paint(), b = paint();
    EXPECT_EQ(PngWriter::encode(160, 60, 4, a.toRGBA8()), PngWriter::encode(160, 60, 4, b.toRGBA8()));
    EXPECT_EQ(JpegWriter::encode(160, 60, a.toRGB8(), 90), JpegWriter::encode(160, 60, b.toRGB8(), 90));
}

TEST(FontFace, MissingFontFileThrows)
{
    // The constructor has to report this itself, so that no FontFace without a font ever exists.
    EXPECT_THROW(FontFace("/nonexistent/font.ttf"), std::runtime_error);
}
