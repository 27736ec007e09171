/*
 * Paints the intro picture from back to front: sky, sun, ground and skyline, then the road with
 * its lamps and traffic, and last the finishing passes over the whole image. The road, lamps and
 * trails place things in world units, sideways x and depth z, and project them through one shared
 * GroundView, which is what keeps them aligned. Much of the light is added onto what is already
 * there, so the order of calls matters: a road painted later would cover the trails.
 */
#include "IntroBackArt.h"

#include "artkit/Finish.h"
#include "artkit/Landscape.h"
#include "artkit/NeonGround.h"
#include "artkit/NightSky.h"
#include "artkit/RetroSun.h"

#include "mediakit/Noise.h"
#include "mediakit/Random.h"

#include <algorithm>
#include <cmath>

using namespace mediakit;

namespace
{

// Road half-width in world units; the ground grid has one unit per cell.
constexpr float kRoadHalf = 3.2f;

} // namespace

Canvas IntroBackArt::paint(int width, int height)
{
    Canvas           canvas(width, height, Color(0, 0, 0, 1));
    // The same 0.655 appears as a stop in the sky gradient below; the two must change together, or
    // the colour break leaves the horizon.
    const float      horizon = height * 0.655f;
    const GroundView view{width * 0.5f, horizon, (height - horizon) * 1.0f, width * 0.16f};

    // The stops at 0.655 and 0.656 form a hard edge, from pink to near black within about one row
    // of a 1080 pixel picture.
    NightSky::ramp(canvas, Gradient{{0.0f, Color::hex(0x030008)},
                                    {0.28f, Color::hex(0x0E0322)},
                                    {0.47f, Color::hex(0x2A0A45)},
                                    {0.58f, Color::hex(0x6A1459)},
                                    {0.655f, Color::hex(0xE0457A)},
                                    {0.656f, Color::hex(0x0A0212)},
                                    {1.0f, Color::hex(0x050109)}});
    NightSky::haze(canvas, 19, 0.0f, horizon * 0.75f, Color::hex(0x6A2CB0, 0.35f));
    NightSky::stars(canvas, 11, 420, horizon * 0.8f);
    RetroSun::paint(canvas, view.vanishX, horizon - height * 0.045f, height * 0.16f);
    NightSky::cloudBands(canvas, 23, horizon - height * 0.23f, horizon - height * 0.1f,
                         Color::hex(0x1A0630, 0.8f));
    NeonGround::floor(canvas, horizon, Gradient{{0.0f, Color::hex(0x12041F)}, {1.0f, Color::hex(0x050109)}});
    // The radius factor 0.16 repeats the sun's, so that the reflection keeps the sun's width.
    RetroSun::reflection(canvas, view.vanishX, horizon, height * 0.16f, Color::hex(0xFF5A8A, 0.5f));
    // The two ranges run 40 pixels past the picture's sides and leave the middle open for the sun:
    // at width 1920, from about 806 to 1114.
    Landscape::mountains(canvas, 5, -40, width * 0.42f, horizon + 1, height * 0.13f, Color::hex(0x1B0733),
                         Color::hex(0xFF4FD8));
    Landscape::mountains(canvas, 9, width * 0.58f, width + 40.0f, horizon + 1, height * 0.15f,
                         Color::hex(0x1B0733), Color::hex(0xFF4FD8));
    // The skylines overlap the inner ends of the mountains and are painted later, so the city
    // stands in front of them.
    Landscape::skyline(canvas, 31, width * 0.3f, width * 0.46f, horizon + 1, height * 0.07f);
    Landscape::skyline(canvas, 37, width * 0.54f, width * 0.7f, horizon + 1, height * 0.08f);
    NeonGround::horizonGlow(canvas, horizon, Color::hex(0xFF3D9A));
    NeonGround::grid(canvas, view, Color::hex(0xC23BFF), NeonGround::GridLook(), 0.35f);
    road(canvas, view);
    streetLamps(canvas, view);
    lightTrails(canvas, view);
    // Bloom has to follow the light sources it spreads. Grain goes last, since bloom would blur
    // it.
    Finish::bloom(canvas, 0.55f, 18.0f, 0.55f);
    Finish::vignette(canvas, 0.55f);
    Finish::grain(canvas, 3, 0.025f);
    return canvas;
}

