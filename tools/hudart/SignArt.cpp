/*
 * Paints race signs and gantry surfaces, each function returning a new canvas and sharing no state
 * with the others. The signs derive a scale k from the picture's height and place everything in
 * multiples of it, working from the back to the front: light effects or background first,
 * lettering over them. The metal and the tube have no shapes at all; their colour is computed
 * pixel by pixel from the position.
 */
#include "SignArt.h"

#include "HudStyle.h"

#include "artkit/Finish.h"
#include "mediakit/Noise.h"

#include <algorithm>
#include <cmath>

using namespace mediakit;
using namespace HudStyle;

namespace
{
// Horizontal light streaks either side of a sign, fading away from its middle.
void streaks(Canvas& canvas, float cy, float innerHalf, float length, float k)
{
    const float cx = canvas.width() * 0.5f;
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i)
        {
            const float y = cy + (i - 1) * 16.0f * k;
            // Each further streak starts 14 units farther out and is 40 units shorter. With the
            // banner's 330 and 150 they end at 480, 454 and 428 units from the middle, so the
            // topmost reaches farthest. A length of 80 or less would leave nothing of the third.
            const float x0 = cx + side * (innerHalf + i * 14.0f * k);
            const float x1 = x0 + side * (length - i * 40.0f * k);
            Mask        streak = Mask::around(std::min(x0, x1), y - 3 * k, std::max(x0, x1), y + 3 * k,
                                              static_cast<int>(12 * k));
            streak.capsule({x0, y}, {x1, y}, (3.0f - i * 0.6f) * k);
            const Color    colour = Color::hex(side < 0 ? kCyan : kMagenta);
            const Gradient fade{{0.0f, colour}, {1.0f, colour.withAlpha(0.0f)}};
            // The ramp runs from the inner end to the outer one, so one gradient serves both sides
            // although x1 lies left of x0 on the left side.
            const Paint    paint = Paint::linear(x0, y, x1, y, fade);
            canvas.glow(streak, paint, 4.0f * k, 0.9f);
            canvas.fillMask(streak, paint, BlendMode::Add);
        }
}
} // namespace

Canvas SignArt::banner(int width, int height, const std::string& text, bool warm)
{
    Canvas      canvas(width, height);
    // Only the height sets the scale. The streaks reach 480 units either side of the middle, so
    // the width must be more than 960 k; 1024 by 141 gives k = 1 and leaves 32 px at each end.
    const float k = height / 141.0f;
    const float baseline = height * 0.5f + 34.0f * k;
    streaks(canvas, height * 0.5f, 330.0f * k, 150.0f * k, k);
    chromeTitle(canvas, text, width * 0.5f, baseline, 600.0f * k, 96.0f * k, warm ? 0xFF3FD0 : 0xFF3B5C,
                warm ? 0x7A3BFF : 0x3B1F9A, warm);
    Finish::featherEdges(canvas, 6.0f * k);
    return canvas;
}

// Expects a number from 0 to 3, because it also sets the colour mix: 3 gives weight 0 (cyan), 2
// gives a third, 0 gives 1 (pink).
Canvas SignArt::countdown(int width, int height, int number)
{
    Canvas      canvas(width, height);
    const float k = height / 384.0f, cx = width * 0.5f, cy = height * 0.5f;

    // A ring of light with rays, turning from cyan (3) to hot pink (GO).
    const Color ringColour = Color::mix(Color::hex(kCyan), Color::hex(kPink), (3 - number) / 3.0f);
    for (int i = 0; i < 24; ++i)
    {
        // The rays stand 15 degrees apart, and the half step of 7.5 keeps them off the horizontal
        // and vertical axes.
        const float a = (i * 15.0f + 7.5f) * 3.14159265f / 180.0f;
        // The rays begin at radius 150, clear of the ring's outer edge at 142.
        const Point p0 = {cx + 150 * k * std::cos(a), cy + 150 * k * std::sin(a)};
        const Point p1 = {cx + 182 * k * std::cos(a), cy + 182 * k * std::sin(a)};
        // The ends are sorted because a ray pointing left or up has its outer end at the smaller
        // coordinate.
        Mask        ray = Mask::around(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x),
                                       std::max(p0.y, p1.y), static_cast<int>(8 * k));
        ray.capsule(p0, p1, 2.2f * k);
        canvas.fillMask(ray, ringColour.withAlpha(0.55f), BlendMode::Add);
    }
    Mask ring = arcBand(cx, cy, 136 * k, 142 * k, 0, 360, static_cast<int>(24 * k));
    canvas.glow(ring, ringColour, 10.0f * k, 1.0f);
    canvas.fillMask(ring, Color::mix(ringColour, Color(1, 1, 1), 0.5f));

    if (number > 0)
        chromeTitle(canvas, std::to_string(number), cx + 6 * k, cy + 92 * k, 170.0f * k, 260.0f * k, 0xFF3FD0,
                    0x7A3BFF, true);
    else
        chromeTitle(canvas, "GO!", cx + 4 * k, cy + 52 * k, 250.0f * k, 150.0f * k, 0x2EE6FF, 0xFF2BD6, true);
    Finish::featherEdges(canvas, 6.0f * k);
    return canvas;
}

