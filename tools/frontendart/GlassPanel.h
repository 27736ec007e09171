#pragma once

#include "mediakit/Canvas.h"
#include "mediakit/FontFace.h"

#include <string>

// The smoked-glass panels of the front-end with their neon edges, and the lettering on them:
// the big heading of a screen and the small tracked captions of its panels and rows.
class GlassPanel
{
public:
    // A rectangle in pixels.
    struct Box
    {
        float x, y, w, h;
    };

    // A panel: dark glass, a sheen over its top, an edge running cyan to magenta, corner brackets.
    // `opacity` is the glass's: 1 hides what is behind, lower lets the scene glow through.
    static void draw(mediakit::Canvas& canvas, const Box& box, float opacity);
    // A dark recess inside a panel, where a picture or text sits.
    static void well(mediakit::Canvas& canvas, const Box& box);
    // The screen's heading in bright slanted capitals with a neon glow, baseline's left end at (x, y).
    static void heading(mediakit::Canvas& canvas, const mediakit::FontFace& face, const std::string& text,
                        float x, float y, float size);
    // A small tracked caption in pale cyan with a marker before it, baseline's left end at (x, y).
    static void caption(mediakit::Canvas& canvas, const mediakit::FontFace& face, const std::string& text,
                        float x, float y, float size);
    // A thin line of light from (x0, y) to (x1, y) that fades at both ends.
    static void rule(mediakit::Canvas& canvas, float x0, float x1, float y, float alpha);
};
