/*
 * Paints the shared night scene straight onto the caller's canvas, back to front, so each layer
 * covers what lies behind it. The scene's fractions become pixels once, and the horizon and the
 * sun's place then tie sky, sun, mountains and ground together. Painting and finishing are
 * separate calls because the screens add bloom, panels and lettering in between. Nothing is kept
 * between calls; the randomness comes from the seeds.
 */
#include "NightBackdrop.h"

#include "artkit/Finish.h"
#include "artkit/Landscape.h"
#include "artkit/NeonGround.h"
#include "artkit/NightSky.h"
#include "artkit/RetroSun.h"

#include "mediakit/Noise.h"

#include <algorithm>
#include <cmath>

using namespace mediakit;

void NightBackdrop::paint(Canvas& canvas, const Scene& scene)
{
    const float W = static_cast<float>(canvas.width()), H = static_cast<float>(canvas.height());
    const float horizonY = scene.horizon * H;
    sky(canvas, horizonY);
    stars(canvas, scene.seed, horizonY * 0.9f);
    // The centre sits a quarter radius above the horizon, so the ground painted later cuts off the
    // lower part. At 768 px high with horizon 0.7 and size 0.09, the radius is 69 px and the
    // centre 17 px above y = 538.
    sun(canvas, scene.sunX * W, horizonY - scene.sunSize * H * 0.25f, scene.sunSize * H);
    mountains(canvas, scene.seed + 1, horizonY, H * 0.08f, scene.sunX * W, scene.sunSize * H);
    ground(canvas, horizonY, scene.sunX * W);
}

void NightBackdrop::finish(Canvas& canvas, std::uint32_t seed)
{
    // Vignette first, so the grain keeps its strength in the darkened corners.
    Finish::vignette(canvas, 0.45f);
    Finish::grain(canvas, seed, 0.03f);
}

void NightBackdrop::sky(Canvas& canvas, float horizonY)
{
    NightSky::ramp(canvas,
                   Gradient{{0.0f, Color::hex(0x05020F)},
                            {0.45f, Color::hex(0x130838)},
                            {0.8f, Color::hex(0x3A0F5C)},
                            {1.0f, Color::hex(0x8A1E72)}},
                   horizonY);
    // Thin violet gas thickening towards the horizon, so the sky is not a flat ramp.
    NightSky::HazeLook gas;
    gas.scaleX = 0.003f;
    gas.scaleY = 0.012f;
    gas.offset = 0.1f;
    gas.gain = 1.4f;
    gas.wispDepth = 0.0f;
    gas.risePower = 2;
    gas.riseGain = 0.5f;
    // The haze seed is fixed at 31, so scene.seed changes the stars and mountains but not the gas.
    NightSky::haze(canvas, 31, 0.0f, horizonY, Color::hex(0xC23FA8, 0.35f), gas);
}

void NightBackdrop::stars(Canvas& canvas, std::uint32_t seed, float maxY)
{
    NightSky::StarLook look;
    look.dimmest = 0.2f;
    look.brightest = 0.95f;
    look.smallShare = 0.94f;
    look.largeMax = 1.7f;
    look.cool = Color(0.75f, 0.82f, 1.0f);
    look.warm = Color(1.0f, 0.78f, 0.95f);
    look.halo = 0.7f;
    look.flareAlpha = 0.0f;
    NightSky::stars(canvas, seed, 260, maxY, look);
}

void NightBackdrop::sun(Canvas& canvas, float cx, float cy, float radius)
{
    RetroSun::Look look;
    look.haloSpread = 0.5f;
    look.warmthStrength = 0.3f;
    look.slits = 7;
    look.slitTop = 0.5f;
    look.slitWiden = 0.08f;
    look.body = Gradient{{0.0f, Color::hex(0xFFF3B0)},
                         {0.35f, Color::hex(0xFFC44A)},
                         {0.65f, Color::hex(0xFF5A5E)},
                         {1.0f, Color::hex(0xD4177E)}};
    RetroSun::paint(canvas, cx, cy, radius, look);
}

void NightBackdrop::mountains(Canvas& canvas, std::uint32_t seed, float baseY, float height, float valleyX,
                              float valleyWidth)
{
    const Noise noise(seed);
    const float W = static_cast<float>(canvas.width());
    const auto  profile = [&](float x)
    {
        // Rolling ranges that open into a valley where the sun sets.
        const float u = x / W;
        // 0 within 0.6 of valleyWidth from the centre, 1 from 1.8 widths outwards. With a width of
        // 69 px that means flat to 41 px and fully open at 124 px.
        const float valley =
            std::clamp((std::abs(x - valleyX) - valleyWidth * 0.6f) / (valleyWidth * 1.2f), 0.0f, 1.0f);
        // The sine varies the height between 0.35 and 1; the smoothstep then lowers the valley
        // floor to 0.12 of that without a kink at its rims. Halfway up the side, at 83 px, the
        // factor is 0.56.
        const float envelope = (0.35f + 0.65f * std::abs(std::sin(u * 3.14159f * 1.5f + 0.6f))) *
                               (0.12f + 0.88f * valley * valley * (3.0f - 2.0f * valley));
        return height * envelope * (0.3f + 0.75f * noise.ridged(x * 0.005f, 1.7f, 4));
    };
    Landscape::RangeLook look;
    look.slopeTop = Color::hex(0x1A0830);
    look.slopeFoot = Color::hex(0x3C0E4A);
    look.rimWidth = 1.4f;
    look.rimGlow = Color::hex(0x3FE6FF);
    look.glowStrength = 0.8f;
    look.rimCore = Color::hex(0x9FF6FF, 0.85f);
    // Runs 4 px past both sides, which keeps the ends of the glowing crest out of the picture.
    Landscape::range(canvas, -4.0f, W + 4.0f, baseY, height, profile, look);
}

void NightBackdrop::ground(Canvas& canvas, float horizonY, float vanishX)
{
    const float H = static_cast<float>(canvas.height());
    NeonGround::floor(
        canvas, horizonY,
        Gradient{{0.0f, Color::hex(0x2A0A3A)}, {0.3f, Color::hex(0x12061E)}, {1.0f, Color::hex(0x07030D)}});
    // Cross lines at growing steps of depth, long lines to the vanishing point on the horizon.
    NeonGround::GridLook grid;
    grid.firstDepth = 0.9f;
    grid.lastDepth = 50.0f;
    // Each depth is 18% beyond the last: 0.9, 1.06, 1.25 and so on up to 50.
    grid.depthGrowth = 1.0f + 0.18f;
    grid.lineWidth = 2.8f;
    grid.thinnest = 0.5f;
    grid.thickest = 3.0f;
    grid.columns = 30;
    grid.footSpread = 0.09f;
    grid.columnFoot = 1.6f;
    grid.fadeKnee = 0.15f;
    grid.glowSigma = 4.0f;
    // The long lines are spaced across the bottom edge, so the view needs no spread across.
    const GroundView view{vanishX, horizonY, (H - horizonY) * 0.9f, 0.0f};
    NeonGround::grid(canvas, view, Color::hex(0xFF3FC8), grid);

    NeonGround::HorizonLook line;
    line.width = 1.6f;
    line.wideSigma = 12.0f;
    line.wideStrength = 1.8f;
    line.tightStrength = 0.0f;
    NeonGround::horizonGlow(canvas, horizonY, Color::hex(0xFF4FD8), line);
}
