/*
 * Paints into an array of floating-point RGBA pixels and turns the result into eight-bit RGBA or
 * PNG bytes. The shape painters clip a bounding box to the picture, work out a coverage from 0 to
 * 1 for each pixel in it and pass that to blend, so later shapes lie over earlier ones. fill,
 * verticalGradient, grain, flipHorizontal and blur rewrite the whole array instead. Components are
 * not clamped while painting; that happens in toByte, when rgba8 converts the pixels, and png
 * builds on rgba8.
 */
#include "kit/Canvas.h"

#include "kit/Noise.h"
#include "kit/PngWriter.h"

#include <algorithm>
#include <cmath>

namespace
{
float clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

uint8_t toByte(float v)
{
    // Rounds to the nearest byte: 0.5 becomes 127.5 and then 128. The clamp has to come first
    // because grain can push components above 1, which would wrap round in a uint8_t.
    return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f));
}

// Distance from p to segment ab.
float segmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // Projection of p onto ab as a fraction of its length. A zero-length segment takes t = 0, so
    // nothing is divided by zero and the distance is measured to a. The clamp below keeps the
    // nearest point between the ends, which gives drawLine its round caps.
    float       t = len2 > 0.0f ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0f;
    t = clamp01(t);
    const float ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}
} // namespace

Canvas::Canvas(int width, int height, const Colour& fill)
    : mWidth(width), mHeight(height), mPixels(static_cast<size_t>(width) * height, fill)
{
}

// Pixels outside the picture are ignored, unlike in at and set, which index without a check. Alpha
// builds up towards 1 without passing it: 0.5 laid over 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75.
void Canvas::blend(int x, int y, const Colour& c, float coverage)
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return;
    const float t = clamp01(c.a * coverage);
    if (t <= 0.0f)
        return;
    Colour& d = mPixels[index(x, y)];
    d.r += (c.r - d.r) * t;
    d.g += (c.g - d.g) * t;
    d.b += (c.b - d.b) * t;
    d.a = d.a + t * (1.0f - d.a);
}

void Canvas::fill(const Colour& c)
{
    std::fill(mPixels.begin(), mPixels.end(), c);
}

