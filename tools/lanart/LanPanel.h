#pragma once

#include "mediakit/Canvas.h"
#include "mediakit/FontFace.h"

#include <string>

// The smoked-glass panels of the network screens with their neon edges, and their lettering:
// a screen's heading, the small tracked captions, the logotype and short hint lines.
class LanPanel
{
public:
    // A rectangle in pixels.
    struct Box
    {
        float x, y, w, h;
    };

    // Dark glass with a sheen, an edge running cyan to magenta and corner brackets; `opacity` is
    // the glass's (lower lets the scene glow through).
    static void draw(mediakit::Canvas& canvas, const Box& box, float opacity);
    // The screen's heading in bright slanted capitals with a neon glow, baseline's left end at (x, y).
    static void heading(mediakit::Canvas& canvas, const mediakit::FontFace& face, const std::string& text,
                        float x, float y, float size);
    // A small tracked caption in pale cyan with a marker before it.
    static void caption(mediakit::Canvas& canvas, const mediakit::FontFace& face, const std::string& text,
                        float x, float y, float size);
    // A quiet line of advice in lavender, baseline's left end at (x, y).
    static void hint(mediakit::Canvas& canvas, const mediakit::FontFace& face, const std::string& text,
                     float x, float y, float size);
    // "ZENTRAVOXEL" in chrome and pink, its baseline's right end at (right, y).
    static void logotype(mediakit::Canvas& canvas, const mediakit::FontFace& face, float right, float y);
    // A thin line of light from (x0, y) to (x1, y) that fades at both ends.
    static void rule(mediakit::Canvas& canvas, float x0, float x1, float y, float alpha);
};
