#pragma once

#include "mediakit/Canvas.h"
#include "mediakit/FontFace.h"

#include <string>

// The lettering of the front-end screens painted into their pictures: a screen's heading, the small
// captions of its panels and rows, and the small logotype.
class NeonLettering
{
public:
    // The screen's heading in bright slanted capitals with a neon glow and a rule under it,
    // baseline's left end at (x, y).
    static void heading(mediakit::Canvas& canvas, const mediakit::FontFace& face, const std::string& text,
                        float x, float y, float size);
    // A small tracked caption in pale cyan with a marker before it, baseline's left end at (x, y).
    static void caption(mediakit::Canvas& canvas, const mediakit::FontFace& face, const std::string& text,
                        float x, float y, float size);
    // "ZENTRAVOXEL" in small chrome and pink, its baseline's right end at (right, baseline).
    static void logotype(mediakit::Canvas& canvas, const mediakit::FontFace& face, float right,
                         float baseline);
};
