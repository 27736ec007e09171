/*
 * Paints the night landscape back to front on one shared canvas: sky, stars, sun, two rows of
 * towers, then the ground. The order is the whole depth effect, because nothing is sorted and
 * later layers cover or brighten earlier ones. paint() turns the Scene's fractions into pixels
 * once and hands them down, so the helpers agree on where the horizon and the sun lie. The bloom
 * and the finishing grade are separate calls, which lets a caller draw lettering and panels
 * between them.
 */
#include "LanScenery.h"

#include "artkit/Finish.h"
#include "artkit/GroundView.h"
#include "artkit/NeonGround.h"
#include "artkit/NightSky.h"
#include "artkit/RetroSun.h"

#include "mediakit/Random.h"

#include <algorithm>
#include <cmath>

using namespace mediakit;

void LanScenery::paint(Canvas& canvas, const Scene& scene)
{
    const float W = static_cast<float>(canvas.width()), H = static_cast<float>(canvas.height());
    const float horizonY = scene.horizon * H;
    sky(canvas, horizonY);
    // Stars get a limit of 85% of the horizon height, for instance 522 on a 768-pixel picture
    // whose horizon is at 614.
    stars(canvas, scene.seed, horizonY * 0.85f);
    // The centre sits 0.3 radii above the horizon, so the disc reaches 0.7 radii below it and
    // relies on the ground being painted afterwards. With a horizon of 0.8, a size of 0.085 and a
    // height of 768, the radius is 65 and the centre is at 595, about 20 pixels above the horizon
    // at 614.
    sun(canvas, scene.sunX * W, horizonY - scene.sunSize * H * 0.3f, scene.sunSize * H);
    // The offset gives the towers random numbers of their own, apart from those of the stars. The
    // gap is 2.4 sun radii wide and follows sunX, so moving the sun moves the opening in the city
    // with it.
    skyline(canvas, scene.seed + 7, horizonY, H * 0.13f, scene.sunX * W, scene.sunSize * H * 2.4f);
    ground(canvas, horizonY, scene.sunX * W);
}

void LanScenery::sky(Canvas& canvas, float horizonY)
{
    NightSky::ramp(canvas,
                   Gradient{{0.0f, Color::hex(0x040210)},
                            {0.5f, Color::hex(0x140A3C)},
                            {0.82f, Color::hex(0x3E1060)},
                            {1.0f, Color::hex(0x9A2070)}},
                   horizonY);
    // Faint bands of haze, stronger towards the horizon.
    NightSky::HazeLook gas;
    gas.scaleX = 0.0025f;
    gas.scaleY = 0.018f;
    gas.octaves = 4;
    gas.persistence = 0.5f;
    gas.offset = 0.15f;
    gas.gain = 1.3f;
    gas.wispDepth = 0.0f;
    gas.risePower = 3;
    gas.riseGain = 0.6f;
    // This layer takes nothing from the scene's seed, so scenes with different seeds share the
    // same haze.
    NightSky::haze(canvas, 57, 0.0f, horizonY, Color::hex(0xD04AB0, 0.3f), gas);
}

void LanScenery::stars(Canvas& canvas, std::uint32_t seed, float maxY)
{
    NightSky::StarLook look;
    look.dimmest = 0.25f;
    look.brightest = 0.9f;
    look.cool = Color(0.72f, 0.85f, 1.0f);
    look.warm = Color(1.0f, 0.8f, 0.95f);
    look.halo = 0.0f;
    look.flareAlpha = 0.0f;
    NightSky::stars(canvas, seed, 220, maxY, look);
}

