/*
 * Paints the pictures for a track's materials in code and keeps them as PNG data. The constructor
 * runs one painter after another; each works on canvases of its own and hands the result to
 * store(), which encodes it and records its average colour for average() to return later. The
 * noise and random generators here are seeded from the design's seed plus a fixed offset, so
 * changing one picture's random draws leaves the others as they were. Most layouts, such as stripe
 * directions and halves, have to match the texture coordinates of the meshes that use them.
 */
#include "track/TrackTextures.h"

#include "kit/BlockFont.h"
#include "kit/Canvas.h"
#include "kit/Noise.h"
#include "kit/Rng.h"
#include "track/FacadePainter.h"

#include <cmath>

namespace
{
const Colour kWhite(0.93f, 0.93f, 0.9f);
const Colour kKerbRed = Colour::hex(0xC8201E);

// Speckles of lighter and darker stones, the grain of tarmac and concrete.
void speckle(Canvas& c, Rng& rng, int count, float strength)
{
    // Pixels are picked with repetition, so one may be changed more than once. A strength of 0.45
    // scales a pixel by 0.55 to 1.45 and leaves its alpha alone.
    for (int i = 0; i < count; ++i)
    {
        const int    x = rng.below(c.width()), y = rng.below(c.height());
        const float  k = rng.range(-strength, strength);
        const Colour p = c.at(x, y);
        c.set(x, y, Colour(p.r * (1 + k), p.g * (1 + k), p.b * (1 + k), p.a));
    }
}
// Short blades of grass, drawn upwards.
void grassBlades(Canvas& c, Rng& rng, int count, const Colour& tint)
{
    for (int i = 0; i < count; ++i)
    {
        // The margins keep blades inside the picture: they lean at most 1.5 pixels sideways and
        // rise at most 5 from a root at row 6 or lower, so none is cut off at a tile border.
        const float x = rng.range(2, c.width() - 2.0f), y = rng.range(6, c.height() - 1.0f);
        const float g = rng.range(0.85f, 1.15f);
        c.drawLine(x, y, x + rng.range(-1.5f, 1.5f), y - rng.range(2, 5), 1.0f,
                   Colour(tint.r * g, tint.g * g, tint.b * g, tint.a));
    }
}
} // namespace

TrackTextures::TrackTextures(const TrackDesign& design, const TrackLook& look)
    : mDesign(design), mLook(look), mKey(design.key)
{
    road();
    kerb();
    edge();
    verge();
    ground();
    barrier();
    startLine();
    banner();
    metal();
    glow();
    bark();
    leaves();
    rock();
    cactus();
    buildings();
    stand();
    sea();
    concrete();
    adverts();
    gridBox();
    bale();
}

// Files are kept under the full name from name(), averages under the bare part, so average() must
// be asked with the same short, lower-case part as used here.
void TrackTextures::store(const std::string& part, const Canvas& canvas, bool alpha)
{
    mFiles[name(part)] = canvas.png(alpha);
    Colour sum(0, 0, 0, 0);
    // Alpha is left out of the average: clear pixels count with their colour as much as solid
    // ones.
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
        {
            const Colour& p = canvas.at(x, y);
            sum.r += p.r;
            sum.g += p.g;
            sum.b += p.b;
        }
    const float n = static_cast<float>(canvas.width() * canvas.height());
    mAverages[part] = Colour(sum.r / n, sum.g / n, sum.b / n);
}

Colour TrackTextures::average(const std::string& part) const
{
    const auto it = mAverages.find(part);
    // A part that was not stored gives white, for example "neon" for a look without neon signs.
    return it == mAverages.end() ? Colour(1, 1, 1) : it->second;
}

