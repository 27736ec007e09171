/*
 * Holds a picture as four floats per pixel with colour already multiplied by alpha, and does all
 * its drawing on that. Shapes are first drawn as coverage in a Mask, then fillMask() clips them to
 * the canvas and passes single pixels to blendPixel(). Colour may rise above 1 while light is
 * added; it is cut to range only when the picture is turned into bytes for saving. pixel() and
 * apply() divide the alpha out for their callers, while composite(), blur() and scaled() mostly
 * work on the stored values directly.
 */
#include "mediakit/Canvas.h"

#include "mediakit/JpegWriter.h"
#include "mediakit/PngWriter.h"
#include "mediakit/Random.h"

#include <algorithm>
#include <cmath>

namespace mediakit
{

namespace
{

std::uint8_t quantise(float value, float dither)
{
    const float v = std::clamp(value, 0.0f, 1.0f) * 255.0f + dither;
    // The second clamp is needed because dither can push a value outside a byte: full white plus 1
    // rounds to 256, and black minus 1 falls below 0.
    return static_cast<std::uint8_t>(std::clamp(std::floor(v + 0.5f), 0.0f, 255.0f));
}

// A fixed triangular dither in -1..1 of an 8-bit step, the same for every build.
float ditherAt(int x, int y, int channel)
{
    const std::uint32_t h = Random::hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                                         static_cast<std::uint32_t>(channel) + 7u);
    // Adding the two 16-bit halves of the hash gives 0..2 with values near 1 the most common,
    // which is the triangular shape once 1 is taken off.
    return ((h & 0xFFFF) + (h >> 16)) / 65535.0f - 1.0f;
}

} // namespace

Canvas::Canvas(int width, int height, const Color& fill)
    : mWidth(width), mHeight(height), mData(static_cast<size_t>(width) * height * 4, 0.0f)
{
    for (size_t i = 0; i < mData.size(); i += 4)
    {
        // Stored colour is multiplied by alpha, so a red of 0.5 at alpha 0.5 is kept as 0.25.
        mData[i + 0] = fill.r * fill.a;
        mData[i + 1] = fill.g * fill.a;
        mData[i + 2] = fill.b * fill.a;
        mData[i + 3] = fill.a;
    }
}

Color Canvas::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return Color(0, 0, 0, 0);
    const float* p = at(x, y);
    // Guards the division below; a pixel with no alpha has no colour to recover.
    if (p[3] <= 0.0f)
        return Color(0, 0, 0, 0);
    return Color(p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]);
}

// Does no bounds check of its own, so callers must clip first.
void Canvas::blendPixel(int x, int y, const Color& color, float amount, BlendMode mode)
{
    float*      d = at(x, y);
    // Strengths above 1 are allowed but saturate here: a glow of 1.3 reaches full strength
    // wherever coverage is above about 0.77.
    const float sa = std::clamp(color.a * amount, 0.0f, 1.0f);
    const float sr = color.r * sa, sg = color.g * sa, sb = color.b * sa;
    switch (mode)
    {
    case BlendMode::Normal:
        d[0] = sr + d[0] * (1.0f - sa);
        d[1] = sg + d[1] * (1.0f - sa);
        d[2] = sb + d[2] * (1.0f - sa);
        d[3] = sa + d[3] * (1.0f - sa);
        break;
    case BlendMode::Add:
        d[0] += sr;
        d[1] += sg;
        d[2] += sb;
        // Light on a transparent layer makes it as opaque as the light is bright.
        d[3] = std::min(1.0f, d[3] + std::max({sr, sg, sb}) * (1.0f - d[3]));
        break;
    case BlendMode::Screen:
        // Screen brightens without piling up: 0.6 and 0.5 give 0.8. The cap at 1 keeps an
        // over-bright source from turning the product into a darkening.
        d[0] = d[0] + sr - d[0] * std::min(sr, 1.0f);
        d[1] = d[1] + sg - d[1] * std::min(sg, 1.0f);
        d[2] = d[2] + sb - d[2] * std::min(sb, 1.0f);
        d[3] = sa + d[3] * (1.0f - sa);
        break;
    case BlendMode::Multiply:
        // The factor slides from 1 to the paint's colour as sa grows: at sa 0.5 a red of 0.2
        // multiplies by 0.6. Alpha is left alone, so this tints what is there and adds no cover.
        d[0] *= 1.0f - sa + sa * color.r;
        d[1] *= 1.0f - sa + sa * color.g;
        d[2] *= 1.0f - sa + sa * color.b;
        break;
    }
}

