/*
 * Draws shapes into masks and canvases and checks sums and single pixels instead of reference
 * pictures. Adding up coverage or alpha gives the painted area in pixels, a figure that does not
 * depend on how neighbouring edge pixels share an edge.
 */
#include "mediakit/Canvas.h"
#include "mediakit/Mask.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace mediakit;

namespace
{

float coverage(const Mask& m)
{
    float sum = 0.0f;
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x)
            sum += m.local(x, y);
    return sum;
}

} // namespace

TEST(Mask, ShapesCoverTheirArea)
{
    // Anti-aliased edges must neither lose nor add area: the sum of coverage is the shape's area.
    Mask circle(0, 0, 64, 64);
    // The centre lies off the pixel grid, so the edge cuts pixels unevenly on each side. The area
    // is about 1256.6 and may be off by 4.
    circle.circle(31.3f, 30.7f, 20.0f);
    EXPECT_NEAR(coverage(circle), 3.14159f * 400.0f, 400.0f * 0.01f);

    Mask square(0, 0, 64, 64);
    // A 30 by 20 rectangle whose edges fall inside pixels: column 10 is three quarters covered and
    // column 40 one quarter.
    square.polygon({{10.25f, 10.5f}, {40.25f, 10.5f}, {40.25f, 30.5f}, {10.25f, 30.5f}});
    EXPECT_NEAR(coverage(square), 600.0f, 1.0f);

    Mask triangle(0, 0, 64, 64);
    triangle.polygon({{0, 0}, {60, 0}, {0, 60}});
    EXPECT_NEAR(coverage(triangle), 1800.0f, 6.0f);

    Mask rounded(0, 0, 64, 64);
    rounded.roundedRect(4, 4, 40, 20, 6);
    // Each corner swaps a 6 by 6 square for a quarter circle; together they take about 30.9 off
    // 800, leaving 769.1.
    EXPECT_NEAR(coverage(rounded), 800.0f - (4.0f - 3.14159f) * 36.0f, 3.0f);
}

TEST(Mask, OverlappingStrokesDoNotDoubleUp)
{
    // A polyline's joints are covered once: the union never exceeds full coverage.
    Mask m(0, 0, 40, 40);
    m.polyline({{5, 20}, {20, 20}, {20, 5}, {5, 20}}, 4.0f, false);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_LE(m.local(x, y), 1.0f);
    // Two strokes meet at this point, so adding their coverage instead of joining it would exceed
    // 1.
    EXPECT_FLOAT_EQ(m.local(20, 20), 1.0f);
}

TEST(Mask, ShapesOutsideTheMaskAreClipped)
{
    Mask m(10, 10, 8, 8);
    m.circle(-50, -50, 20);
    m.polygon({{-100, -100}, {-50, -100}, {-50, -50}});
    EXPECT_EQ(coverage(m), 0.0f);
    EXPECT_EQ(m.at(0, 0), 0.0f);
}

TEST(Canvas, BlurKeepsTheLightItSpreads)
{
    Canvas canvas(64, 64, Color(0, 0, 0, 0));
    // The 64 opaque pixels sit 28 pixels from every border, which leaves the blur room to spread
    // without losing noticeable light over the edge.
    canvas.fillRect(28, 28, 8, 8, Color(1, 1, 1, 1));
    canvas.blur(4.0f, Blur::Edge::Zero);
    float alpha = 0.0f;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            alpha += canvas.pixel(x, y).a;
    EXPECT_NEAR(alpha, 64.0f, 0.5f);
    EXPECT_LT(canvas.pixel(32, 32).a, 1.0f);
    // Column 22 is six pixels left of the square, so alpha here can only have come from the blur.
    EXPECT_GT(canvas.pixel(22, 32).a, 0.0f);
}

TEST(Canvas, HalfTransparentPaintBlendsOverTheBackground)
{
    Canvas canvas(4, 4, Color(0, 0, 1, 1));
    canvas.fillRect(0, 0, 4, 4, Color(1, 0, 0, 0.25f));
    const Color c = canvas.pixel(1, 1);
    // Source-over blending: a quarter of the red plus three quarters of the blue, on a background
    // that stays opaque.
    EXPECT_NEAR(c.r, 0.25f, 1e-5f);
    EXPECT_NEAR(c.b, 0.75f, 1e-5f);
    EXPECT_NEAR(c.a, 1.0f, 1e-5f);
}

TEST(Canvas, ScalingKeepsTheAverageColour)
{
    Canvas canvas(40, 30);
    canvas.fill(Paint::linear(0, 0, 40, 0, Gradient{{0.0f, Color(0, 0, 0)}, {1.0f, Color(1, 1, 1)}}));
    // One size shrinks and one enlarges, each by different factors across and down: 4 and 3, then
    // 2 and 1.5. A ramp from black to white averages 0.5 at any size.
    for (const auto& size : {std::pair<int, int>{10, 10}, std::pair<int, int>{80, 45}})
    {
        const Canvas scaled = canvas.scaled(size.first, size.second);
        ASSERT_EQ(scaled.width(), size.first);
        ASSERT_EQ(scaled.height(), size.second);
        float sum = 0.0f;
        for (int y = 0; y < scaled.height(); ++y)
            for (int x = 0; x < scaled.width(); ++x)
                sum += scaled.pixel(x, y).r;
        EXPECT_NEAR(sum / (size.first * size.second), 0.5f, 0.02f);
    }
}