void TrackTextures::road()
{
    // 256 pixels across the road, 512 along 20 metres.
    const float t = mLook.tarmac;
    Canvas      c(256, 512, Colour(t, t, t * 1.04f));
    // Two noises of different scale, one for broad patches and one for fine grain, with separate
    // seeds so that their patterns do not line up.
    Noise       coarse(mDesign.seed + 1, 4), fine(mDesign.seed + 2, 32);
    c.grain(coarse, 0.18f, 3);
    c.grain(fine, 0.22f, 3);
    Rng rng(mDesign.seed + 3);
    speckle(c, rng, 9000, 0.45f);
    // Darker bands where the tyres run.
    for (float lane : {0.3f, 0.7f})
        for (int x = 0; x < c.width(); ++x)
        {
            const float u = (x + 0.5f) / c.width();
            // A bell curve across the road: the darkening is 22% in the middle of a lane's band
            // and has fallen to about 8% at 0.07 of the width to either side.
            const float k = std::exp(-std::pow((u - lane) / 0.07f, 2.0f)) * 0.22f;
            for (int y = 0; y < c.height(); ++y)
                c.blend(x, y, Colour(0.05f, 0.05f, 0.05f), k);
        }
    // Worn white edge lines and a dashed centre line (9 metres of every 20).
    Noise wear(mDesign.seed + 4, 16);
    // Bounds are fractions of the picture. Where the wear noise is 0.3 or less the paint covers
    // only half, so the tarmac shows through.
    auto  paint = [&](float u0, float u1, float v0, float v1)
    {
        for (int y = static_cast<int>(v0 * c.height()); y < static_cast<int>(v1 * c.height()); ++y)
            for (int x = static_cast<int>(u0 * c.width()); x < static_cast<int>(u1 * c.width()); ++x)
            {
                const float w =
                    wear.fbm(static_cast<float>(x) / c.width(), static_cast<float>(y) / c.height(), 3);
                c.blend(x, y, kWhite, w > 0.3f ? 0.92f : 0.5f);
            }
    };
    // The edge lines run the full height and so join up from tile to tile. The centre dash covers
    // rows 25 to 255 of 512, about 9 m, and leaves the rest as the gap.
    paint(0.02f, 0.045f, 0.0f, 1.0f);
    paint(0.955f, 0.98f, 0.0f, 1.0f);
    paint(0.492f, 0.508f, 0.05f, 0.5f);
    store("road", c);
}

void TrackTextures::kerb()
{
    Canvas c(64, 128, kWhite);
    // The picture repeats every 4 m along the road, so the red and the white half are stripes of 2
    // m each.
    c.fillRect(0, 0, 64, 64, kKerbRed);
    // Shade the outer edge and the stripe joints.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 64; ++x)
        {
            // Zero in the middle and about 0.98 at the outermost columns. Squared, it keeps the
            // shade to the borders, at most some 15%.
            const float edge = std::fabs(x - 31.5f) / 32.0f;
            c.blend(x, y, Colour(0, 0, 0), 0.15f * edge * edge);
            // Two rows on either side of a joint are darkened. The remainder also catches rows 0,
            // 1, 126 and 127, so the joint between two tiles looks like the one in the middle.
            if (y % 64 < 2 || y % 64 > 61)
                c.blend(x, y, Colour(0.2f, 0.2f, 0.2f), 0.4f);
        }
    Noise n(mDesign.seed + 5, 8);
    c.grain(n, 0.12f, 3);
    store("kerb", c);
}

void TrackTextures::edge()
{
    Canvas c(64, 64, Colour(0.62f, 0.62f, 0.6f));
    Noise  n(mDesign.seed + 6, 8);
    c.grain(n, 0.2f, 4);
    // The white line lies at u = 0. TrackSurface mirrors u on the two sides, so it runs beside the
    // road on both. It is painted after the grain but before the speckles, which roughen it too.
    c.fillRect(0, 0, 20, 64, kWhite);
    Rng rng(mDesign.seed + 7);
    speckle(c, rng, 600, 0.3f);
    store("edge", c);
}

void TrackTextures::verge()
{
    Canvas c(256, 256);
    Noise  n(mDesign.seed + 8, 8), fine(mDesign.seed + 9, 64);
    Rng    rng(mDesign.seed + 10);
    switch (mLook.verge)
    {
    case TrackLook::Verge::Grass:
    {
        // Blades are darker than the base colour and partly see-through. The green is reduced
        // least, so they look greener than the ground beneath.
        const Colour v = mLook.vergeColour;
        c.fill(v);
        c.grain(n, 0.25f, 4);
        for (int i = 0; i < 5000; ++i)
        {
            const float x = rng.range(0, 256), y = rng.range(0, 256);
            const float g = rng.range(0.7f, 1.25f);
            c.drawLine(x, y, x + rng.range(-1.5f, 1.5f), y - rng.range(2, 5), 1.0f,
                       Colour(v.r * 0.85f * g, v.g * 0.95f * g, v.b * 0.8f * g, 0.7f));
        }
    }
    break;
    case TrackLook::Verge::Sand:
        // Sand takes its colour from the terrain's look, not from vergeColour, which only the
        // grass verge uses.
        c.fill(mLook.groundLow);
        c.grain(n, 0.15f, 4);
        c.grain(fine, 0.2f, 2);
        speckle(c, rng, 12000, 0.3f);
        break;
    case TrackLook::Verge::Snow:
        c.fill(Colour(0.92f, 0.95f, 1.0f));
        c.grain(n, 0.08f, 4);
        speckle(c, rng, 3000, 0.06f);
        break;
    case TrackLook::Verge::Pavement:
        c.fill(Colour(0.6f, 0.6f, 0.58f));
        c.grain(fine, 0.15f, 3);
        // Paving slabs, four across a 4 metre tile.
        for (int k = 0; k <= 4; ++k)
        {
            // Lines are centred on the slab borders, so the first and last are half outside the
            // picture. When the tile repeats, the two halves make one joint of full width.
            c.fillRect(k * 64.0f - 1, 0, k * 64.0f + 1, 256, Colour(0.35f, 0.35f, 0.34f, 0.8f));
            c.fillRect(0, k * 64.0f - 1, 256, k * 64.0f + 1, Colour(0.35f, 0.35f, 0.34f, 0.8f));
        }
        speckle(c, rng, 4000, 0.2f);
        break;
    }
    store("verge", c);
}

