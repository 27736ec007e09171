/*
 * Paints the layers of a retro night landscape into a canvas the caller owns, and applies
 * finishing passes to it. The functions share no state: each takes its positions, and mostly its
 * colours, as arguments, and builds any noise or random source anew from the given seed, so equal
 * arguments give an equal pattern. The caller sets the depth by the order of calls, since each
 * layer goes over what is already there. bloom, vignette and grain rework the whole canvas and so
 * affect just the layers painted before them.
 */
#include "Scenery.h"

#include "mediakit/Noise.h"
#include "mediakit/Random.h"

#include <algorithm>
#include <cmath>

using namespace mediakit;

// The ramp is stretched over the full canvas height, so its lower colours end up behind whatever
// ground is painted later.
void Scenery::sky(Canvas& canvas, const Gradient& ramp)
{
    canvas.fill(Paint::linear(0, 0, 0, static_cast<float>(canvas.height()), ramp));
}

// Fills a band between y0 and y1 with noise used as coverage, then adds the tint through it. y1
// must lie below both y0 and the canvas top for the band to have any rows.
void Scenery::nebula(Canvas& canvas, std::uint32_t seed, float y0, float y1, const Color& tint)
{
    const Noise noise(seed);
    const int   top = std::max(0, static_cast<int>(y0)), bottom = static_cast<int>(y1);
    Mask        gas(0, top, canvas.width(), bottom - top);
    for (int y = 0; y < gas.height(); ++y)
    {
        const float v    = static_cast<float>(y) / gas.height();
        // Half a sine wave: zero at the band's top, one in the middle and almost zero at the
        // bottom, so no hard border shows.
        const float edge = std::sin(v * 3.14159f);
        for (int x = 0; x < gas.width(); ++x)
        {
            // Sampling at top + y ties the pattern to the canvas rather than to the band, so
            // moving y0 uncovers more gas instead of shifting it.
            const float n    = noise.fractal(x * 0.004f, (top + y) * 0.007f, 5, 0.55f);
            const float wisp = noise.ridged(x * 0.006f + 3.0f, (top + y) * 0.01f, 3);
            // Noise at or below -0.15 leaves clear sky, and from 0.475 upwards the gas is full;
            // 0.2 gives 0.35 * 1.6 = 0.56. The ridged noise then thins it into wisps but keeps at
            // least 40 percent.
            gas.local(x, y)  = std::clamp((n + 0.15f) * 1.6f, 0.0f, 1.0f) * (0.4f + 0.6f * wisp) * edge;
        }
    }
    canvas.fillMask(gas, tint, BlendMode::Add);
}

void Scenery::ground(Canvas& canvas, float horizonY, const Gradient& ramp)
{
    const float h = canvas.height() - horizonY;
    canvas.fillRect(0, horizonY, static_cast<float>(canvas.width()), h,
                    Paint::linear(0, horizonY, 0, static_cast<float>(canvas.height()), ramp));
}

// A light's reflection as a trapezoid that narrows and fades on its way down. For radius 100 it
// goes from 180 pixels wide at the horizon to 70 wide, 160 pixels below.
void Scenery::reflection(Canvas& canvas, float cx, float horizonY, float radius, const Color& color)
{
    // The mask begins at the horizon, so the blur can't carry the reflection up into the sky.
    Mask streak = Mask::around(cx - radius, horizonY, cx + radius, canvas.height(), 0);
    streak.polygon({{cx - radius * 0.9f, horizonY + 1}, {cx + radius * 0.9f, horizonY + 1},
                    {cx + radius * 0.35f, horizonY + radius * 1.6f}, {cx - radius * 0.35f, horizonY + radius * 1.6f}});
    streak.blur(radius * 0.12f);
    const Gradient fade{{0.0f, color}, {1.0f, color.withAlpha(0.0f)}};
    canvas.fillMask(streak, Paint::linear(0, horizonY, 0, horizonY + radius * 1.6f, fade), BlendMode::Add);
}