void IntroBackArt::road(Canvas& canvas, const GroundView& view)
{
    const float bottom = static_cast<float>(canvas.height());
    // The depth seen at the bottom edge of the picture gives the road's near end. Straight road
    // sides stay straight in perspective, so this depth and the vanishing point are enough to draw
    // the surface.
    const float zNear = view.depthAt(bottom);
    const float left = view.x(-kRoadHalf, zNear), right = view.x(kRoadHalf, zNear);
    // Asphalt: dark, a little lighter near the viewer where the trails light it.
    const Gradient asphalt{{0.0f, Color::hex(0x0B0414)}, {1.0f, Color::hex(0x1A0E26)}};
    canvas.fillPolygon({{view.vanishX - 0.5f, view.horizonY},
                        {view.vanishX + 0.5f, view.horizonY},
                        {right, bottom},
                        {left, bottom}},
                       Paint::linear(0, view.horizonY, 0, bottom, asphalt));
    // Fine asphalt texture, stretched along the road by the perspective.
    const Noise noise(77);
    canvas.apply(
        [&](int x, int y, const Color& c)
        {
            // Rows above the horizon have no ground depth, and just below it the depth grows so
            // fast that the texture would turn to flicker.
            if (y <= view.horizonY + 2)
                return c;
            const float z = view.depthAt(y + 0.5f);
            // Undoes the projection to find the world x under a pixel centre: with spreadK 300, a
            // centre 150 pixels right of vanishX is 0.5 at depth 1 and 1.0 at depth 2.
            const float wx = (x + 0.5f - view.vanishX) * z / view.spreadK;
            if (std::fabs(wx) > kRoadHalf)
                return c;
            // Sampling 9 times per unit across but 2 times along makes the grain 4.5 times longer
            // in the driving direction. Blue gets a little more to keep the violet tint.
            const float n = noise.fractal(wx * 9.0f, z * 2.0f, 3) * 0.025f;
            return Color(c.r + n, c.g + n, c.b + n * 1.3f, c.a);
        });

    // Neon road edges and dashed lane markings, all shrinking with depth.
    Mask edges(0, static_cast<int>(view.horizonY), canvas.width(),
               static_cast<int>(bottom - view.horizonY) + 1);
    for (float side : {-1.0f, 1.0f})
    {
        // The edge line is 0.08 units wide and lies inside the road's border; multiplying by side
        // mirrors it for the left.
        const float inner = side * (kRoadHalf - 0.08f), outer = side * kRoadHalf;
        edges.polygon({{view.vanishX, view.horizonY},
                       {view.vanishX + side * 0.3f, view.horizonY},
                       {view.x(outer, zNear), bottom},
                       {view.x(inner, zNear), bottom}});
    }
    Mask dashes(edges.left(), edges.top(), edges.width(), edges.height());
    // The three lines split the 6.4 unit road into four lanes of 1.6, whose centres, -2.4, -0.8,
    // 0.8 and 2.4, are the ones lightTrails uses. A dash of 0.8 is followed by a gap of 0.8.
    for (float lane : {-kRoadHalf / 2, 0.0f, kRoadHalf / 2})
        for (float z = 0.7f; z < 40.0f; z += 1.6f)
        {
            const float z0 = z, z1 = z + 0.8f, w = 0.05f;
            dashes.polygon({{view.x(lane - w, z0), view.y(z0)},
                            {view.x(lane + w, z0), view.y(z0)},
                            {view.x(lane + w, z1), view.y(z1)},
                            {view.x(lane - w, z1), view.y(z1)}});
        }
    const Gradient fade{
        {0.0f, Color(1, 1, 1, 0.0f)}, {0.15f, Color(1, 1, 1, 0.5f)}, {1.0f, Color(1, 1, 1, 1.0f)}};
    // The two paints below capture haze by reference, so it must outlive the fills that use them.
    const Paint haze = Paint::linear(0, view.horizonY, 0, bottom, fade);
    const Paint cyan(
        [&](float x, float y)
        {
            const Color c = haze.at(x, y);
            return Color::hex(0x4FF3FF, c.a);
        });
    canvas.glow(edges, cyan, 6.0f, 1.2f);
    canvas.fillMask(edges, cyan, BlendMode::Add);
    const Paint white([&](float x, float y) { return Color(0.85f, 0.8f, 1.0f, haze.at(x, y).a * 0.55f); });
    canvas.fillMask(dashes, white, BlendMode::Add);
}