void TrackTextures::ground()
{
    // A light detail picture over 8 x 8 metres (32 pixels a metre): the terrain's vertices
    // carry the colour, the picture the pattern of this track's ground.
    Canvas c(256, 256, Colour(0.9f, 0.9f, 0.9f));
    Noise  n(mDesign.seed + 11, 8), fine(mDesign.seed + 12, 64);
    Rng    rng(mDesign.seed + 13);
    // Colours here are close to white because they multiply with the terrain's vertex colours.
    // Some tints exceed 1 to brighten the base through their alpha; the loop at the end cuts them
    // back.
    switch (mLook.ground)
    {
    case TrackLook::Ground::MownGrass:
        // Mown in 4 m stripes, the mower's passes lighter and darker.
        c.fillRect(128, 0, 256, 256, Colour(0.78f, 0.8f, 0.74f));
        c.grain(fine, 0.1f, 2);
        // Blades go over both stripes with half cover, so the difference between the mower's
        // passes stays visible.
        grassBlades(c, rng, 4000, Colour(0.8f, 0.95f, 0.7f, 0.5f));
        break;
    case TrackLook::Ground::HillGrass:
        c.grain(n, 0.22f, 4);
        grassBlades(c, rng, 3000, Colour(0.75f, 0.85f, 0.62f, 0.6f));
        // Needles and small stones.
        for (int i = 0; i < 900; ++i)
        {
            // The angle covers the full circle, so needles lie in any direction; at 3 pixels they
            // are about 9 cm long.
            const float x = rng.range(2, 254), y = rng.range(2, 254), a = rng.range(0, 6.28f);
            c.drawLine(x, y, x + 3 * std::cos(a), y + 3 * std::sin(a), 0.8f,
                       Colour(0.62f, 0.46f, 0.3f, 0.8f));
        }
        for (int i = 0; i < 70; ++i)
            c.fillCircle(rng.range(3, 253), rng.range(3, 253), rng.range(1, 2.5f),
                         Colour(1.0f, 1.0f, 1.02f, 0.9f));
        break;
    case TrackLook::Ground::Paving:
    {
        // Square slabs of 2 m with dark joints, a worn asphalt patch, a drain cover.
        c.grain(fine, 0.14f, 3);
        for (int k = 0; k <= 4; ++k)
        {
            c.fillRect(k * 64.0f - 1.5f, 0, k * 64.0f + 1.5f, 256, Colour(0.5f, 0.5f, 0.5f, 0.9f));
            c.fillRect(0, k * 64.0f - 1.5f, 256, k * 64.0f + 1.5f, Colour(0.5f, 0.5f, 0.5f, 0.9f));
        }
        // Each of the sixteen slabs gets a brightness of its own. The two pixels left out at its
        // sides keep the joints from changing with it.
        for (int slab = 0; slab < 16; ++slab)
        {
            const float k = rng.range(0.9f, 1.08f);
            const int   sx = slab % 4, sy = slab / 4;
            for (int y = sy * 64 + 2; y < sy * 64 + 62; ++y)
                for (int x = sx * 64 + 2; x < sx * 64 + 62; ++x)
                    c.set(x, y, c.at(x, y) * k);
        }
        // The patch comes after the joints so that it covers them, as laid asphalt would.
        c.fillRect(140, 150, 240, 250, Colour(0.55f, 0.55f, 0.58f, 0.85f));
        // The cover is 40 pixels, 1.25 m, wide and lies wholly within one slab. Its six slots are
        // 2 pixels high and 6 apart.
        c.fillRect(76, 12, 116, 52, Colour(0.35f, 0.35f, 0.36f));
        for (int g = 0; g < 6; ++g)
            c.fillRect(80, 16 + g * 6.0f, 112, 18 + g * 6.0f, Colour(0.15f, 0.15f, 0.15f));
        speckle(c, rng, 5000, 0.25f);
        break;
    }
    case TrackLook::Ground::Dunes:
        // Wind ripples across the sand and a scatter of shells.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
            {
                // One ripple is 16 pixels, half a metre, so a whole number of 16 fits the tile.
                // The noise shifts the rows by up to some 14 pixels and bends the lines; without
                // it they would be straight.
                const float w = std::sin((y + 14.0f * n.fbm(x / 256.0f, y / 256.0f, 3)) * 6.2832f / 16.0f);
                c.set(x, y, c.at(x, y) * (1.0f + 0.07f * w));
            }
        c.grain(fine, 0.12f, 2);
        speckle(c, rng, 9000, 0.2f);
        for (int i = 0; i < 40; ++i)
            c.fillCircle(rng.range(3, 253), rng.range(3, 253), rng.range(0.8f, 1.8f),
                         Colour(1.08f, 1.05f, 1.0f));
        break;
    case TrackLook::Ground::Sandstone:
        // Dried, cracked earth: a net of dark cracks, pebbles.
        c.grain(n, 0.16f, 4);
        for (int i = 0; i < 26; ++i)
        {
            // Each crack is a walk of seven steps, the end of one being the start of the next.
            // Clamping to 2 to 254 keeps it off the border, where it would end abruptly in the
            // next tile.
            float x = rng.range(10, 246), y = rng.range(10, 246);
            for (int k = 0; k < 7; ++k)
            {
                const float nx = std::min(254.0f, std::max(2.0f, x + rng.range(-22, 22)));
                const float ny = std::min(254.0f, std::max(2.0f, y + rng.range(-22, 22)));
                c.drawLine(x, y, nx, ny, 1.3f, Colour(0.55f, 0.45f, 0.4f, 0.8f));
                x = nx;
                y = ny;
            }
        }
        for (int i = 0; i < 160; ++i)
            c.fillCircle(rng.range(3, 253), rng.range(3, 253), rng.range(0.8f, 2.2f),
                         Colour(rng.range(0.8f, 1.1f), rng.range(0.75f, 0.95f), rng.range(0.7f, 0.9f)));
        break;
    case TrackLook::Ground::ForestFloor:
        // Moss with fallen leaves and twigs.
        c.grain(n, 0.3f, 4);
        for (int i = 0; i < 1400; ++i)
        {
            const float  x = rng.range(3, 253), y = rng.range(3, 253);
            // One draw chooses among three leaf colours with shares of 50, 30 and 20 percent.
            const float  t = rng.uniform();
            const Colour leaf =
                t < 0.5f ? Colour(1.25f, 0.8f, 0.45f, 0.85f)
                         : (t < 0.8f ? Colour(0.95f, 0.62f, 0.4f, 0.85f) : Colour(1.1f, 1.0f, 0.45f, 0.85f));
            c.fillCircle(x, y, rng.range(1.2f, 2.6f), leaf);
        }
        for (int i = 0; i < 80; ++i)
        {
            const float x = rng.range(8, 248), y = rng.range(8, 248), a = rng.range(0, 6.28f),
                        l = rng.range(4, 10);
            c.drawLine(x, y, x + l * std::cos(a), y + l * std::sin(a), 1.0f,
                       Colour(0.5f, 0.36f, 0.26f, 0.9f));
        }
        break;
    case TrackLook::Ground::Yard:
    {
        // Worn concrete in 4 m bays: joints, painted bay lines, oil stains.
        c.grain(fine, 0.18f, 3);
        c.grain(n, 0.12f, 3);
        c.fillRect(0, 127, 256, 129, Colour(0.45f, 0.45f, 0.45f, 0.9f));
        c.fillRect(127, 0, 129, 256, Colour(0.45f, 0.45f, 0.45f, 0.9f));
        c.fillRect(6, 0, 10, 256, Colour(1.15f, 1.0f, 0.35f, 0.75f));
        for (int i = 0; i < 7; ++i)
        {
            // Stains have a margin of 30 pixels and a radius of at most 18, so none reaches the
            // border. The darker core, half the radius and slightly off centre, stays inside the
            // outer circle.
            const float x = rng.range(30, 226), y = rng.range(30, 226), r = rng.range(6, 18);
            c.fillCircle(x, y, r, Colour(0.3f, 0.3f, 0.32f, 0.45f));
            c.fillCircle(x + r * 0.3f, y - r * 0.2f, r * 0.5f, Colour(0.2f, 0.2f, 0.22f, 0.4f));
        }
        speckle(c, rng, 6000, 0.25f);
        break;
    }
    case TrackLook::Ground::Stubble:
        // Rows of cut straw a quarter of a metre apart, loose straw between.
        c.grain(n, 0.16f, 4);
        // Eight pixels are a quarter of a metre at this scale. The step divides 256 evenly, so the
        // rows keep their spacing across tiles.
        for (int x = 0; x < 256; x += 8)
            c.fillRect(static_cast<float>(x), 0, x + 3.0f, 256, Colour(1.1f, 1.02f, 0.78f, 0.7f));
        for (int i = 0; i < 2500; ++i)
        {
            const float x = rng.range(2, 254), y = rng.range(2, 254);
            c.drawLine(x, y, x + rng.range(-2, 2), y + rng.range(-4, 4), 0.8f,
                       Colour(1.12f, 1.04f, 0.8f, 0.7f));
        }
        break;
    case TrackLook::Ground::Snow:
        // Wind-blown drifts with a glinting crust.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
            {
                // Unlike the other grounds, snow replaces the base colour altogether. The noise
                // only varies the brightness: 0.5 gives a factor of 0.98.
                const float w = n.fbm(x / 256.0f, y / 256.0f, 4);
                c.set(x, y, Colour(0.96f, 0.97f, 1.0f) * (0.92f + 0.12f * w));
            }
        speckle(c, rng, 3000, 0.08f);
        break;
    case TrackLook::Ground::Pasture:
        // Lush grass with clover and meadow flowers.
        c.grain(n, 0.2f, 4);
        grassBlades(c, rng, 5000, Colour(0.75f, 0.95f, 0.65f, 0.6f));
        for (int i = 0; i < 260; ++i)
            c.fillCircle(rng.range(3, 253), rng.range(3, 253), rng.range(1.5f, 3),
                         Colour(0.7f, 0.9f, 0.6f, 0.8f));
        for (int i = 0; i < 220; ++i)
        {
            // Half the flowers are white, three in ten yellow and the rest violet. Their channels
            // above 1 make them stand out against the grass before the final cap.
            const float  t = rng.uniform();
            const Colour flower = t < 0.5f
                                      ? Colour(1.4f, 1.4f, 1.4f)
                                      : (t < 0.8f ? Colour(1.5f, 1.35f, 0.4f) : Colour(1.2f, 0.8f, 1.4f));
            c.fillCircle(rng.range(3, 253), rng.range(3, 253), 1.2f, flower);
        }
        break;
    }
    // The detail stays light: the vertices' colour must not be lost under it.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
        {
            // Caps the channels at 1 and writes the pixel back without its old alpha. This has to
            // stay last, after the blends and speckles that can push values higher.
            const Colour p = c.at(x, y);
            c.set(x, y, Colour(std::min(1.0f, p.r), std::min(1.0f, p.g), std::min(1.0f, p.b)));
        }
    store("ground", c);
}

