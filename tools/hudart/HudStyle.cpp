/*
 * Drawing helpers shared by the HUD pictures: angles become points, points become masks, and masks
 * are then lit or filled. arcBand joins two arc calls into one closed outline, and neon lights
 * whatever mask it is given, so callers pick shape and colour separately. The chrome title is
 * measured first, then sized and painted with the bold face.
 */
#include "HudStyle.h"

#include "artkit/ChromeLettering.h"

#include <algorithm>
#include <cmath>

using namespace mediakit;

namespace HudStyle
{

// Returns steps + 1 points with both ends included; steps must be above zero because it divides.
// From 0 to 90 degrees in 2 steps the angles are 0, 45 and 90.
std::vector<Point> arc(float cx, float cy, float radius, float a0, float a1, int steps)
{
    std::vector<Point> points;
    for (int i = 0; i <= steps; ++i)
    {
        const float a = (a0 + (a1 - a0) * i / steps) * 3.14159265f / 180.0f;
        points.push_back({cx + radius * std::cos(a), cy - radius * std::sin(a)});
    }
    return points;
}

Mask arcBand(float cx, float cy, float r0, float r1, float a0, float a1, int margin)
{
    Mask                     band = Mask::around(cx - r1, cy - r1, cx + r1, cy + r1, margin);
    // One segment per two degrees but at least 8: a full ring gets 180, a 10 degree piece gets 8
    // rather than 5.
    const int                steps = std::max(8, static_cast<int>(std::fabs(a1 - a0) / 2.0f));
    std::vector<Point>       outline = arc(cx, cy, r1, a0, a1, steps);
    // The inner arc runs backwards, from a1 to a0, so the joined outline does not cross itself.
    const std::vector<Point> inner = arc(cx, cy, r0, a1, a0, steps);
    outline.insert(outline.end(), inner.begin(), inner.end());
    band.polygon(outline);
    return band;
}

void neon(Canvas& canvas, const Mask& mask, const Paint& core, const Paint& glow, float sigma, float strength)
{
    canvas.glow(mask, glow, sigma, strength);
    canvas.fillMask(mask, core);
}

void chromeTitle(Canvas& canvas, const std::string& text, float cx, float baseline, float width,
                 float maxSize, std::uint32_t rimColour, std::uint32_t haloColour, bool warm)
{
    const FontFace&  face = boldFace();
    FontFace::Layout layout;
    layout.slant = 0.2f;
    layout.tracking = 2.0f;
    layout.size = 100.0f;
    // Measured at size 100, then scaled: text 400 wide fitted to 200 gets size 50, unless maxSize
    // is smaller.
    layout.size = std::min(maxSize, layout.size * width / face.measure(text, layout));
    const float cap = face.capHeight(layout.size);
    const float left = cx - face.measure(text, layout) * 0.5f - cap * layout.slant * 0.5f;
    const float top = baseline - cap;
    // The sizes below are meant for lettering of size 100; at size 50 the rim grows by 2.5.
    const float k = layout.size / 100.0f;

    ChromeLettering::Look look;
    look.rimGrow = 5.0f * k;
    look.gapGrow = 2.5f * k;
    look.outerGlow = Color::hex(haloColour);
    look.outerSigma = 14.0f * k;
    look.outerStrength = 1.2f;
    look.innerGlow = Color::hex(rimColour);
    look.innerSigma = 6.0f * k;
    look.innerStrength = 0.9f;
    look.rim = Gradient{{0.0f, Color::hex(rimColour)}};
    look.gap = Color::hex(kNight);
    // Sky above a hard horizon, glowing ground below: the cold version for losses.
    if (!warm)
        look.chrome = Gradient{{0.00f, Color::hex(0xF2F4FF)}, {0.30f, Color::hex(0x9AA6D8)},
                               {0.48f, Color::hex(0x343A78)}, {0.50f, Color::hex(0x0E0A2A)},
                               {0.53f, Color::hex(0x6C3BD8)}, {0.78f, Color::hex(0x9A5BFF)},
                               {1.00f, Color::hex(0xD7B8FF)}};
    look.bevelDrop = 2;
    look.bevelAlpha = 0.8f;
    ChromeLettering::paint(canvas, face.render(text, left, baseline, layout), top, baseline, look);
}

const FontFace& boldFace()
{
    static const FontFace face(FontFace::dejaVuPath("DejaVuSans-Bold.ttf"));
    return face;
}

const FontFace& condensedFace()
{
    static const FontFace face(FontFace::dejaVuPath("DejaVuSansCondensed-Bold.ttf"));
    return face;
}

} // namespace HudStyle