void Canvas::fillRect(float x0, float y0, float x1, float y1, const Colour& c)
{
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(mWidth - 1, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(mHeight - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
    {
        // Overlap of pixel row y to y + 1 with the rectangle. With y0 = 2.25 and y1 = 4, row 2
        // gets 3 - 2.25 = 0.75 and row 3 gets 1; row 4, let in by the ceil above, gets 0 and blend
        // skips it.
        const float cy = clamp01(std::min(y + 1.0f, y1) - std::max(static_cast<float>(y), y0));
        for (int x = ix0; x <= ix1; ++x)
        {
            const float cx = clamp01(std::min(x + 1.0f, x1) - std::max(static_cast<float>(x), x0));
            blend(x, y, c, cx * cy);
        }
    }
}

void Canvas::fillCircle(float cx, float cy, float radius, const Colour& c)
{
    // An inner radius of -1 makes the ring's inner factor clamp01(d + 1.5), which is 1 at every
    // distance, so no hole is left in the middle.
    fillRing(cx, cy, -1.0f, radius, c);
}

void Canvas::fillRing(float cx, float cy, float inner, float outer, const Colour& c)
{
    const int x0 = std::max(0, static_cast<int>(cx - outer - 1));
    const int x1 = std::min(mWidth - 1, static_cast<int>(cx + outer + 1));
    const int y0 = std::max(0, static_cast<int>(cy - outer - 1));
    const int y1 = std::min(mHeight - 1, static_cast<int>(cy + outer + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Each edge fades over one pixel centred on its radius. With outer = 10, a pixel
            // centre at distance 9.5 is fully covered, at 10 half covered and at 10.5 not at all.
            const float a = clamp01(outer - d + 0.5f) * clamp01(d - inner + 0.5f);
            blend(x, y, c, a);
        }
}

void Canvas::drawLine(float x0, float y0, float x1, float y1, float width, const Colour& c)
{
    const float half = width * 0.5f;
    const int   ix0 = std::max(0, static_cast<int>(std::min(x0, x1) - half - 1));
    const int   ix1 = std::min(mWidth - 1, static_cast<int>(std::max(x0, x1) + half + 1));
    const int   iy0 = std::max(0, static_cast<int>(std::min(y0, y1) - half - 1));
    const int   iy1 = std::min(mHeight - 1, static_cast<int>(std::max(y0, y1) + half + 1));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x)
        {
            const float d = segmentDistance(x + 0.5f, y + 0.5f, x0, y0, x1, y1);
            blend(x, y, c, clamp01(half - d + 0.5f));
        }
}

void Canvas::fillPolygon(const std::vector<float>& points, const Colour& c)
{
    const size_t n = points.size() / 2;
    if (n < 3)
        return;
    float minY = points[1], maxY = points[1], minX = points[0], maxX = points[0];
    for (size_t i = 0; i < n; ++i)
    {
        minX = std::min(minX, points[2 * i]);
        maxX = std::max(maxX, points[2 * i]);
        minY = std::min(minY, points[2 * i + 1]);
        maxY = std::max(maxY, points[2 * i + 1]);
    }
    const int          y0 = std::max(0, static_cast<int>(minY));
    const int          y1 = std::min(mHeight - 1, static_cast<int>(maxY) + 1);
    const int          x0 = std::max(0, static_cast<int>(minX));
    const int          x1 = std::min(mWidth - 1, static_cast<int>(maxX) + 1);
    std::vector<float> coverage(static_cast<size_t>(x1 - x0 + 1));
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y)
    {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        for (int sub = 0; sub < 4; ++sub)
        {
            // Four sample rows per pixel row, at 0.125, 0.375, 0.625 and 0.875 of its height.
            const float sy = y + (sub + 0.5f) / 4.0f;
            crossings.clear();
            for (size_t i = 0; i < n; ++i)
            {
                const float ax = points[2 * i], ay = points[2 * i + 1];
                const float bx = points[2 * ((i + 1) % n)], by = points[2 * ((i + 1) % n) + 1];
                // Half-open test: a corner lying exactly on the sample row is not counted twice
                // where the outline passes through it, and a horizontal edge is not counted at
                // all. Crossings therefore come in pairs, and by - ay is not zero in the division
                // below.
                if ((ay <= sy) != (by <= sy))
                    crossings.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
            }
            std::sort(crossings.begin(), crossings.end());
            for (size_t k = 0; k + 1 < crossings.size(); k += 2)
                for (int x = x0; x <= x1; ++x)
                    for (int sx = 0; sx < 4; ++sx)
                    {
                        const float px = x + (sx + 0.5f) / 4.0f;
                        // Even-odd rule: the inside lies between crossings 0 and 1, 2 and 3, and
                        // so on. Each of a pixel's 16 samples adds 1/16, so 8 samples inside give
                        // a coverage of 0.5.
                        if (px >= crossings[k] && px < crossings[k + 1])
                            coverage[x - x0] += 1.0f / 16.0f;
                    }
        }
        // Blended once, after all four sample rows are summed; blending row by row would compound
        // the opacity and leave full pixels short of the wanted colour.
        for (int x = x0; x <= x1; ++x)
            blend(x, y, c, coverage[x - x0]);
    }
}

void Canvas::grain(const Noise& noise, float amount, int octaves, bool wrapAlpha)
{
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
        {
            const float n =
                noise.fbm(static_cast<float>(x) / mWidth, static_cast<float>(y) / mHeight, octaves);
            // Noise of 0.5 leaves the colour as it is; with amount = 0.2 the factor runs from 0.8
            // at n = 0 to 1.2 at n = 1.
            const float k = 1.0f + amount * (n - 0.5f) * 2.0f;
            Colour&     p = mPixels[index(x, y)];
            p.r *= k;
            p.g *= k;
            p.b *= k;
            if (wrapAlpha)
                p.a *= k;
        }
}

void Canvas::verticalGradient(const Colour& top, const Colour& bottom)
{
    for (int y = 0; y < mHeight; ++y)
    {
        // Dividing by mHeight - 1 makes the last row exactly the bottom colour; a picture one row
        // high takes the top colour.
        const Colour c = top.mix(bottom, mHeight > 1 ? static_cast<float>(y) / (mHeight - 1) : 0.0f);
        for (int x = 0; x < mWidth; ++x)
            mPixels[index(x, y)] = c;
    }
}

void Canvas::flipHorizontal()
{
    for (int y = 0; y < mHeight; ++y)
        std::reverse(mPixels.begin() + static_cast<long>(index(0, y)),
                     mPixels.begin() + static_cast<long>(index(0, y) + mWidth));
}

// Splits the square box into a horizontal and a vertical pass, so radius 2 reads 10 pixels per
// result instead of 25. Each pass reads mPixels and writes tmp, because averaging in place would
// mix in neighbours that are already blurred; the swap then hands the result to the next pass.
void Canvas::blur(int radius)
{
    if (radius <= 0)
        return;
    std::vector<Colour> tmp(mPixels.size());
    const float         k = 1.0f / (2 * radius + 1);
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x)
            {
                Colour s(0, 0, 0, 0);
                for (int i = -radius; i <= radius; ++i)
                {
                    // The remainder keeps the sign of x + i, hence the added width and second
                    // remainder: -1 in a picture 8 wide gives -1, then 7.
                    const int     sx = pass == 0 ? ((x + i) % mWidth + mWidth) % mWidth : x;
                    const int     sy = pass == 1 ? ((y + i) % mHeight + mHeight) % mHeight : y;
                    const Colour& p = mPixels[index(sx, sy)];
                    s.r += p.r;
                    s.g += p.g;
                    s.b += p.b;
                    s.a += p.a;
                }
                tmp[index(x, y)] = Colour(s.r * k, s.g * k, s.b * k, s.a * k);
            }
        mPixels.swap(tmp);
    }
}

std::vector<uint8_t> Canvas::rgba8() const
{
    std::vector<uint8_t> out(mPixels.size() * 4);
    for (size_t i = 0; i < mPixels.size(); ++i)
    {
        out[4 * i + 0] = toByte(mPixels[i].r);
        out[4 * i + 1] = toByte(mPixels[i].g);
        out[4 * i + 2] = toByte(mPixels[i].b);
        out[4 * i + 3] = toByte(mPixels[i].a);
    }
    return out;
}

std::vector<uint8_t> Canvas::png(bool withAlpha) const
{
    std::vector<uint8_t> rgba = rgba8();
    if (withAlpha)
        return PngWriter::encode(rgba, mWidth, mHeight, 4);
    // Alpha is dropped, not multiplied in, so a transparent pixel keeps its full colour in the RGB
    // form.
    std::vector<uint8_t> rgb(mPixels.size() * 3);
    for (size_t i = 0; i < mPixels.size(); ++i)
        for (int c = 0; c < 3; ++c)
            rgb[3 * i + c] = rgba[4 * i + c];
    return PngWriter::encode(rgb, mWidth, mHeight, 3);
}
