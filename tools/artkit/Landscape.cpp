/*
 * Paints silhouettes that stand on a base line. For mountains, a noise-based height function is
 * handed to range, which samples it into a ridge, fills the slope below and lights the crest. The
 * skyline is separate: it places towers from left to right, drawing sizes, windows and gaps from
 * one random sequence, so one extra or missing draw changes everything after it.
 */
#include "artkit/Landscape.h"

#include "mediakit/Noise.h"
#include "mediakit/Random.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace mediakit;

void Landscape::range(Canvas& canvas, float x0, float x1, float baseY, float height, const Profile& profile,
                      const RangeLook& look)
{
    std::vector<Point> ridge;
    // The half pixel of tolerance keeps a last sample that rounding has pushed slightly past x1.
    for (float x = x0; x <= x1 + 0.5f; x += 4.0f)
        ridge.push_back({x, baseY - profile(x)});
    if (ridge.empty())
        return;
    std::vector<Point> outline = ridge;
    // The ridge runs left to right, so the right foot comes first; the other order would make the
    // outline cross itself.
    outline.push_back({x1, baseY + look.foot});
    outline.push_back({x0, baseY + look.foot});
    const Gradient slope{{0.0f, look.slopeTop}, {1.0f, look.slopeFoot}};
    // Here height only places the gradient; the ridge's real heights come from profile.
    canvas.fillPolygon(outline, Paint::linear(0, baseY - height, 0, baseY, slope));

    Mask crest = Mask::around(x0, baseY - height - 4, x1, baseY + 2, 2);
    crest.polyline(ridge, look.rimWidth, false);
    canvas.glow(crest, look.rimGlow, look.glowSigma, look.glowStrength);
    canvas.fillMask(crest, look.rimCore, BlendMode::Add);
}

void Landscape::mountains(Canvas& canvas, std::uint32_t seed, float x0, float x1, float baseY, float height,
                          const Color& body, const Color& rim)
{
    const Noise noise(seed);
    const float span = x1 - x0;
    const auto  profile = [&](float x)
    {
        // A sample can lie up to half a pixel past x1, making u more than 1. The clamp below keeps
        // the sine from going negative there, which pow with a fractional exponent would turn into
        // NaN.
        const float u = (x - x0) / span;
        // A few peaks shaped by ridged noise, lowering to the ends of the range.
        const float envelope = std::pow(std::sin(std::clamp(u, 0.0f, 1.0f) * 3.14159f), 0.6f);
        // The constant 0.35 keeps the middle of the range standing even where the noise is zero.
        return height * envelope * (0.35f + 0.75f * noise.ridged(x * 0.006f, seed * 0.1f, 4));
    };
    RangeLook look;
    look.slopeTop = body;
    look.slopeFoot = Color::mix(body, Color::hex(0x4A0F4F), 0.55f);
    look.rimGlow = rim;
    look.rimCore = rim.withAlpha(0.9f);
    range(canvas, x0, x1, baseY, height, profile, look);
}

void Landscape::skyline(Canvas& canvas, std::uint32_t seed, float x0, float x1, float baseY, float maxHeight)
{
    Random      random(seed);
    const Color wall = Color::hex(0x12061F);
    float       x = x0;
    while (x < x1)
    {
        const float w = random.range(10.0f, 26.0f);
        // Towers are taller near the middle of the block.
        const float u = (x - x0) / (x1 - x0);
        // With maxHeight 100, towers are 25 to 100 high in the middle of the block but only about
        // 11 to 45 at its ends.
        const float h = maxHeight * random.range(0.25f, 1.0f) * (0.45f + 0.55f * std::sin(u * 3.14159f));
        canvas.fillRect(x, baseY - h, w, h + 1, wall);
        // Lit windows, a few columns per tower, mostly warm, some cyan.
        for (float wy = baseY - h + 4; wy < baseY - 3; wy += 4.0f)
            for (float wx = x + 2; wx < x + w - 2; wx += 3.5f)
                if (random.uniform() < 0.22f)
                {
                    const Color lamp = random.uniform() < 0.75f ? Color::hex(0xFFC46B) : Color::hex(0x6BF3FF);
                    canvas.fillRect(wx, wy, 1.5f, 1.6f, lamp.withAlpha(random.range(0.35f, 0.9f)),
                                    BlendMode::Add);
                }
        // The middle factor must itself exceed 0.75 for this, so beacons stay out of roughly the
        // outer 18 percent at either end.
        if (h > maxHeight * 0.75f)
        {
            // Red warning light on the tall ones.
            Mask beacon = Mask::around(x + w * 0.5f - 2, baseY - h - 4, x + w * 0.5f + 2, baseY - h, 1);
            beacon.circle(x + w * 0.5f, baseY - h - 2, 1.2f);
            canvas.glow(beacon, Color::hex(0xFF3344), 3.0f, 1.5f);
            canvas.fillMask(beacon, Color::hex(0xFF6677), BlendMode::Add);
        }
        // Neighbours overlap by up to 3 pixels or stand up to 2 apart. As w is at least 10, x
        // always moves on and the loop ends; the last tower may reach past x1.
        x += w + random.range(-3.0f, 2.0f);
    }
}