void LanScenery::sun(Canvas& canvas, float cx, float cy, float radius)
{
    RetroSun::Look look;
    look.haloSpread = 0.55f;
    look.haloStrength = 0.5f;
    look.warmthStrength = 0.0f;
    look.slits = 6;
    look.slitTop = 0.35f;
    look.slitSpan = 0.8f;
    look.slitWiden = 0.09f;
    look.body = Gradient{{0.0f, Color::hex(0xFFF6C0)},
                         {0.4f, Color::hex(0xFFB84A)},
                         {0.7f, Color::hex(0xFF4F6A)},
                         {1.0f, Color::hex(0xC8148A)}};
    RetroSun::paint(canvas, cx, cy, radius, look);
}

void LanScenery::skyline(Canvas& canvas, std::uint32_t seed, float baseY, float height, float gapX,
                         float gapWidth)
{
    // Two rows of towers: a far one, pale with haze, and a near one with lit windows.
    for (int layer = 0; layer < 2; ++layer)
    {
        const bool         far = layer == 0;
        // One generator for each row: a change to the draws of the far row leaves the near row as
        // it was. Inside a row the draws form one sequence, so an added or removed draw reshapes
        // all the towers to its right.
        Random             random(seed + layer * 11);
        const float        W = static_cast<float>(canvas.width());
        const float        top = baseY - height * 1.6f;
        Mask               towers = Mask::around(0, top, W, baseY + 1, 2);
        Mask               edges = Mask::around(0, top, W, baseY + 1, 4);
        std::vector<Point> lights;
        for (float x = -10.0f; x < W + 10.0f;)
        {
            const float width = far ? random.range(10.0f, 26.0f) : random.range(16.0f, 44.0f);
            // How far the tower's middle lies outside the gap, from 0 to 1. It is 0 within 0.35
            // gap widths of gapX and reaches 1 at 1.35 gap widths; for a gap of 157 pixels that is
            // 55 and 212 pixels.
            const float open =
                std::clamp((std::abs(x + width * 0.5f - gapX) - gapWidth * 0.35f) / gapWidth, 0.0f, 1.0f);
            // Mostly low blocks with a tall tower now and then.
            const float tall = random.uniform() < 0.18f ? random.range(1.0f, 1.5f) : random.range(0.2f, 0.7f);
            // Even in the middle of the gap a tenth of the height remains, so the city sinks
            // behind the sun without a hole in its outline.
            const float h = height * (far ? 1.1f : 0.8f) * tall * (0.1f + 0.9f * open);
            // One extra pixel below the base closes the seam with the ground, which is painted
            // later.
            towers.roundedRect(x, baseY - h, width, h + 1, 1.0f);
            edges.polyline({{x, baseY}, {x, baseY - h}, {x + width, baseY - h}, {x + width, baseY}}, 1.0f,
                           false);
            // Far towers pass this from a `tall` of about 0.64, so some ordinary blocks get a
            // lamp; near ones need 0.875, which the low range of 0.2 to 0.7 cannot reach. The lamp
            // hangs 5 pixels above the roof, where the antenna of the tallest towers ends.
            if (h > height * 0.7f)
                lights.push_back({x + width * 0.5f, baseY - h - 5});
            if (h > height * 0.9f) // an antenna on the tallest
                edges.capsule({x + width * 0.5f, baseY - h}, {x + width * 0.5f, baseY - h - 5}, 1.0f);
            // The step is at least 11 pixels, the narrowest far tower plus the smallest gap, so
            // the loop always comes to an end.
            x += width + random.range(1.0f, far ? 4.0f : 10.0f);
        }
        const Gradient body = far ? Gradient{{0.0f, Color::hex(0x3A1458)}, {1.0f, Color::hex(0x4A165E)}}
                                  : Gradient{{0.0f, Color::hex(0x160728)}, {1.0f, Color::hex(0x26093C)}};
        canvas.fillMask(towers, Paint::linear(0, baseY - height, 0, baseY, body));
        const Color edge = far ? Color::hex(0xFF6FD8) : Color::hex(0x3FE6FF);
        canvas.glow(edges, edge, 2.5f, far ? 0.25f : 0.5f);
        canvas.fillMask(edges, edge.withAlpha(far ? 0.25f : 0.45f), BlendMode::Add);
        if (!far)
        {
            // A separate generator, so the number of windows tried has no effect on the shapes of
            // the towers.
            Random windows(seed + 1);
            for (int i = 0; i < 900; ++i)
            {
                const float x = windows.range(0, W);
                const float y = baseY - windows.uniform() * height * 1.3f;
                const int   px = static_cast<int>(x), py = static_cast<int>(y);
                // A window is kept when its own pixel, the one 4 above and the one 3 to the right
                // are all well inside a tower. This drops candidates in the sky, in the gaps and
                // close to roofs or right-hand walls, so far fewer than 900 are lit.
                if (towers.at(px, py) < 0.99f || towers.at(px, py - 4) < 0.99f ||
                    towers.at(px + 3, py) < 0.99f)
                    continue;
                const Color tone = windows.uniform() < 0.7f ? Color::hex(0xFFC870) : Color::hex(0x7FE8FF);
                // Snapping to cells of 4 by 5 pixels lines the windows up in columns and floors:
                // (103.7, 588.2) becomes (100, 585). Two candidates in one cell add up to a
                // brighter window.
                canvas.fillRect(std::floor(x / 4) * 4, std::floor(y / 5) * 5, 2, 2,
                                tone.withAlpha(windows.range(0.3f, 0.8f)), BlendMode::Add);
            }
        }
        // Lamps come after this row's bodies but before the next row, so near towers can hide the
        // lamps of far ones.
        for (const Point& light : lights)
        {
            Mask dot = Mask::around(light.x - 2, light.y - 2, light.x + 2, light.y + 2, 8);
            dot.circle(light.x, light.y, 1.6f);
            canvas.glow(dot, Color::hex(0xFF3050), 4.0f, far ? 0.6f : 1.2f);
            canvas.fillMask(dot, Color::hex(0xFFB0B8));
        }
    }
}