// Each star takes its random values in turn and none depends on count, so raising count adds stars
// without moving the earlier ones. maxY must not be zero, as the brightness divides by it.
void Scenery::stars(Canvas& canvas, std::uint32_t seed, int count, float maxY)
{
    Random random(seed);
    for (int i = 0; i < count; ++i)
    {
        const float x = random.range(0, static_cast<float>(canvas.width()));
        // More stars high up, fewer towards the glowing horizon.
        const float y      = maxY * random.uniform() * random.uniform();
        // Stars also dim with depth in the sky: with maxY 400, a star at y = 100 keeps three
        // quarters of its brightness.
        const float bright = random.range(0.25f, 1.0f) * (1.0f - y / maxY);
        const float size   = random.uniform() < 0.93f ? random.range(0.5f, 1.0f) : random.range(1.2f, 1.8f);
        const Color tint   = Color::mix(Color(0.75f, 0.8f, 1.0f), Color(1.0f, 0.8f, 0.95f), random.uniform());
        canvas.fillCircle(x, y, size, tint.withAlpha(bright), BlendMode::Add);
        // The small sizes end at 1.0 and the large ones start at 1.2, so this picks out the rare
        // large stars, about 7 in 100.
        if (size > 1.2f)
        {
            // The brightest stars get a soft halo and a faint cross flare.
            Mask halo = Mask::around(x - 2, y - 2, x + 2, y + 2, 0);
            halo.circle(x, y, size);
            canvas.glow(halo, tint, 3.0f, 0.8f * bright);
            canvas.drawLine({x - 6 * size, y}, {x + 6 * size, y}, 0.6f, tint.withAlpha(0.35f * bright), BlendMode::Add);
            canvas.drawLine({x, y - 4 * size}, {x, y + 4 * size}, 0.6f, tint.withAlpha(0.3f * bright), BlendMode::Add);
        }
    }
}

void Scenery::sun(Canvas& canvas, float cx, float cy, float radius)
{
    // Wide warm halo first, so the disc sits in its own light.
    Mask disc = Mask::around(cx - radius, cy - radius, cx + radius, cy + radius, 2);
    disc.circle(cx, cy, radius);
    canvas.glow(disc, Color::hex(0xFF3D7F), radius * 0.45f, 0.55f);
    canvas.glow(disc, Color::hex(0xFFB347), radius * 0.12f, 0.35f);

    // Slits get thicker towards the bottom, the classic retro sun.
    Mask slits(disc.left(), disc.top(), disc.width(), disc.height());
    // For radius 100 the slits go from 1.5 pixels thick at 42 above the centre to 8.5 thick at 33
    // below it.
    for (int i = 0; i < 8; ++i)
    {
        const float t   = i / 7.0f;
        const float y   = cy - radius * 0.42f + t * radius * 0.75f;
        const float gap = 1.5f + t * radius * 0.07f;
        slits.roundedRect(cx - radius - 4, y, radius * 2 + 8, gap, 0);
    }
    // Cut after the two glows, which were made from the whole disc; the light therefore shines
    // through the slits along with the sky behind.
    disc.subtract(slits);
    const Gradient body{{0.0f, Color::hex(0xFFF1A8)}, {0.3f, Color::hex(0xFFC94A)}, {0.62f, Color::hex(0xFF5E5B)},
                        {1.0f, Color::hex(0xD6197A)}};
    canvas.fillMask(disc, Paint::linear(cx, cy - radius, cx, cy + radius, body));
}

// Works like nebula(), but lays the tint over the sky instead of adding light, so dark clouds are
// possible too.
void Scenery::cloudBands(Canvas& canvas, std::uint32_t seed, float y0, float y1, const Color& tint)
{
    const Noise noise(seed);
    const int   top = static_cast<int>(y0), bottom = static_cast<int>(y1);
    Mask        band(0, top, canvas.width(), bottom - top);
    for (int y = 0; y < band.height(); ++y)
    {
        const float v = static_cast<float>(y) / band.height();
        // Strongly stretched noise gives long, thin streaks; the edges of the band fade out.
        const float edge = std::sin(v * 3.14159f);
        for (int x = 0; x < band.width(); ++x)
        {
            // The noise runs about 17 times slower along x than along y; one unit of it covers
            // some 286 pixels across and 17 down.
            const float n   = noise.fractal(x * 0.0035f, (top + y) * 0.06f, 4);
            // Noise up to 0.05 leaves gaps between the streaks, and from about 0.5 the cloud is
            // solid.
            band.local(x, y) = std::clamp((n - 0.05f) * 2.2f, 0.0f, 1.0f) * edge;
        }
    }
    canvas.fillMask(band, tint);
}