// Depth grows by a factor of 1.32 per step, 1.2, 1.58, 2.09 and so on, which gives twelve pairs of
// lamps before 30 and gaps that widen with distance.
void IntroBackArt::streetLamps(Canvas& canvas, const GroundView& view)
{
    // Poles on both verges at even spacing; the lamp heads hang over the road.
    for (float z = 1.2f; z < 30.0f; z *= 1.32f)
        for (float side : {-1.0f, 1.0f})
        {
            const float baseX = view.x(side * (kRoadHalf + 0.6f), z);
            const float baseY = view.y(z);
            // Height scales with 1 / z as the ground does, so a pole at twice the depth is half as
            // tall. The line widths have a floor instead, which keeps far poles visible.
            const float h = 2.1f * view.groundK / z;
            const float w = std::max(0.8f, 6.0f / z);
            const float armX = view.x(side * (kRoadHalf - 0.4f), z);
            const float topY = baseY - h;
            // Full strength up to depth 8.8, then a linear fade that would reach zero at 30.8,
            // just past the last possible lamp.
            const float haze = std::clamp(1.4f - z / 22.0f, 0.0f, 1.0f);
            const Color pole = Color::hex(0x0A0412, 0.95f);
            canvas.drawLine({baseX, baseY}, {baseX, topY}, w, pole);
            canvas.drawLine({baseX, topY}, {armX, topY + h * 0.04f}, w * 0.8f, pole);
            const float r = std::max(1.0f, 7.0f / z);
            const float lampY = topY + h * 0.04f;
            Mask        lamp = Mask::around(armX - r * 2, lampY - r, armX + r * 2, lampY + r * 2, 2);
            lamp.roundedRect(armX - r * 1.6f, lampY, r * 3.2f, r * 0.9f, r * 0.45f);
            canvas.glow(lamp, Color::hex(0xFF9E4A), 3.0f + 12.0f / z, 5.0f * haze);
            canvas.glow(lamp, Color::hex(0xFF6A2A), 10.0f + 30.0f / z, 4.0f * haze);
            canvas.fillMask(lamp, Color::hex(0xFFE2B0, haze), BlendMode::Add);
            // Pool of light on the asphalt beneath the lamp.
            const float    poolY = baseY + 0.2f * view.groundK / z;
            // The pool reaches 1.8 world units to either side. Its height is 0.3 of its width
            // because the ground is seen at a shallow angle, and the radial paint takes the same
            // 0.3 so that light and mask keep one shape.
            const float    poolR = 1.8f * view.spreadK / z;
            const Gradient pool{{0.0f, Color::hex(0xFF8C42, 0.16f * haze)},
                                {1.0f, Color::hex(0xFF8C42, 0.0f)}};
            Mask           area =
                Mask::around(armX - poolR, poolY - poolR * 0.3f, armX + poolR, poolY + poolR * 0.3f, 1);
            area.roundedRect(armX - poolR, poolY - poolR * 0.3f, poolR * 2, poolR * 0.6f, poolR * 0.3f);
            canvas.fillMask(area, Paint::radial(armX, poolY, poolR, pool, 0.3f), BlendMode::Add);
        }
}

void IntroBackArt::lightTrails(Canvas& canvas, const GroundView& view)
{
    // Streaks gather on their own layer, where crossing glows add up, and reach the picture in a
    // single additive step at the end.
    Canvas layer(canvas.width(), canvas.height());
    // The fixed seed repeats the same traffic. Adding or reordering a draw changes the cars that
    // come after it.
    Random random(41);
    struct Lane
    {
        float x;     // world x of the lane centre
        Color light; // tail lights going away, head lights coming towards us
    };
    const Lane lanes[] = {{-2.4f, Color::hex(0xFFF4D6)},
                          {-0.8f, Color::hex(0xFFE9B8)},
                          {0.8f, Color::hex(0xFF2A3C)},
                          {2.4f, Color::hex(0xFF3B2E)}};
    for (const Lane& lane : lanes)
        for (int car = 0; car < 5; ++car)
        {
            // Each car leaves a streak between two depths; pairs of streaks are its two lamps.
            const float zStart = std::max(0.35f, random.range(0.3f, 6.0f) * (car + 1) * 0.6f);
            // Later cars tend to start farther away: car 0 between 0.35 and 3.6, car 4 between 0.9
            // and 18. The 0.35 floor also keeps z above zero, without which the multiplying loop
            // below could not advance.
            const float zEnd = zStart + random.range(4.0f, 18.0f);
            // With the lamp's 0.28, a streak strays at most 0.63 from its lane centre, inside the
            // half width of 0.8.
            const float offset = random.range(-0.35f, 0.35f);
            for (float lamp : {-0.28f, 0.28f})
            {
                // Depth rises 3% per point, so points lie dense nearby and sparse far off, where
                // perspective squeezes them together. A streak from 1 to 5 takes about 55 points.
                std::vector<Point> streak;
                for (float z = zStart; z < zEnd; z *= 1.03f)
                    streak.push_back({view.x(lane.x + offset + lamp, z), view.y(z)});
                const float nearWidth = std::clamp(9.0f / zStart, 0.7f, 7.0f);
                Mask        m(0, static_cast<int>(view.horizonY) - 2, canvas.width(),
                              static_cast<int>(canvas.height() - view.horizonY) + 4);
                // Streaks taper towards the distance, drawn as a chain of narrowing pieces.
                for (size_t i = 1; i < streak.size(); ++i)
                {
                    // Recovers the depth of point i, so the 1.03 must match the loop that built
                    // the streak. The width then falls as 1 / z: 3 pixels at depth 3 become 1.5 at
                    // depth 6, with a floor of 0.6.
                    const float z = zStart * std::pow(1.03f, static_cast<float>(i));
                    m.capsule(streak[i - 1], streak[i], std::max(nearWidth * zStart / z, 0.6f));
                }
                // Nearer cars shine brighter: a start at depth 4 gives 1, and below about 1.56 the
                // cap of 1.6 applies.
                const float bright = std::clamp(2.0f / std::sqrt(zStart), 0.3f, 1.6f);
                layer.glow(m, lane.light, 7.0f, 1.2f * bright);
                layer.fillMask(m, Color::mix(lane.light, Color(1, 1, 1), 0.6f).scaled(bright),
                               BlendMode::Add);
            }
        }
    canvas.composite(layer, 0, 0, 1.0f, BlendMode::Add);
}