void LanScenery::ground(Canvas& canvas, float horizonY, float vanishX)
{
    const float H = static_cast<float>(canvas.height());
    // The floor goes first, since the grid lines and the horizon glow are drawn on top of it.
    NeonGround::floor(
        canvas, horizonY,
        Gradient{{0.0f, Color::hex(0x2C0A3C)}, {0.3f, Color::hex(0x120620)}, {1.0f, Color::hex(0x06030C)}});
    NeonGround::GridLook grid;
    grid.firstDepth = 0.9f;
    grid.lastDepth = 50.0f;
    grid.depthGrowth = 1.2f;
    grid.lineWidth = 2.6f;
    grid.thinnest = 0.5f;
    grid.thickest = 3.0f;
    grid.columns = 30;
    grid.footSpread = 0.085f;
    grid.columnFoot = 1.5f;
    grid.fadeKnee = 0.15f;
    grid.glowSigma = 4.0f;
    // The view takes the sun's x from paint(), which ties the grid to the sun instead of the
    // middle of the picture.
    const GroundView view{vanishX, horizonY, (H - horizonY) * 0.9f, 0.0f};
    NeonGround::grid(canvas, view, Color::hex(0xFF3FC8), grid);
    NeonGround::HorizonLook line;
    line.width = 1.5f;
    line.wideSigma = 12.0f;
    line.wideStrength = 1.6f;
    line.tightStrength = 0.0f;
    NeonGround::horizonGlow(canvas, horizonY, Color::hex(0xFF4FD8), line);
}

void LanScenery::bloom(Canvas& canvas, float threshold, float sigma, float strength)
{
    Finish::bloom(canvas, threshold, sigma, strength);
}

void LanScenery::finish(Canvas& canvas, std::uint32_t seed)
{
    // Grain follows the vignette, so the darkened corners do not weaken it. The seed affects the
    // grain alone.
    Finish::vignette(canvas, 0.45f);
    Finish::grain(canvas, seed, 0.03f);
}