void TrackTextures::barrier()
{
    // u along the barrier (4 metres), v from the top (0) to the foot (1) of the face.
    Canvas c(128, 128);
    Noise  n(mDesign.seed + 14, 8);
    switch (mLook.barrier)
    {
    case TrackLook::Barrier::Armco:
        c.fill(Colour(0.28f, 0.3f, 0.28f));
        // Two posts per picture, one every 2 m. They are drawn before the rail so that it passes
        // in front of them; the bolts at columns 32 and 96 then sit over the posts' middles.
        for (int x = 0; x < 128; x += 64)
            c.fillRect(x + 26, 0, x + 38, 128, Colour(0.45f, 0.46f, 0.45f));
        c.fillRect(0, 14, 128, 62, Colour(0.78f, 0.8f, 0.82f));
        for (int y = 20; y < 62; y += 12)
            c.fillRect(0, y, 128, y + 4, Colour(0.6f, 0.62f, 0.65f));
        for (int x = 0; x < 128; x += 64)
            c.fillCircle(x + 32, 38, 3, Colour(0.4f, 0.4f, 0.42f));
        break;
    case TrackLook::Barrier::Concrete:
        c.fill(Colour(0.72f, 0.72f, 0.7f));
        for (int x = 0; x < 128; ++x)
        {
            // Blocks of 32 columns alternate, which makes each colour 1 m long. The four blocks
            // fill the picture, so red follows white at the tile border as well.
            const bool red = (x / 32) % 2 == 0;
            c.fillRect(x, 0, x + 1, 26, red ? kKerbRed : kWhite);
        }
        // A single dark joint at the left edge shows as one gap every 4 m, like separate concrete
        // elements.
        c.fillRect(0, 0, 2, 128, Colour(0.4f, 0.4f, 0.4f));
        break;
    case TrackLook::Barrier::Tyres:
        c.fill(Colour(0.08f, 0.08f, 0.09f));
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col)
            {
                // Five tyres fill the 128 columns, and odd rows are shifted by half a tyre so that
                // the stack looks interlocked.
                const float cx = col * 25.6f + (row % 2) * 12.8f, cy = 16 + row * 30.0f;
                // Drawing each tyre a picture's width to the left and right as well completes
                // those cut by the border: the one centred at column 0 appears again at 128.
                for (float dx : {-128.0f, 0.0f, 128.0f})
                {
                    c.fillRing(cx + dx, cy, 6, 13, Colour(0.16f, 0.16f, 0.17f));
                    c.fillRing(cx + dx, cy, 10, 12, Colour(0.22f, 0.22f, 0.23f));
                }
            }
        // The painted strip comes last because it has to cover the top of the first row of tyres,
        // which begins at row 3.
        for (int x = 0; x < 128; ++x)
            c.fillRect(x, 0, x + 1, 10, (x / 32) % 2 == 0 ? kKerbRed : kWhite);
        break;
    }
    c.grain(n, 0.18f, 4);
    store("barrier", c);
}