void Canvas::fill(const Paint& paint, BlendMode mode)
{
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            blendPixel(x, y, paint.at(x + 0.5f, y + 0.5f), 1.0f, mode);
}

void Canvas::fillMask(const Mask& mask, const Paint& paint, BlendMode mode, float opacity)
{
    // The overlap of mask and canvas. Masks may hang over any border, and one wholly outside gives
    // an empty range.
    const int x0 = std::max(mask.left(), 0), x1 = std::min(mask.left() + mask.width(), mWidth);
    const int y0 = std::max(mask.top(), 0), y1 = std::min(mask.top() + mask.height(), mHeight);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const float c = mask.local(x - mask.left(), y - mask.top()) * opacity;
            // Uncovered pixels are skipped before the paint is evaluated, which matters for large
            // masks with little in them.
            if (c > 0.0f)
                blendPixel(x, y, paint.at(x + 0.5f, y + 0.5f), c, mode);
        }
}

void Canvas::glow(const Mask& mask, const Paint& paint, float sigma, float strength, BlendMode mode)
{
    // The blur needs room to spread, so the mask grows by three sigma, where a Gaussian has almost
    // faded out, and one pixel more: 13 pixels for sigma 4. Without it the halo would end in a
    // hard box.
    Mask halo = mask.expanded(static_cast<int>(std::ceil(sigma * 3.0f)) + 1);
    halo.blur(sigma);
    fillMask(halo, paint, mode, strength);
}

void Canvas::fillCircle(float cx, float cy, float radius, const Paint& paint, BlendMode mode)
{
    Mask m = Mask::around(cx - radius, cy - radius, cx + radius, cy + radius, 2);
    m.circle(cx, cy, radius);
    fillMask(m, paint, mode);
}

void Canvas::fillRect(float x, float y, float w, float h, const Paint& paint, BlendMode mode)
{
    fillRoundedRect(x, y, w, h, 0.0f, paint, mode);
}

void Canvas::fillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint,
                             BlendMode mode)
{
    Mask m = Mask::around(x, y, x + w, y + h, 2);
    m.roundedRect(x, y, w, h, radius);
    fillMask(m, paint, mode);
}

void Canvas::strokeRoundedRect(float x, float y, float w, float h, float radius, float lineWidth,
                               const Paint& paint, BlendMode mode)
{
    // The stroke is centred on the rectangle's edge, half outside and half inside. A width of 10
    // with a 2-pixel line gives an outer shape of 12 and an inner one of 8.
    const float half = lineWidth * 0.5f;
    Mask        outer = Mask::around(x - half, y - half, x + w + half, y + h + half, 2);
    outer.roundedRect(x - half, y - half, w + lineWidth, h + lineWidth, radius + half);
    // Copying the outer mask gives the inner one the same position and size, so the two line up
    // for the subtraction; its coverage is then cleared before the smaller shape is drawn.
    Mask inner = outer;
    std::fill_n(&inner.local(0, 0), static_cast<size_t>(inner.width()) * inner.height(), 0.0f);
    // Radii grow outside and shrink inside by half the line, which keeps the corners evenly thick.
    // The inner radius stops at 0 for sharp corners.
    inner.roundedRect(x + half, y + half, w - lineWidth, h - lineWidth, std::max(radius - half, 0.0f));
    outer.subtract(inner);
    fillMask(outer, paint, mode);
}

void Canvas::drawLine(const Point& a, const Point& b, float lineWidth, const Paint& paint, BlendMode mode)
{
    drawPolyline({a, b}, lineWidth, paint, mode);
}

