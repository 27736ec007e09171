#pragma once

#include "kit/Colour.h"

#include <cstdint>
#include <string>
#include <vector>

class Noise;

// An RGBA picture in floating point that the texture painters draw on: fills, anti-aliased
// shapes, noise, and PNG output.
class Canvas
{
public:
    Canvas(int width, int height, const Colour& fill = Colour());

    int width() const { return mWidth; }
    int height() const { return mHeight; }

    const Colour& at(int x, int y) const { return mPixels[index(x, y)]; }
    void          set(int x, int y, const Colour& c) { mPixels[index(x, y)] = c; }
    // Lays c over the pixel with c.a * coverage opacity.
    void blend(int x, int y, const Colour& c, float coverage);

    void fill(const Colour& c);
    // Axis-aligned rectangle in pixel coordinates (edges anti-aliased).
    void fillRect(float x0, float y0, float x1, float y1, const Colour& c);
    void fillCircle(float cx, float cy, float radius, const Colour& c);
    // Ring between two radii.
    void fillRing(float cx, float cy, float inner, float outer, const Colour& c);
    // Thick segment with round caps.
    void drawLine(float x0, float y0, float x1, float y1, float width, const Colour& c);
    // Filled polygon (even-odd), 2 floats per point, anti-aliased by 4x4 sampling.
    void fillPolygon(const std::vector<float>& points, const Colour& c);
    // Multiplies the colour by 1 + amount * (fbm - 0.5) * 2 (tileable noise).
    void grain(const Noise& noise, float amount, int octaves, bool wrapAlpha = false);
    // Vertical gradient from top to bottom colour.
    void verticalGradient(const Colour& top, const Colour& bottom);
    // Mirrors the picture left to right.
    void flipHorizontal();
    // Box blur of the given radius, wrapping at the borders (keeps tiling).
    void blur(int radius);

    // Eight-bit PNG bytes, RGB when withAlpha is false.
    std::vector<uint8_t> png(bool withAlpha) const;
    // Eight-bit RGBA bytes, row by row from the top.
    std::vector<uint8_t> rgba8() const;

private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * mWidth + x; }

    int                 mWidth;  // pixels
    int                 mHeight; // pixels
    std::vector<Colour> mPixels; // row-major from the top
};