void TrackTextures::startLine()
{
    Canvas c(256, 32, kWhite);
    // TrackSurface stretches the picture over the full road width and 2 m of length, so each of
    // the two rows is 1 m deep and a square is a sixteenth of the road wide.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 16; ++col)
            if ((row + col) % 2 == 0)
                c.fillRect(col * 16.0f, row * 16.0f, col * 16.0f + 16, row * 16.0f + 16,
                           Colour(0.05f, 0.05f, 0.05f));
    store("startline", c);
}

void TrackTextures::banner()
{
    // The gantry banner: the game's name in the left half, START in the right half (each
    // half covers one face of the beam).
    Canvas c(1024, 64, mLook.accent);
    c.fillRect(0, 0, 1024, 6, Colour::hex(0xF2B01E));
    c.fillRect(0, 58, 1024, 64, Colour::hex(0xF2B01E));
    c.fillRect(510, 0, 514, 64, Colour::hex(0xF2B01E));
    // Letters are seven cells high, so 42 pixels here; starting at row 11 leaves 11 free below as
    // well. The texts are centred on columns 256 and 768, the middles of the two halves.
    const float       cell = 6.0f;
    const std::string name = "ZENTRAVOXEL";
    BlockFont::draw(c, name, 256 - BlockFont::width(name, cell) / 2, 11, cell, kWhite);
    const std::string start = "START";
    BlockFont::draw(c, start, 768 - BlockFont::width(start, cell) / 2, 11, cell, Colour::hex(0xF2B01E));
    store("banner", c);
}

