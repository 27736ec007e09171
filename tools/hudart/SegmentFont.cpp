#include "SegmentFont.h"

#include <cmath>
#include <cstdio>
#include <vector>

using namespace mediakit;

namespace
{
// Square, so that each glyph's share of the texture has the glyph's own proportions (OGRE sizes
// an image font's characters by their texture-coordinate rectangles).
constexpr int   kAtlasWidth = 256;
constexpr int   kAtlasHeight = 256;
constexpr int   kRowHeight = 64;
constexpr float kCoreHeight = 44.0f; // lit part of a digit, px
constexpr float kCoreWidth = 24.0f;
constexpr float kPad = 7.0f;         // room for the halo on every side
constexpr float kCellSpacing = 2.0f; // clear columns between two cells of the atlas
constexpr float kSlant = 0.12f;      // px right per px up
constexpr float kThickness = 4.6f;   // segment stroke, px
constexpr float kGap = 0.9f;         // between two segments, px

// One glyph: its character and the width of its lit part.
struct Glyph
{
    char  character;
    float coreWidth;
};

// The corner points of a segment lying from a to b (horizontal or vertical), pointed at both ends.
std::vector<Point> segment(Point a, Point b, float bottom)
{
    const float        h = kThickness * 0.5f;
    const bool         horizontal = a.y == b.y;
    std::vector<Point> p;
    if (horizontal)
    {
        a.x += kGap, b.x -= kGap;
        p = {{a.x, a.y}, {a.x + h, a.y - h}, {b.x - h, b.y - h},
             {b.x, b.y}, {b.x - h, b.y + h}, {a.x + h, a.y + h}};
    }
    else
    {
        a.y += kGap, b.y -= kGap;
        p = {{a.x, a.y}, {a.x + h, a.y + h}, {b.x + h, b.y - h},
             {b.x, b.y}, {b.x - h, b.y - h}, {a.x - h, a.y + h}};
    }
    for (Point& q : p)
        q.x += kSlant * (bottom - q.y);
    return p;
}

// Segment letters a..g of a character (the usual seven-segment names).
const char* litSegments(char c)
{
    switch (c)
    {
    case '0':
        return "abcdef";
    case '1':
        return "bc";
    case '2':
        return "abged";
    case '3':
        return "abgcd";
    case '4':
        return "fgbc";
    case '5':
        return "afgcd";
    case '6':
        return "afgecd";
    case '7':
        return "abc";
    case '8':
        return "abcdefg";
    case '9':
        return "abcdfg";
    case '-':
        return "g";
    default:
        return "";
    }
}

void addDigitSegments(Mask& mask, char c, float x0, float y0, float w, float h)
{
    const float t = kThickness * 0.5f, bottom = y0 + h, mid = y0 + h * 0.5f;
    const float l = x0 + t, r = x0 + w - t, top = y0 + t, low = bottom - t;
    for (const char* s = litSegments(c); *s; ++s)
        switch (*s)
        {
        case 'a':
            mask.polygon(segment({l, top}, {r, top}, bottom));
            break;
        case 'b':
            mask.polygon(segment({r, top}, {r, mid}, bottom));
            break;
        case 'c':
            mask.polygon(segment({r, mid}, {r, low}, bottom));
            break;
        case 'd':
            mask.polygon(segment({l, low}, {r, low}, bottom));
            break;
        case 'e':
            mask.polygon(segment({l, mid}, {l, low}, bottom));
            break;
        case 'f':
            mask.polygon(segment({l, top}, {l, mid}, bottom));
            break;
        case 'g':
            mask.polygon(segment({l, mid}, {r, mid}, bottom));
            break;
        }
}

// A slanted square dot centred at (x, y).
void addDot(Mask& mask, float x, float y, float bottom)
{
    const float        s = kThickness * 0.6f;
    std::vector<Point> p = {{x - s, y - s}, {x + s, y - s}, {x + s, y + s}, {x - s, y + s}};
    for (Point& q : p)
        q.x += kSlant * (bottom - q.y);
    mask.polygon(p);
}

void addGlyph(Mask& mask, const Glyph& glyph, float x0, float y0)
{
    const float w = glyph.coreWidth, h = kCoreHeight, bottom = y0 + h;
    switch (glyph.character)
    {
    case ':':
        addDot(mask, x0 + w * 0.5f, y0 + h * 0.3f, bottom);
        addDot(mask, x0 + w * 0.5f, y0 + h * 0.72f, bottom);
        break;
    case '.':
        addDot(mask, x0 + w * 0.5f, y0 + h - kThickness * 0.6f, bottom);
        break;
    case '/':
        mask.polygon(
            {{x0 + w - kThickness * 0.5f, y0}, {x0 + w, y0}, {x0 + kThickness * 0.5f, bottom}, {x0, bottom}});
        break;
    case '+':
        addDigitSegments(mask, '-', x0, y0, w, h);
        mask.polygon(segment({x0 + w * 0.5f, y0 + h * 0.5f - w * 0.42f},
                             {x0 + w * 0.5f, y0 + h * 0.5f + w * 0.42f}, bottom));
        break;
    default:
        addDigitSegments(mask, glyph.character, x0, y0, w, h);
        break;
    }
}

std::string codeName(char c)
{
    return "u" + std::to_string(static_cast<int>(static_cast<unsigned char>(c)));
}
} // namespace

