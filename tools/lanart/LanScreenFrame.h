#pragma once

#include "artkit/GlassPanel.h"
#include "mediakit/Canvas.h"
#include "mediakit/FontFace.h"

#include "LanLayout.h"

#include <cstdint>

// What the search screen's and the waiting room's pictures share: the night scenery, the heading
// and logotype, the big table's panel and the right column's panel, each with its caption.
class LanScreenFrame
{
public:
    struct Texts
    {
        const char* heading;      // over the table
        const char* tableCaption; // on the table's panel
        const char* sideCaption;  // on the right column's panel
    };
    struct Panels
    {
        GlassPanel::Box table; // the table's panel, pixels
        GlassPanel::Box side;  // the right column's panel, pixels
    };

    // Paints the frame with the scenery seed and returns where its two panels lie.
    static Panels paint(mediakit::Canvas& canvas, const mediakit::FontFace& bold, std::uint32_t seed,
                        const Texts& texts);
    // A layout place in pixels, grown by `pad` on every side.
    static GlassPanel::Box box(const mediakit::Canvas& canvas, const LanLayout::Place& place, float pad);
};
