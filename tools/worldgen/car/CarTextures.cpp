/*
 * Paints the cars' pictures in memory and returns them as PNG bytes; nothing is written to disk
 * here. Paint and livery start from the same base coat, so the livery matches the body beneath it,
 * and its stripes and numbers go on top in drawing order. The rim takes its finish and spoke count
 * from the design, while tyre, lamps, trim, glass, reflections and flame are the same for all
 * cars. The functions keep no state, so they can be called in any order.
 */
#include "car/CarTextures.h"

#include "kit/BlockFont.h"
#include "kit/Canvas.h"
#include "kit/Noise.h"
#include "kit/Rng.h"

#include <cmath>
#include <string>

namespace CarTextures
{
namespace
{
// Must stay even, as the picture is split into two halves. Stripe positions scale with it, but
// stripe widths and number sizes are in pixels and do not.
const int kSize = 256;

// Paint with a little depth: lighter towards the top of the sides, fine metallic flakes.
Canvas basePaint(const CarDesign& d)
{
    Canvas c(kSize, kSize, d.paint);
    for (int y = 0; y < kSize / 2; ++y)
    {
        // Runs from 1.08 in the top row to about 0.86 in row 127. The lower half, which holds the
        // top surfaces, keeps the plain paint.
        const float k = 1.08f - 0.22f * static_cast<float>(y) / (kSize / 2);
        for (int x = 0; x < kSize; ++x)
            c.set(x, y, d.paint * k);
    }
    // Depends on the car's number alone, so paint and livery get the same grain.
    Noise n(static_cast<uint32_t>(d.number * 31 + 7), 32);
    c.grain(n, 0.05f, 2);
    return c;
}

// The larger disc goes first, and the white one leaves 2.5 pixels of it showing as the ring. The
// digits scale with the radius: at 19 a cell is 3.23 pixels, and the text starts 3.5 cells above
// the centre to sit in the middle.
void roundel(Canvas& c, float cx, float cy, float radius, int number, const Colour& ring)
{
    c.fillCircle(cx, cy, radius + 2.5f, ring);
    c.fillCircle(cx, cy, radius, Colour(0.97f, 0.97f, 0.95f));
    const std::string text = std::to_string(number);
    const float       cell = radius * 0.17f;
    BlockFont::draw(c, text, cx - BlockFont::width(text, cell) / 2, cy - 3.5f * cell, cell,
                    Colour(0.06f, 0.06f, 0.06f));
}

// A darker surround, the lamp colour, then a bright centre; a higher spot brings the centre nearer
// to white.
std::vector<uint8_t> solid(const Colour& colour, float spot)
{
    Canvas c(32, 32, colour * 0.85f);
    c.fillCircle(16, 16, 13, colour);
    c.fillCircle(16, 16, 6, colour.mix(Colour(1, 1, 1), spot));
    return c.png(false);
}
} // namespace

std::vector<uint8_t> paint(const CarDesign& design)
{
    return basePaint(design).png(false);
}

std::vector<uint8_t> livery(const CarDesign& d)
{
    Canvas       c = basePaint(d);
    const Colour dark = Colour(0.05f, 0.05f, 0.06f);
    const float  side = kSize / 2.0f; // the side half's height
    switch (d.livery)
    {
    // The car's centre line is at v = 0.75, the middle of the lower half, so 0.7 and 0.8 put one
    // stripe on either side of it.
    case CarDesign::Livery::Stripes:
        // Twin stripes over bonnet, roof and deck, and a pinstripe on the sides.
        for (float v : {0.7f, 0.8f})
            c.fillRect(0, kSize * v - 7, kSize, kSize * v + 7, d.second);
        c.fillRect(0, side * 0.62f, kSize, side * 0.62f + 3, d.second);
        break;
    case CarDesign::Livery::Band:
        c.fillRect(0, side * 0.36f, kSize, side * 0.56f, d.second);
        c.fillRect(0, side * 0.56f, kSize, side * 0.58f, dark);
        c.fillRect(0, kSize * 0.74f, kSize, kSize * 0.76f, d.second);
        break;
    case CarDesign::Livery::Split:
        c.fillRect(0, side * 0.58f, kSize, side, d.second);
        c.fillRect(0, side * 0.55f, kSize, side * 0.58f, dark);
        break;
    case CarDesign::Livery::Rally:
        // Each sweep is 12 pixels wide and the step is 14, so 2 pixels of paint show between them.
        // The first leans from x = 20..32 at the sill to 80..92 higher up; the second polygon
        // mirrors it about the middle of the side.
        for (int i = 0; i < 3; ++i)
        {
            const float        x0 = 20.0f + i * 14.0f;
            const Colour       tone = i == 1 ? Colour::hex(0xD4202A) : d.second;
            std::vector<float> sweep = {x0, side, x0 + 60, side * 0.3f, x0 + 72, side * 0.3f, x0 + 12, side};
            c.fillPolygon(sweep, tone);
            std::vector<float> sweepB = {kSize - x0,      side,        kSize - x0 - 60, side * 0.3f,
                                         kSize - x0 - 72, side * 0.3f, kSize - x0 - 12, side};
            c.fillPolygon(sweepB, tone);
        }
        c.fillRect(0, kSize * 0.72f, kSize, kSize * 0.78f, d.second);
        break;
    case CarDesign::Livery::Plain:
        c.fillRect(0, side * 0.4f, kSize, side * 0.4f + 2, d.second);
        break;
    }
    // Racing numbers on the doors and the bonnet.
    roundel(c, kSize * 0.5f, side * 0.5f, d.livery == CarDesign::Livery::Rally ? 26.0f : 19.0f, d.number,
            dark);
    // Centred on v = 0.75 like the stripes and drawn after them, so the number covers their inner
    // edges.
    roundel(c, kSize * 0.82f, kSize * 0.75f, 13.0f, d.number, dark);
    return c.png(false);
}

std::vector<uint8_t> rim(const CarDesign& d)
{
    const int    n = 128;
    const float  h = n / 2.0f;
    Canvas       c(n, n, Colour(0.06f, 0.06f, 0.07f));
    const Colour metal = d.rimColour;
    c.fillRing(h, h, h - 12, h, metal * 0.8f);
    c.fillRing(h, h, h - 10, h - 6, metal);
    // More than six spokes are drawn thinner: ten of them stand only 9.4 pixels apart at the hub's
    // edge, where 11 pixel spokes would run together.
    for (int k = 0; k < d.spokes; ++k)
    {
        const float a = 2.0f * 3.14159265f * k / d.spokes;
        c.drawLine(h, h, h + (h - 9) * std::cos(a), h + (h - 9) * std::sin(a), d.spokes > 6 ? 5.0f : 11.0f,
                   metal);
        c.drawLine(h, h, h + (h - 9) * std::cos(a), h + (h - 9) * std::sin(a), 2.0f, metal * 1.15f);
    }
    c.fillCircle(h, h, 15, metal * 0.9f);
    c.fillCircle(h, h, 7, metal * 1.2f);
    // The half step turns the five bolts to 36, 108, ... degrees; at radius 10 they fit between
    // the cap (7) and the hub's edge (15).
    for (int k = 0; k < 5; ++k)
    {
        const float a = 2.0f * 3.14159265f * (k + 0.5f) / 5;
        c.fillCircle(h + 10 * std::cos(a), h + 10 * std::sin(a), 2.0f, Colour(0.2f, 0.2f, 0.22f));
    }
    return c.png(false);
}

std::vector<uint8_t> tyre()
{
    // u round the tyre (the mesh repeats it), v from the inner sidewall to the outer.
    Canvas c(64, 64, Colour(0.07f, 0.07f, 0.075f));
    // The grooves shift by 4 pixels every six rows for a zigzag. The pattern repeats every 16
    // pixels and ends inside the picture, so it joins up when repeated round the tyre.
    for (int x = 0; x < 64; x += 16)
        for (int y = 20; y < 44; ++y)
            c.fillRect(static_cast<float>(x + (y / 6) % 2 * 4), static_cast<float>(y),
                       x + 6.0f + (y / 6) % 2 * 4, y + 1.0f, Colour(0.025f, 0.025f, 0.03f));
    c.fillRect(0, 31, 64, 33, Colour(0.02f, 0.02f, 0.02f));
    c.fillRect(0, 4, 64, 7, Colour(0.14f, 0.14f, 0.15f));
    c.fillRect(0, 57, 64, 60, Colour(0.14f, 0.14f, 0.15f));
    Noise n(77, 8);
    c.grain(n, 0.2f, 3);
    return c.png(false);
}

std::vector<uint8_t> headlight()
{
    return solid(Colour(0.95f, 0.95f, 0.88f), 0.8f);
}

std::vector<uint8_t> taillight()
{
    return solid(Colour(0.85f, 0.06f, 0.05f), 0.35f);
}

std::vector<uint8_t> trim()
{
    Canvas c(64, 64, Colour(0.11f, 0.11f, 0.12f));
    for (int y = 0; y < 64; y += 4)
        c.fillRect(0, static_cast<float>(y), 64, y + 1.0f, Colour(0.06f, 0.06f, 0.07f));
    return c.png(false);
}

std::vector<uint8_t> glass()
{
    // A blue-green tint, darker towards the top edge as a shade band.
    Canvas c(16, 64, Colour(0.24f, 0.3f, 0.34f));
    for (int y = 0; y < 16; ++y)
    {
        // Rises from 0.6 in the top row to 0.975 in row 15, so the band meets the full tint below
        // without a visible edge.
        const float k = 0.6f + 0.4f * y / 16.0f;
        c.fillRect(0, static_cast<float>(y), 16, y + 1.0f, Colour(0.24f * k, 0.3f * k, 0.34f * k));
    }
    return c.png(false);
}

// Only 4 (up) and 5 (down) are special; any other index gives the side view, a horizon gradient
// with a light strip.
std::vector<uint8_t> environment(int face)
{
    const int n = 64;
    Canvas    c(n, n);
    if (face == 4)
    {
        c.fill(Colour(0.75f, 0.8f, 0.88f));
        c.fillRect(12, 12, 52, 52, Colour(1.0f, 1.0f, 1.0f));
    }
    else if (face == 5)
        c.fill(Colour(0.16f, 0.16f, 0.17f));
    else
    {
        c.verticalGradient(Colour(0.78f, 0.84f, 0.92f), Colour(0.3f, 0.3f, 0.32f));
        c.fillRect(0, 26, n, 30, Colour(0.95f, 0.95f, 0.95f));
    }
    return c.png(false);
}
std::vector<uint8_t> flame()
{
    const int n = 64;
    Canvas    c(n, n, Colour(0, 0, 0));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            const float d = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) / (n / 2.0f);
            // The corners lie beyond distance 1, where the power of a negative number would be
            // NaN; they are set to black instead. Halfway out, 0.5 to the power 1.6 gives about
            // 0.33.
            const float k = d >= 1.0f ? 0.0f : std::pow(1.0f - d, 1.6f);
            c.set(x, y, Colour(k, k, k));
        }
    return c.png(false);
}
} // namespace CarTextures