void TrackTextures::metal()
{
    Canvas c(64, 64, Colour(0.55f, 0.57f, 0.6f));
    Noise  n(mDesign.seed + 15, 4);
    c.grain(n, 0.15f, 4);
    store("metal", c);
}

void TrackTextures::glow()
{
    Canvas c(32, 32, Colour(1.0f, 0.93f, 0.72f));
    c.fillCircle(16, 16, 10, Colour(1.0f, 1.0f, 0.95f));
    store("glow", c);
}

void TrackTextures::bark()
{
    Canvas c(64, 128, Colour::hex(0x5A4130));
    Rng    rng(mDesign.seed + 16);
    for (int i = 0; i < 90; ++i)
    {
        const float x = rng.range(0, 64), y = rng.range(0, 128);
        // Strokes run 10 to 30 pixels down but lean at most one sideways, which gives the furrows
        // their upright grain.
        c.drawLine(x, y, x + rng.range(-1, 1), y + rng.range(10, 30), rng.range(1, 3),
                   Colour(0.22f, 0.15f, 0.1f, 0.6f));
    }
    Noise n(mDesign.seed + 17, 8);
    c.grain(n, 0.2f, 3);
    store("bark", c);
}

void TrackTextures::leaves()
{
    // Left half: conifer needles; right half: three broadleaf canopies side by side (one per
    // tree, the three colours of an autumn wood). Snowy trees get white caps.
    Canvas       c(384, 128, mLook.needles);
    const Colour n = mLook.needles;
    // Needles take the first 128 of 384 columns, and each canopy a third of the other 256,
    // starting at about 128, 213 and 299. Tree meshes must keep to these bounds or they show a
    // neighbour's colour.
    for (int k = 0; k < 3; ++k)
        c.fillRect(128 + k * 85.33f, 0, 128 + (k + 1) * 85.33f, 128, mLook.canopy[k]);
    Rng rng(mDesign.seed + 18);
    for (int i = 0; i < 2500; ++i)
    {
        const float x = rng.range(0, 128), y = rng.range(0, 128);
        const float g = rng.range(0.6f, 1.3f);
        c.drawLine(x, y, x + rng.range(-3, 3), y + rng.range(2, 5), 1.0f,
                   Colour(n.r * 0.45f * g, n.g * 0.9f * g, n.b * 0.55f * g, 0.8f));
    }
    for (int k = 0; k < 3; ++k)
    {
        const Colour l = mLook.canopy[k];
        const float  x0 = 128 + k * 85.33f;
        for (int i = 0; i < 400; ++i)
        {
            // The centres stay 4 pixels inside the canopy's own strip, so the spots barely reach
            // into the next one.
            const float x = rng.range(x0 + 4, x0 + 81), y = rng.range(4, 124);
            const float g = rng.range(0.65f, 1.35f);
            c.fillCircle(x, y, rng.range(2, 5), Colour(l.r * g, l.g * g, l.b * g, 0.85f));
        }
    }
    if (mLook.snowyTrees)
    {
        Noise noise(mDesign.seed + 19, 8);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 384; ++x)
                if (noise.fbm(x / 384.0f, y / 128.0f, 4) > 0.52f)
                    c.blend(x, y, Colour(0.95f, 0.97f, 1.0f), 0.85f);
    }
    store("leaves", c);
}