void Canvas::drawPolyline(const std::vector<Point>& points, float lineWidth, const Paint& paint,
                          BlendMode mode, bool closed)
{
    if (points.empty())
        return;
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Point& p : points)
    {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // Clip the mask to the canvas: long trails may run far outside it.
    const float r = lineWidth * 0.5f + 2.0f;
    // The box is widened by half the line plus two spare pixels before it is clipped, so thick or
    // soft edges are not cut off.
    x0 = std::max(x0 - r, 0.0f), y0 = std::max(y0 - r, 0.0f);
    x1 = std::min(x1 + r, static_cast<float>(mWidth)), y1 = std::min(y1 + r, static_cast<float>(mHeight));
    // The whole line lies off the canvas, so there is nothing to draw.
    if (x1 <= x0 || y1 <= y0)
        return;
    Mask m = Mask::around(x0, y0, x1, y1, 0);
    m.polyline(points, lineWidth, closed);
    fillMask(m, paint, mode);
}

void Canvas::fillPolygon(const std::vector<Point>& points, const Paint& paint, BlendMode mode)
{
    // Fewer than three points enclose no area.
    if (points.size() < 3)
        return;
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Point& p : points)
    {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    x0 = std::max(x0, 0.0f), y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, static_cast<float>(mWidth)), y1 = std::min(y1, static_cast<float>(mHeight));
    if (x1 <= x0 || y1 <= y0)
        return;
    Mask m = Mask::around(x0, y0, x1, y1, 1);
    m.polygon(points);
    fillMask(m, paint, mode);
}

void Canvas::blur(float sigma, Blur::Edge edge)
{
    // All four channels are blurred together in premultiplied form, so clear pixels weigh nothing
    // and leave no dark fringe around shapes.
    Blur::gaussian(mData.data(), mWidth, mHeight, 4, sigma, edge);
}

void Canvas::composite(const Canvas& source, int x, int y, float opacity, BlendMode mode)
{
    const int x0 = std::max(x, 0), x1 = std::min(x + source.width(), mWidth);
    const int y0 = std::max(y, 0), y1 = std::min(y + source.height(), mHeight);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px)
        {
            const float* s = source.at(px - x, py - y);
            // Add goes on even where alpha is 0, because it takes its light from the colour
            // channels.
            if (s[3] <= 0.0f && mode != BlendMode::Add)
                continue;
            if (mode == BlendMode::Normal)
            {
                // Premultiplied source-over, exact even for half-transparent edges.
                float*      d = at(px, py);
                // What stays of the canvas: a source alpha of 0.5 at opacity 0.5 covers a quarter
                // and leaves 0.75.
                const float k = 1.0f - s[3] * opacity;
                for (int c = 0; c < 4; ++c)
                    d[c] = s[c] * opacity + d[c] * k;
                continue;
            }
            if (mode == BlendMode::Add)
            {
                float* d = at(px, py);
                for (int c = 0; c < 3; ++c)
                    d[c] += s[c] * opacity;
                d[3] = std::min(1.0f, d[3] + std::max({s[0], s[1], s[2]}) * opacity * (1.0f - d[3]));
                continue;
            }
            // The remaining modes go through pixel(), which divides the alpha out, because
            // blendPixel() multiplies it in again.
            blendPixel(px, py, source.pixel(px - x, py - y), opacity, mode);
        }
}

void Canvas::apply(const std::function<Color(int x, int y, const Color& color)>& shader)
{
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
        {
            // The shader gets and returns plain colour, not premultiplied. Pixels are replaced in
            // row order, so a shader that reads this canvas elsewhere sees new values above and to
            // the left, old ones after.
            const Color c = shader(x, y, pixel(x, y));
            float*      d = at(x, y);
            // Alpha is clamped but colour is not, so a shader may return light brighter than 1.
            const float a = std::clamp(c.a, 0.0f, 1.0f);
            d[0] = c.r * a;
            d[1] = c.g * a;
            d[2] = c.b * a;
            d[3] = a;
        }
}

