/*
 * Paints the textures for buildings: wall patches, roofs and a sheet of neon signs. A wall starts
 * from its base colour, one painter chosen by the facade type adds the details, and grain goes
 * over the result. Positions across are mostly in pixels and heights in metres above the ground,
 * converted by atHeight. Later fills cover earlier ones, so the drawing order matters. Random
 * choices are seeded from the design and the style, so the same pair gives the same picture.
 */
#include "track/FacadePainter.h"

#include "kit/BlockFont.h"
#include "kit/Noise.h"
#include "kit/Rng.h"

#include <algorithm>
#include <cmath>

namespace
{
const int   kSize = 256;         // pixels across a wall patch
// A patch stands for 12 by 12 metres, or four storeys of 3 metres, at about 21.3 pixels a metre.
const float kPx = kSize / 12.0f; // pixels a metre

// Height in pixels from the patch's top for a height above the ground in metres.
float atHeight(float metres)
{
    // Rows count downwards, so the ground is the bottom edge: 0 metres gives 256, 3 metres 192 and
    // 12 metres 0.
    return kSize - metres * kPx;
}
} // namespace

FacadePainter::FacadePainter(const TrackDesign& design, const TrackLook& look) : mDesign(design), mLook(look)
{
}

// Style must not be negative, as it indexes the colours through its remainder by 4. Styles 0 and 4
// share a wall colour but differ in their random details.
Canvas FacadePainter::wall(int style) const
{
    Canvas c(kSize, kSize, mLook.walls[style % 4]);
    switch (mLook.facade)
    {
    case TrackLook::Facade::Towers:
        towers(c, style);
        break;
    case TrackLook::Facade::Warehouse:
        warehouse(c, style);
        break;
    case TrackLook::Facade::Village:
        village(c, style);
        break;
    case TrackLook::Facade::Beach:
        beach(c, style);
        break;
    case TrackLook::Facade::Pits:
        pits(c, style);
        break;
    }
    Noise n(mDesign.seed + 25 + style, 8);
    // Grain comes last so that doors and windows are weathered along with the wall.
    c.grain(n, 0.1f, 3);
    return c;
}

// Takes a varying number of draws from rng: one when the setting has no lit windows, otherwise one
// for a lit window and two for a dark one. Adding, removing or reordering windows therefore
// changes those painted after them.
void FacadePainter::window(Canvas& c, float x0, float y0, float x1, float y1, const Colour& frame,
                           Rng& rng) const
{
    const bool   lit = mLook.litWindows && rng.uniform() < 0.45f;
    const Colour glass = lit ? Colour(1.0f, 0.86f, 0.5f) : Colour(0.2f + 0.1f * rng.uniform(), 0.26f, 0.34f);
    // The frame is a larger rectangle under the glass and shows as a border of 3 pixels, so
    // callers must leave that much room around the given area.
    c.fillRect(x0 - 3, y0 - 3, x1 + 3, y1 + 3, frame);
    c.fillRect(x0, y0, x1, y1, glass);
    if (!lit)
        c.fillRect(x0, y0, x1, y0 + (y1 - y0) * 0.22f, Colour(0.5f, 0.58f, 0.66f, 0.6f));
    // The glazing bars.
    c.fillRect(0.5f * (x0 + x1) - 1, y0, 0.5f * (x0 + x1) + 1, y1, frame);
}

// The dark surround extends past the top and sides but not below y1, because the door stands on
// the ground.
void FacadePainter::rollerDoor(Canvas& c, float x0, float y0, float x1, float y1, const Colour& colour) const
{
    c.fillRect(x0 - 3, y0 - 3, x1 + 3, y1, colour * 0.55f);
    c.fillRect(x0, y0, x1, y1, colour);
    for (float y = y0 + 3; y < y1; y += 5)
        c.fillRect(x0, y, x1, y + 1.5f, colour * 0.72f);
}

