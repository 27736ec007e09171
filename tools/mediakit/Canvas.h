#pragma once

#include "mediakit/Blur.h"
#include "mediakit/Color.h"
#include "mediakit/Mask.h"
#include "mediakit/Paint.h"
#include "mediakit/Point.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mediakit
{

// How paint is put onto what a canvas already holds.
enum class BlendMode
{
    Normal,   // paint over, as opaque as the paint's alpha
    Add,      // light: colours add up (glows, light trails)
    Screen,   // softer light that never goes past white
    Multiply, // shade: darkens by the paint colour
};

// An RGBA picture in floating point, the artist's board that every generated picture is painted on.
// Pixels are stored premultiplied by alpha so blurs and scaling of transparent art stay clean.
class Canvas
{
public:
    Canvas(int width, int height, const Color& fill = Color(0, 0, 0, 0));

    int width() const { return mWidth; }
    int height() const { return mHeight; }

    // Straight colour of pixel (x, y); transparent outside the canvas.
    Color pixel(int x, int y) const;

    // Paints the whole canvas.
    void fill(const Paint& paint, BlendMode mode = BlendMode::Normal);
    // Paints the mask's covered pixels; `opacity` scales the coverage.
    void fillMask(const Mask& mask, const Paint& paint, BlendMode mode = BlendMode::Normal,
                  float opacity = 1.0f);
    // A soft halo: the mask blurred by `sigma` pixels, painted with `mode` (usually Add) at `strength`.
    void glow(const Mask& mask, const Paint& paint, float sigma, float strength = 1.0f,
              BlendMode mode = BlendMode::Add);

    // Shapes, anti-aliased, in pixel coordinates.
    void fillCircle(float cx, float cy, float radius, const Paint& paint, BlendMode mode = BlendMode::Normal);
    void fillRect(float x, float y, float w, float h, const Paint& paint, BlendMode mode = BlendMode::Normal);
    void fillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint,
                         BlendMode mode = BlendMode::Normal);
    void strokeRoundedRect(float x, float y, float w, float h, float radius, float lineWidth,
                           const Paint& paint, BlendMode mode = BlendMode::Normal);
    void drawLine(const Point& a, const Point& b, float lineWidth, const Paint& paint,
                  BlendMode mode = BlendMode::Normal);
    void drawPolyline(const std::vector<Point>& points, float lineWidth, const Paint& paint,
                      BlendMode mode = BlendMode::Normal, bool closed = false);
    void fillPolygon(const std::vector<Point>& points, const Paint& paint,
                     BlendMode mode = BlendMode::Normal);

    // Whole-picture operations.
    void blur(float sigma, Blur::Edge edge = Blur::Edge::Clamp);
    // Draws `source` with its top-left corner at (x, y).
    void composite(const Canvas& source, int x, int y, float opacity = 1.0f,
                   BlendMode mode = BlendMode::Normal);
    // Rewrites every pixel from its straight colour; for grading, vignettes and grain.
    void apply(const std::function<Color(int x, int y, const Color& color)>& shader);
    // Resampled copy: area-averaged when shrinking, bilinear when growing.
    Canvas scaled(int width, int height) const;

    // 8-bit output, straight alpha, with a fixed dither pattern against banding in gradients.
    std::vector<std::uint8_t> toRGBA8() const;
    std::vector<std::uint8_t> toRGB8() const;

    // Writers; both throw std::runtime_error when the file cannot be written.
    void savePng(const std::string& path) const;
    void saveJpeg(const std::string& path, int quality) const;

private:
    float*       at(int x, int y) { return &mData[(static_cast<size_t>(y) * mWidth + x) * 4]; }
    const float* at(int x, int y) const { return &mData[(static_cast<size_t>(y) * mWidth + x) * 4]; }
    // Blends one straight colour with coverage `amount` into pixel (x, y).
    void blendPixel(int x, int y, const Color& color, float amount, BlendMode mode);
    // Resamples one axis; used twice by `scaled`.
    static std::vector<float> resampleRows(const std::vector<float>& in, int inWidth, int height,
                                           int outWidth);

    int                mWidth;  // pixels
    int                mHeight; // pixels
    std::vector<float> mData;   // premultiplied RGBA, row after row
};

} // namespace mediakit