Canvas SignArt::flash(int size)
{
    return Canvas(size, size, Color(1, 1, 1, 1));
}

Canvas SignArt::startBanner(int width, int height)
{
    Canvas      canvas(width, height);
    // Each face gets half the height and its own scale: a 256 px picture has two faces of 128 px
    // with k = 1.
    const float half = height * 0.5f, k = half / 128.0f;
    for (int face = 0; face < 2; ++face)
    {
        const float top = face * half;
        canvas.fillRect(0, top, static_cast<float>(width), half,
                        Paint::linear(0, top, 0, top + half,
                                      Gradient{{0.0f, Color::hex(0x1A1040)}, {1.0f, Color::hex(0x07051A)}}));
        // Chequered ends.
        const float cell = half / 4.0f;
        for (int end = 0; end < 2; ++end)
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 3; ++col)
                {
                    // Columns are counted inwards from either end, so the two chequered blocks
                    // mirror each other.
                    const float x = end == 0 ? col * cell : width - (col + 1) * cell;
                    if ((row + col) % 2 == 0)
                        canvas.fillRect(x, top + row * cell, cell, cell, Color::hex(0xE8F4FF));
                }
        // Neon rules along both edges.
        for (float y : {top + 6 * k, top + half - 6 * k})
        {
            // The rules keep between the chequered blocks, which are three cells wide: with k = 1
            // a cell is 32 px and the line starts at 96 + 8 = 104.
            Mask rule =
                Mask::around(3 * cell, y - 3 * k, width - 3 * cell, y + 3 * k, static_cast<int>(8 * k));
            rule.capsule({3 * cell + 8 * k, y}, {width - 3 * cell - 8 * k, y}, 1.6f * k);
            neon(canvas, rule, Color::hex(kIce), Color::hex(face == 0 ? kCyan : kMagenta), 3.0f * k, 1.0f);
        }
        if (face == 0)
            chromeTitle(canvas, "START", width * 0.5f, top + half * 0.5f + 40 * k, 460 * k, 120 * k, kPink,
                        kViolet, true);
        else
            chromeTitle(canvas, "ZENTRAVOXEL", width * 0.5f, top + half * 0.5f + 26 * k, 620 * k, 80 * k,
                        kCyan, kMagenta, true);
    }
    return canvas;
}

Canvas SignArt::gantryMetal(int size)
{
    Canvas      canvas(size, size);
    const Noise noise(77);
    canvas.apply(
        [&](int x, int y, const Color&)
        {
            // The noise changes eight times faster down the picture than across it, which draws it
            // out into horizontal brush marks.
            const float n = noise.fractal(x * 0.05f, y * 0.4f, 3) * 0.05f;
            // A darker row marks every quarter: rows 0, 32, 64 and 96 at size 128. The size must
            // be at least 4, or the divisor becomes zero.
            const float seam = (y % (size / 4) == 0) ? -0.04f : 0.0f;
            // Brightness rises from about 0.12 at the left and right edges to 0.18 in the middle
            // column, before grain and seams.
            const float light =
                0.12f + 0.06f * (1.0f - std::fabs((x + 0.5f) / size - 0.5f) * 2.0f) + n + seam;
            return Color(light * 0.8f, light * 0.85f, light * 1.15f, 1.0f);
        });
    return canvas;
}

Canvas SignArt::neonTube(int width, int height)
{
    Canvas canvas(width, height);
    canvas.apply(
        [&](int x, int, const Color&)
        {
            const float d = std::fabs((x + 0.5f) / width - 0.5f) * 2.0f; // 0 middle .. 1 edge
            // A bell curve: 1 in the middle, about 0.22 halfway out and 0.002 at the edge. Red
            // leans on its cube and drops off sooner, so a nearly white core turns cyan outwards.
            // The fade goes to black rather than to transparent, which adds nothing when the light
            // is added to the scene.
            const float i = std::exp(-d * d * 6.0f);
            return Color(0.18f * i + 0.8f * i * i * i, 0.9f * i, 1.0f * i, 1.0f);
        });
    return canvas;
}
