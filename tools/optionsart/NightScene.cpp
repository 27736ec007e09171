/*
 * Draws the parts of a night landscape, a few glass and lettering pieces and a vignette onto a
 * canvas the caller owns. Most methods only fill in a look and hand it to a shared artkit painter,
 * while the sun and the grid build their own masks here. Nothing is kept between calls, so the
 * order in which a caller paints is the order in which things overlap: sky parts first, then
 * ridges, then the grid with its floor, and the vignette over all of them.
 */
#include "NightScene.h"

#include "artkit/ChromeLettering.h"
#include "artkit/Finish.h"
#include "artkit/GlassPanel.h"
#include "artkit/Landscape.h"
#include "artkit/NeonGround.h"
#include "artkit/NightSky.h"

#include "mediakit/Noise.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace mediakit;

void NightScene::stars(Canvas& canvas, std::uint32_t seed, int count, float maxY)
{
    NightSky::StarLook look;
    look.dimmest = 0.2f;
    look.brightest = 0.95f;
    look.horizonFade = 0.7f;
    look.crowdBase = 0.35f;
    look.crowdSpread = 0.65f;
    look.smallShare = 0.95f;
    look.smallMin = 0.45f;
    look.smallMax = 0.95f;
    look.largeMin = 1.1f;
    look.largeMax = 1.6f;
    look.cool = Color(0.72f, 0.82f, 1.0f);
    look.warm = Color(1.0f, 0.78f, 0.95f);
    look.halo = 0.7f;
    look.flareLength = 5.0f;
    look.flareHeight = 3.5f;
    look.flareAlpha = 0.3f;
    look.flareAlphaUp = 0.25f;
    NightSky::stars(canvas, seed, count, maxY, look);
}

void NightScene::haze(Canvas& canvas, std::uint32_t seed, float y0, float y1, const Color& tint)
{
    NightSky::HazeLook look;
    look.scaleX = 0.0035f;
    look.scaleY = 0.008f;
    look.offset = 0.1f;
    look.gain = 1.5f;
    look.wispScaleX = 0.005f;
    look.wispShiftX = 7.0f;
    look.wispScaleY = 0.012f;
    look.wispFloor = 0.35f;
    look.wispDepth = 0.65f;
    NightSky::haze(canvas, seed, y0, y1, tint, look);
}

void NightScene::sun(Canvas& canvas, float cx, float horizonY, float radius)
{
    // The centre sits 0.35 of the radius above the horizon, so about a third of the radius stays
    // visible below the centre.
    const float cy = horizonY - radius * 0.35f;
    Mask        disc = Mask::around(cx - radius, cy - radius, cx + radius, horizonY, 2);
    disc.circle(cx, cy, radius);
    // The disc ends at the horizon; its lower part is cut by slits that widen downwards.
    Mask        cuts = Mask::around(cx - radius, cy - radius, cx + radius, cy + radius, 2);
    const float x0 = cx - radius - 2, x1 = cx + radius + 2;
    for (int i = 0; i < 6; ++i)
    {
        // Slits start every 0.13 of the radius, from 0.3 above the centre. The sixth starts at
        // 0.35 below it, which is exactly the horizon, so five show. Their heights are in pixels
        // and do not scale: at a radius of 84 the step is about 11 pixels and the fifth slit is
        // 10.8 high, so a smaller sun would lose the bar beneath it.
        const float y = cy - radius * (0.3f - i * 0.13f);
        const float h = 2.0f + i * 2.2f;
        cuts.polygon({{x0, y}, {x1, y}, {x1, y + h}, {x0, y + h}});
    }
    // The slits have to be cut before the glows, since both halos and the face are drawn from this
    // same mask.
    disc.subtract(cuts);
    canvas.glow(disc, Color::hex(0xFF3F8E), radius * 0.35f, 0.9f);
    canvas.glow(disc, Color::hex(0xFFB347), radius * 0.12f, 0.6f);
    const Gradient face{
        {0.0f, Color::hex(0xFFF3A0)}, {0.45f, Color::hex(0xFF9A3D)}, {1.0f, Color::hex(0xFF2F9A)}};
    // The ramp runs on to 0.6 of the radius below the centre, past the horizon, so the face ends
    // at about 0.84 of the ramp and the last colour is never fully reached.
    canvas.fillMask(disc, Paint::linear(0, cy - radius, 0, cy + radius * 0.6f, face));
}

void NightScene::ridge(Canvas& canvas, std::uint32_t seed, float baseY, float height, const Color& body,
                       const Color& rim)
{
    const Noise noise(seed);
    const float W = static_cast<float>(canvas.width());
    const auto  profile = [&](float x)
    {
        // Both noises are sampled by pixel column, so a wider canvas shows more of the range and
        // does not stretch it.
        const float n = noise.fractal(x * 0.004f, 0.5f, 5, 0.5f);
        const float r = noise.ridged(x * 0.0025f, 3.0f, 3);
        // The clamp keeps the crest between 5% and 100% of the height, so the ridge never drops to
        // its base line or rises above the height the caller gave.
        return height * std::clamp(0.35f + 0.5f * n + 0.45f * r, 0.05f, 1.0f);
    };
    Landscape::RangeLook look;
    look.slopeTop = body;
    look.slopeFoot = body;
    look.foot = 2.0f;
    look.rimWidth = 1.4f;
    look.rimGlow = rim;
    look.glowStrength = 0.8f;
    look.rimCore = rim.withAlpha(0.8f);
    // The range runs 8 pixels past both sides, which keeps its ends out of the picture.
    Landscape::range(canvas, -8.0f, W + 8.0f, baseY, height, profile, look);
}

