#include "track/TrackTextures.h"

#include "kit/BlockFont.h"
#include "kit/Canvas.h"
#include "kit/Noise.h"
#include "kit/Rng.h"

#include <cmath>

namespace
{
const Colour kWhite(0.93f, 0.93f, 0.9f);
const Colour kKerbRed = Colour::hex(0xC8201E);

// Speckles of lighter and darker stones, the grain of tarmac and concrete.
void speckle(Canvas& c, Rng& rng, int count, float strength)
{
    for (int i = 0; i < count; ++i)
    {
        const int    x = rng.below(c.width()), y = rng.below(c.height());
        const float  k = rng.range(-strength, strength);
        const Colour p = c.at(x, y);
        c.set(x, y, Colour(p.r * (1 + k), p.g * (1 + k), p.b * (1 + k), p.a));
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
}

void TrackTextures::store(const std::string& part, const Canvas& canvas, bool alpha)
{
    mFiles[name(part)] = canvas.png(alpha);
    Colour sum(0, 0, 0, 0);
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
    return it == mAverages.end() ? Colour(1, 1, 1) : it->second;
}

void TrackTextures::road()
{
    // 256 pixels across the road, 512 along 20 metres.
    const float t = mLook.tarmac;
    Canvas      c(256, 512, Colour(t, t, t * 1.04f));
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
            const float k = std::exp(-std::pow((u - lane) / 0.07f, 2.0f)) * 0.22f;
            for (int y = 0; y < c.height(); ++y)
                c.blend(x, y, Colour(0.05f, 0.05f, 0.05f), k);
        }
    // Worn white edge lines and a dashed centre line (9 metres of every 20).
    Noise wear(mDesign.seed + 4, 16);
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
    paint(0.02f, 0.045f, 0.0f, 1.0f);
    paint(0.955f, 0.98f, 0.0f, 1.0f);
    paint(0.492f, 0.508f, 0.05f, 0.5f);
    store("road", c);
}

void TrackTextures::kerb()
{
    Canvas c(64, 128, kWhite);
    c.fillRect(0, 0, 64, 64, kKerbRed);
    // Shade the outer edge and the stripe joints.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 64; ++x)
        {
            const float edge = std::fabs(x - 31.5f) / 32.0f;
            c.blend(x, y, Colour(0, 0, 0), 0.15f * edge * edge);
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
        c.fill(Colour::hex(0x5C8E36));
        c.grain(n, 0.25f, 4);
        for (int i = 0; i < 5000; ++i)
        {
            const float x = rng.range(0, 256), y = rng.range(0, 256);
            const float g = rng.range(0.7f, 1.25f);
            c.drawLine(x, y, x + rng.range(-1.5f, 1.5f), y - rng.range(2, 5), 1.0f,
                       Colour(0.3f * g, 0.55f * g, 0.2f * g, 0.7f));
        }
        break;
    case TrackLook::Verge::Sand:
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
    // A near-white detail picture: the terrain's colour comes from its vertices.
    Canvas c(256, 256, Colour(0.9f, 0.9f, 0.9f));
    Noise  n(mDesign.seed + 11, 8), fine(mDesign.seed + 12, 64);
    c.grain(n, 0.16f, 4);
    c.grain(fine, 0.12f, 2);
    Rng rng(mDesign.seed + 13);
    speckle(c, rng, 8000, 0.18f);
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
            const bool red = (x / 32) % 2 == 0;
            c.fillRect(x, 0, x + 1, 26, red ? kKerbRed : kWhite);
        }
        c.fillRect(0, 0, 2, 128, Colour(0.4f, 0.4f, 0.4f));
        break;
    case TrackLook::Barrier::Tyres:
        c.fill(Colour(0.08f, 0.08f, 0.09f));
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col)
            {
                const float cx = col * 25.6f + (row % 2) * 12.8f, cy = 16 + row * 30.0f;
                for (float dx : {-128.0f, 0.0f, 128.0f})
                {
                    c.fillRing(cx + dx, cy, 6, 13, Colour(0.16f, 0.16f, 0.17f));
                    c.fillRing(cx + dx, cy, 10, 12, Colour(0.22f, 0.22f, 0.23f));
                }
            }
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
    Canvas c(1024, 64, Colour::hex(0x14306A));
    c.fillRect(0, 0, 1024, 6, Colour::hex(0xF2B01E));
    c.fillRect(0, 58, 1024, 64, Colour::hex(0xF2B01E));
    c.fillRect(510, 0, 514, 64, Colour::hex(0xF2B01E));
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
        c.drawLine(x, y, x + rng.range(-1, 1), y + rng.range(10, 30), rng.range(1, 3),
                   Colour(0.22f, 0.15f, 0.1f, 0.6f));
    }
    Noise n(mDesign.seed + 17, 8);
    c.grain(n, 0.2f, 3);
    store("bark", c);
}