void TrackTextures::rock()
{
    Canvas c(128, 128, mLook.groundRock);
    Noise  n(mDesign.seed + 20, 4), fine(mDesign.seed + 21, 32);
    c.grain(n, 0.3f, 5);
    c.grain(fine, 0.2f, 2);
    Rng rng(mDesign.seed + 22);
    for (int i = 0; i < 18; ++i)
    {
        float x = rng.range(0, 128), y = rng.range(0, 128);
        for (int k = 0; k < 6; ++k)
        {
            // Each crack goes on from where the last step ended. These walks are not clamped, so
            // they may run over the picture's border.
            const float nx = x + rng.range(-12, 12), ny = y + rng.range(-12, 12);
            c.drawLine(x, y, nx, ny, 1.2f, Colour(0.15f, 0.13f, 0.12f, 0.5f));
            x = nx;
            y = ny;
        }
    }
    store("rock", c);
}

void TrackTextures::cactus()
{
    Canvas c(64, 64, Colour::hex(0x4E7A3A));
    // Dark ribs 2 pixels wide every 8; eight of them fit the width, so the pattern closes when it
    // is wrapped round a stem.
    for (int x = 0; x < 64; x += 8)
        c.fillRect(static_cast<float>(x), 0, x + 2.0f, 64, Colour::hex(0x36582A));
    Rng rng(mDesign.seed + 23);
    for (int i = 0; i < 60; ++i)
        c.fillCircle(rng.range(0, 64), rng.range(0, 64), 0.8f, Colour(0.9f, 0.88f, 0.7f));
    store("cactus", c);
}

void TrackTextures::buildings()
{
    FacadePainter facades(mDesign, mLook);
    // One painter makes the walls, roof and signs. The walls are stored as "building0" to
    // "building3", and the signs only for a look that has them.
    for (int q = 0; q < 4; ++q)
        store("building" + std::to_string(q), facades.wall(q));
    store("roof", facades.roof());
    if (mLook.neonSigns)
        store("neon", facades.neonSigns());
}

void TrackTextures::stand()
{
    // Upper half: rows of spectators on seats; lower half: the stand's painted steel.
    Canvas c(256, 256, Colour(0.7f, 0.72f, 0.75f));
    Rng    rng(mDesign.seed + 26);
    for (int row = 0; row < 8; ++row)
    {
        // Eight rows of 16 pixels fill exactly the upper 128. The seat strip is drawn first, so
        // the spectators' bodies overlap its top by a pixel.
        const float y = row * 16.0f;
        c.fillRect(0, y + 11, 256, y + 16, mLook.accent.mix(Colour(0.5f, 0.5f, 0.5f), 0.25f));
        for (int k = 0; k < 40; ++k)
        {
            const float  x = k * 6.4f + rng.range(0, 2);
            // The clothes are drawn before it is known whether the seat is taken, so an empty seat
            // uses up as many random numbers as a full one. About 15% stay empty.
            const Colour body = Colour(rng.range(0.1f, 1), rng.range(0.1f, 1), rng.range(0.1f, 1));
            if (rng.uniform() < 0.85f)
            {
                c.fillRect(x, y + 5, x + 4.5f, y + 12, body);
                c.fillCircle(x + 2.3f, y + 3.5f, 2.0f, Colour(0.9f, 0.72f, 0.58f));
            }
        }
    }
    c.fillRect(0, 128, 256, 256, Colour::hex(0x9AA3AD));
    for (int x = 0; x < 256; x += 32)
        c.fillRect(static_cast<float>(x), 128, x + 4.0f, 256, Colour::hex(0x5B636B));
    store("stand", c);
}