void NightScene::grid(Canvas& canvas, float vanishX, float horizonY, const Color& color)
{
    const float W = static_cast<float>(canvas.width()), H = static_cast<float>(canvas.height());
    NeonGround::floor(canvas, horizonY, Gradient{{0.0f, Color::hex(0x1A0630)}, {1.0f, Color::hex(0x05010C)}});

    // The mask covers only the ground, with 2 pixels to spare above the horizon and below the
    // canvas.
    Mask lines(0, static_cast<int>(horizonY) - 2, canvas.width(), static_cast<int>(H - horizonY) + 4);
    // Rows of the grid at growing depth: y = horizon + k / z.
    const float k = (H - horizonY) * 1.2f;
    for (float z = 1.0f; z < 40.0f; z *= 1.35f)
    {
        // Depth grows by a constant factor, so rows crowd together towards the horizon. With a
        // height of 768 and the horizon at 614.4, k is 184.3: the row at depth 1 falls at 798.7
        // and is skipped, and the next, at depth 1.35, lands at 750.9. The lines thin with depth
        // until they reach 0.6 at depth 16.
        const float y = horizonY + k / z;
        if (y < H + 2)
            lines.capsule({-10, y}, {W + 10, y}, std::clamp(2.4f / std::sqrt(z), 0.6f, 2.4f));
    }
    // Columns converging on the vanishing point.
    for (int i = -14; i <= 14; ++i)
    {
        const float x = vanishX + i * W * 0.09f;
        // Each column starts at 2% of its spacing from the vanishing point, so the lines stay
        // slightly apart at the horizon and do not merge into one blob. They end at 1.3 times the
        // canvas height, where their tips cannot be seen.
        lines.capsule({vanishX + (x - vanishX) * 0.02f, horizonY}, {vanishX + (x - vanishX) * 1.6f, H * 1.3f},
                      1.3f);
    }
    const Gradient fade{{0.0f, color.withAlpha(0.15f)}, {1.0f, color.withAlpha(0.9f)}};
    const Paint    paint = Paint::linear(0, horizonY, 0, H, fade);
    // The halo goes down first and the tubes are added over it. Both use the same paint, so they
    // fade together from 0.9 opacity at the bottom edge to 0.15 at the horizon.
    canvas.glow(lines, paint, 4.0f, 1.0f);
    canvas.fillMask(lines, paint, BlendMode::Add);
    // The line of light where the ground meets the sky.
    NeonGround::HorizonLook line;
    line.width = 1.5f;
    line.wideSigma = 8.0f;
    line.wideStrength = 1.2f;
    line.tightStrength = 0.0f;
    line.core = Color::hex(0xFFD0F4);
    NeonGround::horizonGlow(canvas, horizonY, Color::hex(0xFF4FD8), line);
}

void NightScene::glassPanel(Canvas& canvas, float x, float y, float w, float h, std::uint32_t seed)
{
    GlassPanel::Look look;
    look.radius = 14.0f;
    look.glass = Gradient{{0.0f, Color::hex(0x1C1440, 0.88f)},
                          {0.12f, Color::hex(0x110B2C, 0.9f)},
                          {1.0f, Color::hex(0x07041A, 0.93f)}};
    look.haloStrength = 0.0f;
    look.shadowAlpha = 0.55f;
    look.brushSeed = seed;
    look.brushScaleX = 0.012f;
    look.sheenDepth = 0.28f;
    look.edge =
        Gradient{{0.0f, Color::hex(0x7FF6FF)}, {0.55f, Color::hex(0x4F9BFF)}, {1.0f, Color::hex(0xFF3FC8)}};
    look.edgeGlow = 0.9f;
    look.bracketInset = 5.0f;
    look.bracketArm = 26.0f;
    // The lower brackets take the look's default upper colour, so both pairs match. Fields not set
    // here keep the defaults of GlassPanel::Look.
    look.bracketBottom = look.bracketTop;
    look.bracketTopCore = look.bracketBottomCore = Color::hex(0xE8FDFF);
    look.bracketGlow = 0.7f;
    GlassPanel::draw(canvas, {x, y, w, h}, look);
}

void NightScene::rule(Canvas& canvas, float x0, float x1, float y, const Color& color)
{
    // The fade is tied to x0 and x1, so a rule of any length has half its opacity at 70% of the
    // way and ends at nothing.
    const Gradient fade{{0.0f, color}, {0.7f, color.withAlpha(0.5f)}, {1.0f, color.withAlpha(0.0f)}};
    GlassPanel::line(canvas, x0, x1, y, Paint::linear(x0, y, x1, y, fade), 1.4f, 0.9f);
}

void NightScene::chromeTitle(Canvas& canvas, const FontFace& face, const std::string& text, float x,
                             float baseline, float size)
{
    FontFace::Layout layout;
    layout.size = size;
    layout.slant = 0.22f;
    layout.tracking = size * 0.04f;
    const float cap = face.capHeight(size);
    // Top and baseline bound the capital letters, and the chrome is fitted between them. The rim,
    // gap and glow widths all follow the size: at 73 pixels the rim grows by about 5.1 and the gap
    // by 2.6.
    const float top = baseline - cap;

    ChromeLettering::Look look;
    look.rimGrow = size * 0.07f;
    look.gapGrow = size * 0.035f;
    look.outerSigma = size * 0.16f;
    look.innerSigma = size * 0.28f;
    ChromeLettering::paint(canvas, face.render(text, x, baseline, layout), top, baseline, look);
}

void NightScene::vignette(Canvas& canvas, float strength)
{
    Finish::VignetteLook look;
    look.aspect = 1.0f;
    look.span = 0.55f;
    look.power = 1.6f;
    Finish::vignette(canvas, strength, look);
}