// Samples a ridge line from x0 to x1, closes it into a filled shape and then lights the open
// ridge. x1 must be greater than x0, because the position along the range is divided by the span.
void Scenery::mountains(Canvas& canvas, std::uint32_t seed, float x0, float x1, float baseY, float height,
                        const Color& body, const Color& rim)
{
    const Noise        noise(seed);
    std::vector<Point> ridge;
    const float        span = x1 - x0;
    // The extra half pixel lets the last step land on x1 despite rounding when the span is a
    // multiple of 4.
    for (float x = x0; x <= x1 + 0.5f; x += 4.0f)
    {
        const float u = (x - x0) / span;
        // A few peaks shaped by ridged noise, lowering to the ends of the range.
        const float envelope = std::pow(std::sin(std::clamp(u, 0.0f, 1.0f) * 3.14159f), 0.6f);
        // In the middle of the range, ridged noise of 0.6 gives 0.35 + 0.45 = 0.8 of the height.
        const float h        = height * envelope * (0.35f + 0.75f * noise.ridged(x * 0.006f, seed * 0.1f, 4));
        ridge.push_back({x, baseY - h});
    }
    std::vector<Point> outline = ridge;
    // The foot goes one pixel below baseY to overlap the ground and hide a seam.
    outline.push_back({x1, baseY + 1});
    outline.push_back({x0, baseY + 1});
    // The slopes fade from the body colour into the haze at the foot.
    const Gradient slope{{0.0f, body}, {1.0f, Color::mix(body, Color::hex(0x4A0F4F), 0.55f)}};
    canvas.fillPolygon(outline, Paint::linear(0, baseY - height, 0, baseY, slope));

    Mask crest = Mask::around(x0, baseY - height - 4, x1, baseY + 2, 2);
    crest.polyline(ridge, 1.6f, false);
    canvas.glow(crest, rim, 4.0f, 0.9f);
    canvas.fillMask(crest, rim.withAlpha(0.9f), BlendMode::Add);
}

// Sets towers side by side from x0 until x reaches x1; the last one may stick out past x1 by
// almost its full width. Nothing is drawn if x1 is not above x0.
void Scenery::skyline(Canvas& canvas, std::uint32_t seed, float x0, float x1, float baseY, float maxHeight)
{
    Random      random(seed);
    const Color wall = Color::hex(0x12061F);
    float       x    = x0;
    while (x < x1)
    {
        const float w = random.range(10.0f, 26.0f);
        // Towers are taller near the middle of the block.
        const float u = (x - x0) / (x1 - x0);
        // The sine lifts the cap from 45 percent of maxHeight at the ends to 100 percent in the
        // middle, and the random factor then picks a height below that cap.
        const float h = maxHeight * random.range(0.25f, 1.0f) * (0.45f + 0.55f * std::sin(u * 3.14159f));
        canvas.fillRect(x, baseY - h, w, h + 1, wall);
        // Lit windows, a few columns per tower, mostly warm, some cyan.
        for (float wy = baseY - h + 4; wy < baseY - 3; wy += 4.0f)
            for (float wx = x + 2; wx < x + w - 2; wx += 3.5f)
                if (random.uniform() < 0.22f)
                {
                    // Each window position draws from the same random source as the towers, so
                    // changing the window spacing also changes the towers that follow.
                    const Color lamp = random.uniform() < 0.75f ? Color::hex(0xFFC46B) : Color::hex(0x6BF3FF);
                    canvas.fillRect(wx, wy, 1.5f, 1.6f, lamp.withAlpha(random.range(0.35f, 0.9f)), BlendMode::Add);
                }
        // Given the cap above, a tower can reach this height roughly between 18 and 82 percent of
        // the way across.
        if (h > maxHeight * 0.75f)
        {
            // Red warning light on the tall ones.
            Mask beacon = Mask::around(x + w * 0.5f - 2, baseY - h - 4, x + w * 0.5f + 2, baseY - h, 1);
            beacon.circle(x + w * 0.5f, baseY - h - 2, 1.2f);
            canvas.glow(beacon, Color::hex(0xFF3344), 3.0f, 1.5f);
            canvas.fillMask(beacon, Color::hex(0xFF6677), BlendMode::Add);
        }
        // A negative step overlaps the next tower and a positive one leaves a gap. As w is at
        // least 10, x advances by 7 or more and the loop ends.
        x += w + random.range(-3.0f, 2.0f);
    }
}