void TrackTextures::leaves()
{
    // Left half: conifer needles; right half: broadleaf canopy. Snowy trees get white caps.
    Canvas c(256, 128, Colour::hex(0x2E5A2C));
    c.fillRect(128, 0, 256, 128, Colour::hex(0x4C8234));
    Rng rng(mDesign.seed + 18);
    for (int i = 0; i < 2500; ++i)
    {
        const float x = rng.range(0, 128), y = rng.range(0, 128);
        const float g = rng.range(0.6f, 1.3f);
        c.drawLine(x, y, x + rng.range(-3, 3), y + rng.range(2, 5), 1.0f,
                   Colour(0.12f * g, 0.3f * g, 0.14f * g, 0.8f));
    }
    for (int i = 0; i < 900; ++i)
    {
        const float x = rng.range(132, 252), y = rng.range(4, 124);
        const float g = rng.range(0.65f, 1.35f);
        c.fillCircle(x, y, rng.range(2, 5), Colour(0.27f * g, 0.5f * g, 0.18f * g, 0.85f));
    }
    if (mLook.snowyTrees)
    {
        Noise n(mDesign.seed + 19, 8);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 256; ++x)
                if (n.fbm(x / 256.0f, y / 128.0f, 4) > 0.52f)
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
    for (int x = 0; x < 64; x += 8)
        c.fillRect(static_cast<float>(x), 0, x + 2.0f, 64, Colour::hex(0x36582A));
    Rng rng(mDesign.seed + 23);
    for (int i = 0; i < 60; ++i)
        c.fillCircle(rng.range(0, 64), rng.range(0, 64), 0.8f, Colour(0.9f, 0.88f, 0.7f));
    store("cactus", c);
}

void TrackTextures::buildings()
{
    // Four facade styles; each picture is one 12 x 12 metre patch (four storeys) that the
    // walls repeat.
    Rng          rng(mDesign.seed + 24);
    const Colour walls[4] = {Colour::hex(0xB8A48A), Colour::hex(0x8C97A3), Colour::hex(0xA66A4E),
                             Colour::hex(0xD0CCC0)};
    Noise        n(mDesign.seed + 25, 8);
    for (int q = 0; q < 4; ++q)
    {
        Canvas    c(256, 256, walls[q]);
        const int cols = 4 + q % 2, rows = 4;
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < cols; ++k)
            {
                const float  cw = 256.0f / cols, rh = 256.0f / rows;
                const float  wx = k * cw + cw * 0.2f, wy = r * rh + rh * 0.22f;
                const bool   lit = mLook.litWindows && rng.uniform() < 0.45f;
                const Colour glass =
                    lit ? Colour(1.0f, 0.86f, 0.5f) : Colour(0.2f + 0.1f * rng.uniform(), 0.26f, 0.34f);
                c.fillRect(wx - 3, wy - 3, wx + cw * 0.6f + 3, wy + rh * 0.56f + 3, walls[q] * 0.7f);
                c.fillRect(wx, wy, wx + cw * 0.6f, wy + rh * 0.56f, glass);
                if (!lit)
                    c.fillRect(wx, wy, wx + cw * 0.6f, wy + rh * 0.12f, Colour(0.5f, 0.58f, 0.66f, 0.6f));
            }
        c.grain(n, 0.1f, 3);
        store("building" + std::to_string(q), c);
    }
    Canvas roof(64, 64, Colour(0.35f, 0.34f, 0.33f));
    roof.grain(n, 0.25f, 4);
    store("roof", roof);
}

void TrackTextures::stand()
{
    // Upper half: rows of spectators on seats; lower half: the stand's painted steel.
    Canvas c(256, 256, Colour(0.7f, 0.72f, 0.75f));
    Rng    rng(mDesign.seed + 26);
    for (int row = 0; row < 8; ++row)
    {
        const float y = row * 16.0f;
        c.fillRect(0, y + 11, 256, y + 16, Colour(0.25f, 0.3f, 0.55f));
        for (int k = 0; k < 40; ++k)
        {
            const float  x = k * 6.4f + rng.range(0, 2);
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
        const float       cell = std::min(12.0f, 470.0f / (text.size() * 6.0f));
        BlockFont::draw(c, text, 256 - BlockFont::width(text, cell) / 2, y0 + 64 - 3.5f * cell, cell,
                        Colour::hex(boards[b].ink));
    }
    store("adverts", c);
}

void TrackTextures::concrete()
{
    Canvas c(128, 128, Colour(0.66f, 0.65f, 0.62f));
    Noise  n(mDesign.seed + 28, 8);
    c.grain(n, 0.2f, 5);
    Rng rng(mDesign.seed + 29);
    speckle(c, rng, 2000, 0.25f);
    store("concrete", c);
}