void FacadePainter::towers(Canvas& c, int style) const
{
    // Offices: rows of windows on every storey, alike all the way up.
    Rng          rng(mDesign.seed + 24 + style);
    const Colour wallColour = mLook.walls[style % 4];
    // Odd styles get five columns instead of four. The four rows are 64 pixels each, which is one
    // storey.
    const int    cols = 4 + style % 2, rows = 4;
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < cols; ++k)
        {
            const float cw = float(kSize) / cols, rh = float(kSize) / rows;
            // The margins are shares of the cell. With five columns a cell is 51.2 pixels wide and
            // its window starts 10.2 in, so even the frame stays clear of the patch edge.
            const float wx = k * cw + cw * 0.2f, wy = r * rh + rh * 0.22f;
            window(c, wx, wy, wx + cw * 0.6f, wy + rh * 0.56f, wallColour * 0.7f, rng);
        }
}

void FacadePainter::warehouse(Canvas& c, int style) const
{
    // Ribbed metal cladding, a band of small high windows, a roller door and a side door.
    Rng          rng(mDesign.seed + 40 + style);
    const Colour wallColour = mLook.walls[style % 4];
    // The rib spacing of 8 divides 256 evenly, so the rhythm carries on when patches stand side by
    // side.
    for (int x = 0; x < kSize; x += 8)
        c.fillRect(float(x), 0, x + 2.0f, kSize, wallColour * 0.78f);
    // A darker band over the top 0.6 metres of the patch.
    c.fillRect(0, atHeight(12.0f), kSize, atHeight(11.4f), wallColour * 0.6f);
    // Six windows 24 pixels wide, 42 apart, end at 244, inside the patch and well above both
    // doors.
    for (int k = 0; k < 6; ++k)
        window(c, 10 + k * 42.0f, atHeight(8.6f), 34 + k * 42.0f, atHeight(7.4f), wallColour * 0.5f, rng);
    const Colour doors[4] = {Colour::hex(0x3A6EA8), Colour::hex(0xC8A030), Colour::hex(0x5A7A4A),
                             Colour::hex(0xA84A3A)};
    rollerDoor(c, 30, atHeight(4.6f), 30 + 4.4f * kPx, kSize, doors[style % 4]);
    c.fillRect(180, atHeight(2.3f), 180 + 1.1f * kPx, kSize, Colour(0.28f, 0.3f, 0.32f));
    // The yard's number by the door.
    const std::string number = std::to_string(1 + (mDesign.seed + style * 7) % 40);
    // The number lies between 1 and 40, and each style moves it on by 7: a seed of 38 gives 39 for
    // style 0 and 6 for style 1.
    BlockFont::draw(c, number, 178, atHeight(4.2f), 3.0f, Colour(0.95f, 0.95f, 0.9f));
}

