/*
 * Draws anti-aliased shapes into a plane of coverage values and reshapes or combines such planes.
 * The round and boxed shapes give coverBox() a signed distance to their edge, negative inside,
 * which edgeCoverage() turns into coverage; polygon() fills by scanlines instead. Both paths keep
 * the larger of old and new coverage, so the drawing order does not matter. Anything past the
 * mask's bounds is lost, so room for a later blur or dilation must be made beforehand with
 * around() or expanded().
 */
#include "mediakit/Mask.h"

#include "mediakit/Blur.h"

#include <algorithm>
#include <cmath>

namespace mediakit
{

namespace
{

// Coverage of a pixel whose centre is `distance` pixels outside an edge (negative: inside).
float edgeCoverage(float distance)
{
    // The ramp is one pixel wide: a centre on the edge gives 0.5, a quarter pixel inside gives
    // 0.75, and half a pixel or more outside gives 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Projects the point onto the segment and clamps to its ends, which is what gives capsules their
// round caps. When a and b coincide, t stays 0, so nothing is divided by zero and the result is
// the distance to a.
float segmentDistance(float px, float py, const Point& a, const Point& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    float       t = len2 > 0.0f ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = px - (a.x + t * dx), ey = py - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

} // namespace

// Negative sizes become 0. The data size is computed from the clamped members, so mWidth and
// mHeight must stay declared before mData.
Mask::Mask(int left, int top, int width, int height)
    : mLeft(left), mTop(top), mWidth(std::max(width, 0)), mHeight(std::max(height, 0)),
      mData(static_cast<size_t>(mWidth) * mHeight, 0.0f)
{
}

// The corners may come in either order, and rounding outwards takes in partly touched pixels: x
// from 2.3 to 7.1 with margin 2 gives columns 0 to 10, the last one excluded.
Mask Mask::around(float x0, float y0, float x1, float y1, int margin)
{
    const int left = static_cast<int>(std::floor(std::min(x0, x1))) - margin;
    const int top = static_cast<int>(std::floor(std::min(y0, y1))) - margin;
    const int right = static_cast<int>(std::ceil(std::max(x0, x1))) + margin;
    const int bottom = static_cast<int>(std::ceil(std::max(y0, y1))) + margin;
    return Mask(left, top, right - left, bottom - top);
}

float Mask::at(int x, int y) const
{
    const int lx = x - mLeft, ly = y - mTop;
    if (lx < 0 || ly < 0 || lx >= mWidth || ly >= mHeight)
        return 0.0f;
    return local(lx, ly);
}

template <typename Coverage> void Mask::coverBox(float x0, float y0, float x1, float y1, Coverage coverage)
{
    // Turns the canvas box into mask indices clipped to the plane; a box wholly outside leaves the
    // loops empty.
    const int ix0 = std::max(static_cast<int>(std::floor(x0)) - mLeft, 0);
    const int iy0 = std::max(static_cast<int>(std::floor(y0)) - mTop, 0);
    const int ix1 = std::min(static_cast<int>(std::ceil(x1)) - mLeft, mWidth);
    const int iy1 = std::min(static_cast<int>(std::ceil(y1)) - mTop, mHeight);
    for (int y = iy0; y < iy1; ++y)
    {
        const float py = mTop + y + 0.5f;
        for (int x = ix0; x < ix1; ++x)
        {
            // Coverage is judged at the pixel's centre, hence the half-pixel offset.
            const float c = coverage(mLeft + x + 0.5f, py);
            float&      m = local(x, y);
            m = std::max(m, c);
        }
    }
}

void Mask::circle(float cx, float cy, float radius)
{
    // The soft rim reaches half a pixel past the radius; the extra pixel on each side keeps it
    // inside the visited box.
    coverBox(cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1,
             [&](float px, float py) { return edgeCoverage(std::hypot(px - cx, py - cy) - radius); });
}

void Mask::ring(float cx, float cy, float radius, float width)
{
    // The band straddles the radius: radius 10 with width 4 covers distances 8 to 12 from the
    // centre.
    const float outer = radius + width * 0.5f;
    coverBox(cx - outer - 1, cy - outer - 1, cx + outer + 1, cy + outer + 1,
             [&](float px, float py)
             { return edgeCoverage(std::fabs(std::hypot(px - cx, py - cy) - radius) - width * 0.5f); });
}

void Mask::roundedRect(float x, float y, float w, float h, float radius)
{
    // A radius above half the shorter side would turn the inner box negative; at exactly half, the
    // short ends become semicircles.
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    const float hx = w * 0.5f, hy = h * 0.5f, cx = x + hx, cy = y + hy;
    coverBox(x - 1, y - 1, x + w + 1, y + h + 1,
             [&](float px, float py)
             {
                 // Signed distance to a box whose corners are rounded by `radius`.
                 const float qx = std::fabs(px - cx) - (hx - radius), qy = std::fabs(py - cy) - (hy - radius);
                 const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
                 // At most one of the two terms is non-zero. At the centre of a 20 x 10 box with
                 // radius 2, qx is -8 and qy is -3, so the result is -3 - 2 = -5, the distance to
                 // the nearest side.
                 const float inside = std::min(std::max(qx, qy), 0.0f);
                 return edgeCoverage(outside + inside - radius);
             });
}

void Mask::capsule(const Point& a, const Point& b, float width)
{
    const float r = width * 0.5f;
    coverBox(std::min(a.x, b.x) - r - 1, std::min(a.y, b.y) - r - 1, std::max(a.x, b.x) + r + 1,
             std::max(a.y, b.y) + r + 1,
             [&](float px, float py) { return edgeCoverage(segmentDistance(px, py, a, b) - r); });
}

void Mask::polyline(const std::vector<Point>& points, float width, bool closed)
{
    // A lone point becomes a round dot, since the loop below needs two points.
    if (points.size() == 1)
        capsule(points[0], points[0], width);
    for (size_t i = 1; i < points.size(); ++i)
        capsule(points[i - 1], points[i], width);
    // With two points the closing stroke would only retrace the first.
    if (closed && points.size() > 2)
        capsule(points.back(), points.front(), width);
}

void Mask::polygon(const std::vector<Point>& points)
{
    if (points.size() < 3)
        return;
    // Scanline fill with several sample rows per pixel row and exact horizontal span coverage;
    // the non-zero winding rule makes self-overlapping outlines solid.
    constexpr int subRows = 5;
    struct Crossing
    {
        float x;
        int   winding;
    };
    std::vector<Crossing> crossings;
    std::vector<float>    row(static_cast<size_t>(mWidth) + 2);
    for (int y = 0; y < mHeight; ++y)
    {
        std::fill(row.begin(), row.end(), 0.0f);
        bool any = false;
        for (int s = 0; s < subRows; ++s)
        {
            const float sy = mTop + y + (s + 0.5f) / subRows;
            crossings.clear();
            for (size_t i = 0; i < points.size(); ++i)
            {
                const Point& p = points[i];
                const Point& q = points[(i + 1) % points.size()];
                // An edge owns its smaller y but not its larger one, so an outline passing through
                // a vertex on the sample row is counted once. Horizontal edges never match, which
                // keeps the division below from hitting zero.
                if ((p.y <= sy && q.y > sy) || (q.y <= sy && p.y > sy))
                {
                    const float t = (sy - p.y) / (q.y - p.y);
                    crossings.push_back({p.x + t * (q.x - p.x), q.y > p.y ? 1 : -1});
                }
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i)
            {
                // Two overlapping loops drawn the same way count 1, 2, 1, 0, so everything between
                // the first and last crossing is filled.
                winding += crossings[i].winding;
                if (winding == 0)
                    continue;
                // Span [x0, x1) in mask columns, each pixel gets the part of it the span covers.
                const float x0 = std::clamp(crossings[i].x - mLeft, 0.0f, static_cast<float>(mWidth));
                const float x1 = std::clamp(crossings[i + 1].x - mLeft, 0.0f, static_cast<float>(mWidth));
                if (x1 <= x0)
                    continue;
                any = true;
                const int c0 = static_cast<int>(x0);
                // A span that reaches the right border has x1 equal to mWidth; the cap keeps the
                // index in the row, and the last column still gets its full 1.
                const int c1 = std::min(static_cast<int>(x1), mWidth - 1);
                if (c0 == c1)
                {
                    row[c0] += x1 - x0;
                    continue;
                }
                // A span from 2.25 to 5.5 gives column 2 0.75, columns 3 and 4 1 each, and column
                // 5 0.5.
                row[c0] += (c0 + 1) - x0;
                for (int c = c0 + 1; c < c1; ++c)
                    row[c] += 1.0f;
                row[c1] += x1 - c1;
            }
        }
        if (!any)
            continue;
        for (int x = 0; x < mWidth; ++x)
        {
            float& m = local(x, y);
            // The row holds the sum of five sample rows, so a total of 3.75 becomes a coverage of
            // 0.75.
            m = std::max(m, std::min(row[x] / subRows, 1.0f));
        }
    }
}

void Mask::blur(float sigma)
{
    Blur::gaussian(mData.data(), mWidth, mHeight, 1, sigma, Blur::Edge::Zero);
}

void Mask::dilate(float radius)
{
    // Max filter with a round kernel whose rim is weighted by how much of it lies inside the radius,
    // so the grown outline stays anti-aliased.
    const int          r = static_cast<int>(std::ceil(radius));
    // Results go to a second buffer; written in place, grown pixels would feed their neighbours
    // and spread further.
    std::vector<float> out(mData.size(), 0.0f);
    struct Tap
    {
        int   dx, dy;
        float weight;
    };
    std::vector<Tap> taps;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
        {
            // For radius 1.2, the tap at (1, 0) weighs 0.7, (1, 1) about 0.29, and (2, 0) gets
            // nothing and is dropped.
            const float w = edgeCoverage(std::hypot(static_cast<float>(dx), static_cast<float>(dy)) - radius);
            if (w > 0.0f)
                taps.push_back({dx, dy, w});
        }
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
        {
            float best = 0.0f;
            for (const Tap& t : taps)
            {
                const int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= mWidth || sy >= mHeight)
                    continue;
                best = std::max(best, local(sx, sy) * t.weight);
            }
            out[static_cast<size_t>(y) * mWidth + x] = best;
        }
    mData.swap(out);
}

void Mask::scale(float k)
{
    // A factor above 1 hardens soft edges: at k = 2, 0.3 becomes 0.6 and 0.5 or more becomes
    // solid.
    for (float& m : mData)
        m = std::clamp(m * k, 0.0f, 1.0f);
}

void Mask::invert()
{
    // Only stored pixels flip; at() still returns 0 outside the mask, so the inverted area ends at
    // its bounds.
    for (float& m : mData)
        m = 1.0f - m;
}

void Mask::subtract(const Mask& other)
{
    // Soft edges multiply: 0.8 under a coverage of 0.5 leaves 0.4. Where the other mask does not
    // reach, at() gives 0 and the pixel is unchanged.
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            local(x, y) *= 1.0f - other.at(mLeft + x, mTop + y);
}

void Mask::unite(const Mask& other)
{
    // Parts of the other mask beyond these bounds are dropped, as this mask does not grow.
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            local(x, y) = std::max(local(x, y), other.at(mLeft + x, mTop + y));
}

Mask Mask::expanded(int margin) const
{
    // The origin moves by the same margin as the data, so coverage stays at its canvas pixel. The
    // margin must not be negative, because local() does not check its indices.
    Mask grown(mLeft - margin, mTop - margin, mWidth + 2 * margin, mHeight + 2 * margin);
    for (int y = 0; y < mHeight; ++y)
        for (int x = 0; x < mWidth; ++x)
            grown.local(x + margin, y + margin) = local(x, y);
    return grown;
}

} // namespace mediakit
