/*
 * Paints the small map's pictures, each on a canvas of its own that is returned to the caller. The
 * bezel is layered back to front in panel units scaled to the wanted size, the radar lines add
 * light to an opaque black ground, and the road strip is a colour ramp that depends on x alone.
 */
#include "MapArt.h"

#include "HudLayout.h"
#include "HudStyle.h"

#include <cmath>

using namespace mediakit;
using namespace HudStyle;

Canvas MapArt::bezel(int size)
{
    Canvas      canvas(size, size);
    const float s = size / HudLayout::kMeterPanel, c = size * 0.5f;
    const float r = HudLayout::kMapRadius;

    // A dark collar with a bright inner edge and a softer outer one.
    Mask collar = arcBand(c, c, (r - 1.0f) * s, (r + 9.0f) * s, 0, 360, static_cast<int>(14 * s));
    canvas.glow(collar, Color::hex(kCyan), 5.0f * s, 0.35f);
    const Gradient glass{{0.0f, Color::hex(0x1A1040, 0.92f)}, {1.0f, Color::hex(0x07051A, 0.92f)}};
    canvas.fillMask(collar, Paint::linear(0, c - r * s, 0, c + r * s, glass));
    // Starts at the collar's own inner radius, so the bright line lies on the collar and not
    // inside the disc.
    Mask inner = arcBand(c, c, (r - 1.0f) * s, (r + 0.6f) * s, 0, 360, static_cast<int>(8 * s));
    neon(canvas, inner, Color::hex(kIce), Color::hex(kCyan), 2.0f * s, 1.0f);
    Mask           outer = arcBand(c, c, (r + 8.2f) * s, (r + 9.2f) * s, 0, 360, static_cast<int>(8 * s));
    const Gradient edge{{0.0f, Color::hex(0x8FF8FF)}, {1.0f, Color::hex(kMagenta)}};
    const Paint    edgePaint = Paint::linear(0, c - r * s, 0, c + r * s, edge);
    neon(canvas, outer, edgePaint, edgePaint, 2.0f * s, 0.7f);

    // Ticks around the collar; the top one is the car's heading, in hot pink.
    for (int i = 0; i < 36; ++i)
    {
        // Clockwise from the top, unlike arc: sine goes to x and cosine to y, so i = 0 points up
        // and i = 9 points right.
        const float a = i * 10.0f * 3.14159265f / 180.0f;
        const float len = i % 3 == 0 ? 5.0f : 2.5f;
        const Point p0{c + (r + 2.0f) * s * std::sin(a), c - (r + 2.0f) * s * std::cos(a)};
        const Point p1{c + (r + 2.0f + len) * s * std::sin(a), c - (r + 2.0f + len) * s * std::cos(a)};
        // Which end is further left or higher changes around the circle, so the box sorts the
        // coordinates.
        Mask        tick = Mask::around(std::fmin(p0.x, p1.x), std::fmin(p0.y, p1.y), std::fmax(p0.x, p1.x),
                                        std::fmax(p0.y, p1.y), 4);
        tick.capsule(p0, p1, (i % 3 == 0 ? 1.3f : 0.8f) * s);
        canvas.fillMask(tick, Color::hex(0x8FDFFF, i % 3 == 0 ? 0.9f : 0.5f));
    }
    Mask pointer =
        Mask::around(c - 7 * s, c - (r + 12) * s, c + 7 * s, c - (r + 1) * s, static_cast<int>(8 * s));
    // The tip is the corner nearest the map, at r + 1.5; the wide side lies outside at r + 10.5.
    pointer.polygon(
        {{c, c - (r + 1.5f) * s}, {c + 6 * s, c - (r + 10.5f) * s}, {c - 6 * s, c - (r + 10.5f) * s}});
    neon(canvas, pointer, Color::hex(0xFFB3F0), Color::hex(kMagenta), 2.5f * s, 1.2f);
    return canvas;
}

Canvas MapArt::radarLines(int size)
{
    Canvas      canvas(size, size, Color(0, 0, 0, 1));
    const float c = size * 0.5f;
    for (float k : {0.33f, 0.66f})
    {
        Mask ring = arcBand(c, c, c * k - 0.6f, c * k + 0.6f, 0, 360, 2);
        canvas.fillMask(ring, Color::hex(0x1A5A80), BlendMode::Add);
    }
    for (int axis = 0; axis < 2; ++axis)
    {
        Mask line = Mask::around(0, 0, size, size, 0);
        if (axis == 0)
            line.capsule({c, size * 0.08f}, {c, size * 0.92f}, 1.0f);
        else
            line.capsule({size * 0.08f, c}, {size * 0.92f, c}, 1.0f);
        canvas.fillMask(line, Color::hex(0x123E5C), BlendMode::Add);
    }
    // Scan lines and a faint sweep glow towards the top.
    canvas.apply(
        [&](int x, int y, const Color& col)
        {
            // Taken at the pixel's centre and scaled so that -1 and 1 are the picture's borders.
            const float dy = (y + 0.5f - c) / c, dx = (x + 0.5f - c) / c;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float scan = (y % 4 == 0) ? 0.035f : 0.0f;
            // Zero below the centre and outside the inscribed circle. Straight up it peaks
            // halfway, at dy = -0.5: 0.5 * 0.5 * 0.07 = 0.0175.
            const float sweep = std::fmax(0.0f, -dy) * std::fmax(0.0f, 1.0f - d) * 0.07f;
            return Color(col.r + scan * 0.5f, col.g + scan + sweep * 0.6f, col.b + scan * 1.4f + sweep, 1.0f);
        });
    return canvas;
}

Canvas MapArt::roadStrip(int width, int height)
{
    Canvas canvas(width, height);
    canvas.apply(
        [&](int x, int, const Color&)
        {
            const float u = (x + 0.5f) / width;
            const float edge = std::fabs(u - 0.5f) * 2.0f; // 0 middle .. 1 edge
            const Color mid = Color::hex(0x2F7BD8);
            const Color rim = Color::hex(0xB8FBFF);
            // The cube keeps the bright rim narrow: halfway to the edge only 0.125 of it is mixed
            // in.
            return Color::mix(mid, rim, std::pow(edge, 3.0f));
        });
    return canvas;
}