void FacadePainter::village(Canvas& c, int style) const
{
    // Plaster or timber, two windows with shutters a storey and a door on the ground floor.
    Rng          rng(mDesign.seed + 50 + style);
    const Colour wallColour = mLook.walls[style % 4];
    const Colour shutters[4] = {Colour::hex(0x3C6A3A), Colour::hex(0x2E4E7A), Colour::hex(0x7A3A2E),
                                Colour::hex(0x5A4A38)};
    // Adding the seed gives the same wall style different shutters on different tracks, while
    // neighbouring styles still differ.
    const Colour shutter = shutters[(style + mDesign.seed) % 4];
    // Timber boards on the darker (barn and cabin) walls.
    if (wallColour.r + wallColour.g + wallColour.b < 1.6f)
        for (int x = 0; x < kSize; x += 14)
            c.fillRect(float(x), 0, x + 1.5f, kSize, wallColour * 0.7f);
    for (int storey = 0; storey < 4; ++storey)
    {
        const float base = storey * 3.0f;
        for (int k = 0; k < 2; ++k)
        {
            // Skipping before the window call also means that no random draw is used for the
            // missing window.
            if (storey == 0 && k == 0)
                continue; // the door's place
            // Sills are 1 metre above each floor and tops at 2.4, so a window stays within its 3
            // metre storey.
            const float x0 = 40 + k * 120.0f, y1 = atHeight(base + 1.0f), y0 = atHeight(base + 2.4f);
            window(c, x0, y0, x0 + 1.2f * kPx, y1, Colour(0.92f, 0.9f, 0.86f), rng);
            // Shutters begin 4 pixels from the glass and the frame takes up 3, which leaves a thin
            // line of wall between them.
            c.fillRect(x0 - 16, y0 - 2, x0 - 4, y1 + 2, shutter);
            c.fillRect(x0 + 1.2f * kPx + 4, y0 - 2, x0 + 1.2f * kPx + 16, y1 + 2, shutter);
        }
    }
    // The door with its step and lamp.
    c.fillRect(40, atHeight(2.3f), 40 + 1.1f * kPx, kSize, Colour::hex(0x5A3A24));
    // The pale strip lies directly on top of the door, from 2.3 to 2.45 metres, and sticks out 4
    // pixels on both sides.
    c.fillRect(36, atHeight(2.45f), 44 + 1.1f * kPx, atHeight(2.3f), Colour(0.9f, 0.88f, 0.84f));
    c.fillCircle(44 + 1.1f * kPx + 8, atHeight(2.0f), 3, Colour(1.0f, 0.9f, 0.6f));
}

void FacadePainter::beach(Canvas& c, int style) const
{
    // Pastel walls, wide windows with blue shutters, a striped awning over the door.
    Rng          rng(mDesign.seed + 60 + style);
    const Colour blue = Colour::hex(0x2E7AB8);
    for (int storey = 0; storey < 4; ++storey)
    {
        const float base = storey * 3.0f;
        for (int k = 0; k < 2; ++k)
        {
            // The right-hand place on the ground floor is left free for the door and its awning.
            if (storey == 0 && k == 1)
                continue;
            const float x0 = 30 + k * 120.0f, y1 = atHeight(base + 0.9f), y0 = atHeight(base + 2.3f);
            window(c, x0, y0, x0 + 1.6f * kPx, y1, Colour(0.96f, 0.96f, 0.94f), rng);
            // These shutters touch the window frame, unlike the village ones.
            c.fillRect(x0 - 12, y0, x0 - 3, y1, blue);
            c.fillRect(x0 + 1.6f * kPx + 3, y0, x0 + 1.6f * kPx + 12, y1, blue);
        }
    }
    const Colour stripe = style % 2 == 0 ? Colour::hex(0xD8402E) : Colour::hex(0x2E8AB8);
    c.fillRect(150, atHeight(2.2f), 150 + 1.0f * kPx, kSize, Colour::hex(0x3A5A7A));
    // Stripes are 4 pixels wide at a spacing of 8, so wall shows between them. They hang from 2.9
    // down to 2.4 metres, just clear of the door top at 2.2.
    for (int k = 0; k < 8; ++k)
        c.fillRect(136 + k * 8.0f, atHeight(2.9f), 140 + k * 8.0f, atHeight(2.4f),
                   k % 2 == 0 ? stripe : Colour(0.96f, 0.96f, 0.94f));
}

void FacadePainter::pits(Canvas& c, int style) const
{
    // The pit garages: three roller doors with their numbers and a red band above.
    const Colour red = Colour::hex(0xC8201E);
    // Painted before the doors because the garage numbers are written on it.
    c.fillRect(0, atHeight(5.2f), kSize, atHeight(4.4f), red);
    for (int k = 0; k < 3; ++k)
    {
        const float x0 = 12 + k * 82.0f;
        rollerDoor(c, x0, atHeight(3.6f), x0 + 3.2f * kPx, kSize, Colour(0.72f, 0.74f, 0.78f));
        // Numbers run on from style to style: style 0 has 1 to 3 and style 1 has 4 to 6.
        const std::string number = std::to_string(1 + style * 3 + k);
        // Half the text width is taken off the door's middle, so numbers with one or two digits
        // are both centred.
        BlockFont::draw(c, number, x0 + 1.6f * kPx - BlockFont::width(number, 2.5f) / 2, atHeight(5.1f), 2.5f,
                        Colour(0.98f, 0.98f, 0.96f));
    }
    // Offices and the viewing deck over the garages.
    Rng rng(mDesign.seed + 70 + style);
    // Starts at 6.2 metres, above the red band, which ends at 5.2.
    for (int k = 0; k < 5; ++k)
        window(c, 12 + k * 50.0f, atHeight(8.2f), 44 + k * 50.0f, atHeight(6.2f), Colour(0.3f, 0.32f, 0.36f),
               rng);
}