Canvas SegmentFont::paint(std::string& fontDefinition)
{
    std::vector<Glyph> glyphs;
    // The "1" lights only its right-hand strokes: a narrow cell, so "1/1" does not gape.
    for (char c = '0'; c <= '9'; ++c)
        glyphs.push_back({c, c == '1' ? 11.0f : kCoreWidth});
    glyphs.push_back({':', 8.0f});
    glyphs.push_back({'/', 18.0f});
    glyphs.push_back({'-', kCoreWidth});
    glyphs.push_back({'+', kCoreWidth});
    glyphs.push_back({'.', 8.0f});

    Canvas      atlas(kAtlasWidth, kAtlasHeight);
    const float cellHeight = kCoreHeight + 2.0f * kPad;
    std::string text = "// The HUD's seven-segment number font (generated with its atlas).\n";
    text += std::string("font ") + kFontName + "\n{\n    type image\n    source " + kImageName + "\n";
    float x = 0.0f, y = 0.0f;
    for (const Glyph& g : glyphs)
    {
        const float cellWidth = std::ceil(g.coreWidth + 2.0f * kPad + kSlant * kCoreHeight);
        if (x + cellWidth > kAtlasWidth)
        {
            x = 0.0f;
            y += kRowHeight;
        }
        // Each glyph is painted on its own board so its halo cannot reach a neighbour's cell.
        Canvas cell(static_cast<int>(cellWidth), static_cast<int>(cellHeight));
        Mask   lit = Mask::around(0, 0, cellWidth, cellHeight, 0);
        addGlyph(lit, g, kPad, kPad);
        // Halo, then a white-hot core turning pale cyan towards the bottom.
        cell.glow(lit, Color::hex(0x2EC8FF), 2.4f, 1.5f);
        cell.glow(lit, Color::hex(0x6A4DFF), 3.6f, 0.45f);
        const Gradient core{
            {0.0f, Color::hex(0xFFFFFF)}, {0.6f, Color::hex(0xE6FBFF)}, {1.0f, Color::hex(0xB8F0FF)}};
        cell.fillMask(lit, Paint::linear(0, kPad, 0, kPad + kCoreHeight, core));
        atlas.composite(cell, static_cast<int>(x), static_cast<int>(y));

        char line[128];
        std::snprintf(line, sizeof line, "    glyph %s %.6f %.6f %.6f %.6f\n", codeName(g.character).c_str(),
                      x / kAtlasWidth, y / kAtlasHeight, (x + cellWidth) / kAtlasWidth,
                      (y + cellHeight) / kAtlasHeight);
        text += line;
        x += cellWidth + kCellSpacing;
    }
    text += "}\n";
    fontDefinition = text;
    return atlas;
}