// Projects a floor grid with one-unit cells through the view. Raising scroll from 0 to 1 brings
// the cross lines nearer by one cell and ends on the same picture, so an animation can loop over
// it.
void Scenery::groundGrid(Canvas& canvas, const View& view, const Color& color, float scroll)
{
    const float bottom = static_cast<float>(canvas.height());
    Mask        grid(0, static_cast<int>(view.horizonY), canvas.width(), static_cast<int>(bottom - view.horizonY) + 1);
    // Cross lines at even steps of depth; nearer lines are thicker.
    for (float z = 1.0f - scroll; z < 60.0f; z += 1.0f)
    {
        // Skips lines at or almost at the eye, where z nears zero: scroll 0.9 puts the first line
        // at 0.1, and scroll 1 puts it at 0, which the thickness below would divide by.
        if (z < 0.25f)
            continue;
        const float y = view.y(z);
        if (y > bottom + 4)
            continue;
        // 3.2 pixels at z = 1 and 0.8 at z = 4; beyond about 5.3 the width stays at 0.6 so that
        // far lines remain visible.
        grid.capsule({0, y}, {static_cast<float>(canvas.width()), y}, std::clamp(3.2f / z, 0.6f, 3.5f));
    }
    // Long lines run to the vanishing point as thin wedges.
    for (int i = -40; i <= 40; ++i)
    {
        const float worldX = i * 1.0f;
        // Each long line is placed by where it meets the canvas bottom, since in perspective all
        // of them share the vanishing point.
        const float xb     = view.x(worldX, view.depthAt(bottom));
        const float w      = 3.6f;
        grid.polygon({{view.vanishX - 0.2f, view.horizonY}, {view.vanishX + 0.2f, view.horizonY},
                      {xb + w * 0.5f, bottom}, {xb - w * 0.5f, bottom}});
    }
    // Haze: the grid fades into the distance.
    const Gradient fade{{0.0f, color.withAlpha(0.0f)}, {0.12f, color.withAlpha(0.35f)}, {1.0f, color}};
    const Paint    paint = Paint::linear(0, view.horizonY, 0, bottom, fade);
    canvas.glow(grid, paint, 5.0f, 1.0f);
    canvas.fillMask(grid, paint, BlendMode::Add);
}

void Scenery::horizonGlow(Canvas& canvas, float horizonY, const Color& color)
{
    // The glows have 40 pixels on each side of the horizon to fade out in.
    Mask line(0, static_cast<int>(horizonY) - 40, canvas.width(), 80);
    // Reaches 10 pixels past both sides so that the round ends stay out of the picture.
    line.capsule({-10, horizonY}, {canvas.width() + 10.0f, horizonY}, 2.0f);
    canvas.glow(line, color, 14.0f, 2.2f);
    canvas.glow(line, color, 4.0f, 1.2f);
    canvas.fillMask(line, Color(1.0f, 0.85f, 0.95f), BlendMode::Add);
}

// Keeps the bright parts of a copy, blurs them and adds them back to the canvas. The copy is
// needed because the canvas itself must stay sharp.
void Scenery::bloom(Canvas& canvas, float threshold, float sigma, float strength)
{
    Canvas bright = canvas;
    bright.apply([threshold](int, int, const Color& c) {
        const float luma = 0.3f * c.r + 0.55f * c.g + 0.15f * c.b;
        // A soft start instead of a hard cut: with threshold 0.6, a brightness of 0.8 keeps about
        // half its colour. The small addend avoids a division by zero at threshold 1.
        const float keep = std::clamp((luma - threshold) / (1.0f - threshold + 1e-3f), 0.0f, 1.0f);
        return Color(c.r * keep, c.g * keep, c.b * keep, 1.0f);
    });
    // Blurring a half-size copy is four times cheaper and looks the same for a wide halo.
    Canvas small = bright.scaled(canvas.width() / 2, canvas.height() / 2);
    // One pixel of the half-size copy covers two of the canvas, so half the sigma gives the same
    // width after scaling back up.
    small.blur(sigma * 0.5f);
    canvas.composite(small.scaled(canvas.width(), canvas.height()), 0, 0, strength, BlendMode::Add);
}

void Scenery::vignette(Canvas& canvas, float strength)
{
    const float cx = canvas.width() * 0.5f, cy = canvas.height() * 0.5f;
    const float reach = std::hypot(cx, cy);
    canvas.apply([=](int x, int y, const Color& c) {
        // Distance from the centre as a share of the half diagonal, with the vertical part
        // weighted 1.15. On 1600 by 900 a corner comes to about 1.04.
        const float d = std::hypot((x - cx) / reach, (y - cy) / reach * 1.15f);
        // No darkening up to 0.45, the full strength from 1.05. With strength 0.5 the corner of
        // that example keeps about half its light.
        const float k = 1.0f - strength * std::clamp((d - 0.45f) / 0.6f, 0.0f, 1.0f);
        return Color(c.r * k, c.g * k, c.b * k, c.a);
    });
}

void Scenery::grain(Canvas& canvas, std::uint32_t seed, float amount)
{
    canvas.apply([=](int x, int y, const Color& c) {
        // Hashing the position makes a pixel's grain independent of the order in which pixels are
        // visited, and repeatable for a given seed.
        const std::uint32_t h = Random::hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed);
        // The low 16 bits become a value centred on zero, so the average brightness holds: amount
        // 0.03 shifts a pixel by at most 0.015 up or down. The same shift on all three channels
        // keeps the grain grey.
        const float         n = ((h & 0xFFFF) / 65535.0f - 0.5f) * amount;
        return Color(c.r + n, c.g + n, c.b + n, c.a);
    });
}
