#pragma once

#include "mediakit/Point.h"

#include <cstddef>
#include <vector>

namespace mediakit
{

// A coverage plane (0..1 per pixel) placed at an integer offset on a canvas. Shapes are drawn into a
// mask with anti-aliased edges and joined by taking the larger coverage, so overlapping strokes of one
// shape never darken or double their joints; the canvas then paints the mask in one go.
class Mask
{
public:
    Mask() = default;
    // A clear mask covering canvas pixels [left, left+width) x [top, top+height).
    Mask(int left, int top, int width, int height);
    // A clear mask that covers the box [x0, x1) x [y0, y1) plus `margin` pixels on each side.
    static Mask around(float x0, float y0, float x1, float y1, int margin);

    int left() const { return mLeft; }
    int top() const { return mTop; }
    int width() const { return mWidth; }
    int height() const { return mHeight; }

    // Coverage at canvas pixel (x, y); 0 outside the mask.
    float  at(int x, int y) const;
    float& local(int x, int y) { return mData[static_cast<std::size_t>(y) * mWidth + x]; }
    float  local(int x, int y) const { return mData[static_cast<std::size_t>(y) * mWidth + x]; }

    // Shapes, in canvas coordinates, joined with what the mask holds.
    void circle(float cx, float cy, float radius);
    void ring(float cx, float cy, float radius, float width);
    void roundedRect(float x, float y, float w, float h, float radius);
    void capsule(const Point& a, const Point& b, float width);
    void polyline(const std::vector<Point>& points, float width, bool closed);
    void polygon(const std::vector<Point>& points);

    // Whole-mask operations.
    void blur(float sigma);
    void dilate(float radius);
    void scale(float k);
    void invert();
    // Keeps only the coverage that `other` does not cover (other is read at the same canvas pixels).
    void subtract(const Mask& other);
    // Joins `other` into this mask where they overlap.
    void unite(const Mask& other);

    // A copy grown by `margin` pixels on each side, for blurs and outlines that spread.
    Mask expanded(int margin) const;

private:
    // Calls the coverage function for each pixel of the box and keeps the larger coverage.
    template <typename Coverage> void coverBox(float x0, float y0, float x1, float y1, Coverage coverage);

    int                mLeft = 0;   // canvas x of the mask's first column, pixels
    int                mTop = 0;    // canvas y of the mask's first row, pixels
    int                mWidth = 0;  // columns
    int                mHeight = 0; // rows
    std::vector<float> mData;       // coverage 0..1, row after row
};

} // namespace mediakit