std::vector<float> Canvas::resampleRows(const std::vector<float>& in, int inWidth, int height, int outWidth)
{
    std::vector<float> out(static_cast<size_t>(outWidth) * height * 4, 0.0f);
    const float        ratio = static_cast<float>(inWidth) / outWidth;
    for (int y = 0; y < height; ++y)
    {
        const float* row = &in[static_cast<size_t>(y) * inWidth * 4];
        float*       dst = &out[static_cast<size_t>(y) * outWidth * 4];
        for (int x = 0; x < outWidth; ++x)
        {
            float* o = dst + x * 4;
            if (ratio > 1.0f)
            {
                // Shrinking: average the source span this pixel covers, partial pixels weighted.
                const float s0 = x * ratio, s1 = s0 + ratio;
                float       total = 0.0f;
                for (int s = static_cast<int>(s0); s < std::min(static_cast<int>(std::ceil(s1)), inWidth);
                     ++s)
                {
                    // The part of source pixel s that lies inside the span. Going from 5 pixels to
                    // 2, the first output weighs them 1, 1 and 0.5, the second 0.5, 1 and 1.
                    const float w = std::min(s1, s + 1.0f) - std::max(s0, static_cast<float>(s));
                    for (int c = 0; c < 4; ++c)
                        o[c] += row[s * 4 + c] * w;
                    total += w;
                }
                for (int c = 0; c < 4; ++c)
                    o[c] /= total;
            }
            else
            {
                // Enlarging lines up pixel centres, not corners. From 2 pixels to 4, output 1
                // reads position 0.25, while output 0 would read -0.25 and is held at 0.
                const float sx = std::clamp((x + 0.5f) * ratio - 0.5f, 0.0f, inWidth - 1.0f);
                // Stops one short of the last pixel so that its right neighbour exists. A row one
                // pixel wide uses that pixel for both, with t at 0.
                const int   i = std::min(static_cast<int>(sx), inWidth - 2 < 0 ? 0 : inWidth - 2);
                const float t = inWidth > 1 ? sx - i : 0.0f;
                const int   j = std::min(i + 1, inWidth - 1);
                for (int c = 0; c < 4; ++c)
                    o[c] = row[i * 4 + c] * (1.0f - t) + row[j * 4 + c] * t;
            }
        }
    }
    return out;
}

Canvas Canvas::scaled(int width, int height) const
{
    // Scale the rows, transpose, scale the rows again, transpose back.
    auto transpose = [](const std::vector<float>& in, int w, int h)
    {
        std::vector<float> out(in.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                    out[(static_cast<size_t>(x) * h + y) * 4 + c] =
                        in[(static_cast<size_t>(y) * w + x) * 4 + c];
        return out;
    };
    std::vector<float> wide = resampleRows(mData, mWidth, mHeight, width);
    // After the transpose the old height is the row length, so the same row code now scales
    // vertically.
    std::vector<float> tall = resampleRows(transpose(wide, width, mHeight), mHeight, width, height);
    Canvas             result(width, height);
    // Takes over the finished data whole; its size matches because the result was made with the
    // same width and height.
    result.mData = transpose(tall, height, width);
    return result;
}

std::vector<std::uint8_t> Canvas::toRGBA8() const
{
    std::vector<std::uint8_t> out(static_cast<size_t>(mWidth) * mHeight * 4);
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
        {
            const Color   c = pixel(x, y);
            std::uint8_t* o = &out[(static_cast<size_t>(y) * mWidth + x) * 4];
            // Alpha comes first because it decides whether colour is written, and it gets no
            // dither, so flat transparency stays flat.
            o[3] = quantise(c.a, 0.0f);
            // Fully transparent pixels carry no colour: it would only cost file size.
            const bool clear = o[3] == 0;
            o[0] = clear ? 0 : quantise(c.r, ditherAt(x, y, 0));
            o[1] = clear ? 0 : quantise(c.g, ditherAt(x, y, 1));
            o[2] = clear ? 0 : quantise(c.b, ditherAt(x, y, 2));
        }
    return out;
}

std::vector<std::uint8_t> Canvas::toRGB8() const
{
    // Opaque output shows the picture over black, as the premultiplied values already are.
    std::vector<std::uint8_t> out(static_cast<size_t>(mWidth) * mHeight * 3);
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
        {
            const float*  p = at(x, y);
            std::uint8_t* o = &out[(static_cast<size_t>(y) * mWidth + x) * 3];
            for (int c = 0; c < 3; ++c)
                o[c] = quantise(p[c], ditherAt(x, y, c));
        }
    return out;
}

void Canvas::savePng(const std::string& path) const
{
    PngWriter::write(path, mWidth, mHeight, 4, toRGBA8());
}

void Canvas::saveJpeg(const std::string& path, int quality) const
{
    // The alpha channel is dropped on this path, so a picture with clear parts is saved over
    // black.
    JpegWriter::write(path, mWidth, mHeight, toRGB8(), quality);
}

} // namespace mediakit