// Flat roofs get just the base colour and grain.
Canvas FacadePainter::roof() const
{
    Canvas c(64, 64, mLook.roofColour);
    Noise  n(mDesign.seed + 26, 4);
    if (mLook.pitchedRoofs)
        // Rows of tiles, each row's joints shifted by half a tile.
        for (int row = 0; row < 8; ++row)
        {
            // Each row is 8 pixels high, with its lowest 2 darkened as the shadow under the tiles.
            // Eight rows end on a shifted one, so the brick-like pattern continues when the
            // texture repeats.
            c.fillRect(0, row * 8.0f + 6, 64, row * 8.0f + 8, mLook.roofColour * 0.7f);
            for (int k = 0; k < 8; ++k)
                c.fillRect(k * 8.0f + (row % 2) * 4.0f, row * 8.0f, k * 8.0f + (row % 2) * 4.0f + 1,
                           row * 8.0f + 6, mLook.roofColour * 0.8f);
        }
    c.grain(n, 0.25f, 4);
    return c;
}

// The sheet does not depend on the design or the look. Each sign fills a strip 128 pixels high
// across the full width, stacked from the top in array order.
Canvas FacadePainter::neonSigns() const
{
    // Tubes of coloured light on a dark board: the letters, their glow round them.
    Canvas c(512, 512, Colour(0.04f, 0.04f, 0.06f));
    struct Sign
    {
        const char* text;
        unsigned    colour;
    };
    const Sign signs[4] = {
        {"NEON", 0xFF3CC8}, {"OPEN 24H", 0x3CE8FF}, {"DINER", 0xFFD040}, {"GARAGE", 0x60FF70}};
    for (int s = 0; s < 4; ++s)
    {
        const float       y0 = s * 128.0f;
        const Colour      tube = Colour::hex(signs[s].colour);
        const std::string text = signs[s].text;
        // Long texts shrink to fit 440 pixels at 6 cells a letter: eight characters give a cell of
        // about 9.2, while four would allow 18.3 and are held to 12.
        const float       cell = std::min(12.0f, 440.0f / (text.size() * 6.0f));
        // Tubes are drawn on black, which adds nothing when the strip is later summed onto the
        // board.
        Canvas            glow(512, 128, Colour(0, 0, 0));
        BlockFont::draw(glow, text, 256 - BlockFont::width(text, cell) / 2, 64 - 3.5f * cell, cell, tube);
        glow.fillRect(8, 8, 504, 12, tube);
        glow.fillRect(8, 116, 504, 120, tube);
        // The blur works on a copy, because the sharp tubes are needed again below.
        Canvas halo = glow;
        halo.blur(6);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 512; ++x)
            {
                const Colour h = halo.at(x, y), g = glow.at(x, y);
                const Colour base = c.at(x, int(y0) + y);
                // Board, strengthened halo and tube are added like light. The limit of 1 is
                // applied to each channel, so bright tubes saturate instead of overflowing.
                c.set(x, int(y0) + y,
                      Colour(std::min(1.0f, base.r + 1.6f * h.r + g.r),
                             std::min(1.0f, base.g + 1.6f * h.g + g.g),
                             std::min(1.0f, base.b + 1.6f * h.b + g.b)));
            }
    }
    return c;
}