void TrackTextures::sea()
{
    Canvas c(256, 256, Colour::hex(0x1E5C86));
    Noise  n(mDesign.seed + 27, 8);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
        {
            const float w = n.fbm(x / 256.0f, y / 256.0f, 4);
            // Only noise above 0.55 lightens the water: 0.75 blends in 40% of the pale colour,
            // while 0.5 is held at zero and leaves the base as it is.
            c.blend(x, y, Colour(0.55f, 0.8f, 0.92f), std::max(0.0f, w - 0.55f) * 2.0f);
        }
    store("sea", c);
}

void TrackTextures::gridBox()
{
    // A start box: the front line and the front of both sides, painted white; the rest
    // clear (the material drops clear pixels).
    Canvas c(64, 128, Colour(1, 1, 1, 0));
    c.fillRect(0, 0, 64, 6, Colour(0.95f, 0.95f, 0.92f));
    c.fillRect(0, 0, 5, 48, Colour(0.95f, 0.95f, 0.92f));
    c.fillRect(59, 0, 64, 48, Colour(0.95f, 0.95f, 0.92f));
    store("gridbox", c, true);
}

void TrackTextures::adverts()
{
    // Four trackside boards, one per quarter of the picture from the top.
    Canvas c(512, 512);
    struct Board
    {
        const char* text;
        unsigned    back, ink, stripe;
    };
    const Board boards[4] = {{"NITRO", 0xD4202A, 0xFFFFFF, 0x1A1A1A},
                             {"TURBO OIL", 0x1E4FB8, 0xF2B01E, 0xFFFFFF},
                             {"ZENTRAVOXEL", 0x1A1A1A, 0xF2B01E, 0xD4202A},
                             {"GRIP TYRES", 0xF2B01E, 0x1A1A1A, 0x1E4FB8}};
    for (int b = 0; b < 4; ++b)
    {
        const float y0 = b * 128.0f;
        c.fillRect(0, y0, 512, y0 + 128, Colour::hex(boards[b].back));
        c.fillRect(0, y0 + 8, 512, y0 + 16, Colour::hex(boards[b].stripe));
        c.fillRect(0, y0 + 112, 512, y0 + 120, Colour::hex(boards[b].stripe));
        const std::string text = boards[b].text;
        // The letters shrink so that a long text fits in about 470 of the 512 columns: five
        // letters keep the full 12 pixels a cell, eleven get about 7.1. At 12 the text is 84 rows
        // high and still fits between the two stripes.
        const float       cell = std::min(12.0f, 470.0f / (text.size() * 6.0f));
        BlockFont::draw(c, text, 256 - BlockFont::width(text, cell) / 2, y0 + 64 - 3.5f * cell, cell,
                        Colour::hex(boards[b].ink));
    }
    store("adverts", c);
}

void TrackTextures::bale()
{
    // Round straw bales: u round the bale (the rolled straw), v across its face (the spiral).
    Canvas c(64, 64, Colour::hex(0xD2B46A));
    Rng    rng(mDesign.seed + 30);
    for (int i = 0; i < 500; ++i)
    {
        // Straws run mainly along u, 3 to 7 pixels with at most one of slant, and so follow the
        // winding round the bale. Light and dark ones are equally likely.
        const float x = rng.range(0, 64), y = rng.range(0, 64);
        c.drawLine(x, y, x + rng.range(3, 7), y + rng.range(-1, 1), 0.8f,
                   rng.uniform() < 0.5f ? Colour(0.9f, 0.8f, 0.5f, 0.8f) : Colour(0.62f, 0.5f, 0.3f, 0.7f));
    }
    store("bale", c);
}

void TrackTextures::concrete()
{
    Canvas c(128, 128, Colour(0.66f, 0.65f, 0.62f));
    Noise  n(mDesign.seed + 28, 8);
    // The grain gives broad stains, and the speckles that follow add single stones on top.
    c.grain(n, 0.2f, 5);
    Rng rng(mDesign.seed + 29);
    speckle(c, rng, 2000, 0.25f);
    store("concrete", c);
}
