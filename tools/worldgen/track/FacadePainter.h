#pragma once

#include "kit/Canvas.h"
#include "track/TrackDesign.h"
#include "track/TrackLook.h"

// Paints a track's building walls, roofs and night signs. A wall picture is one 12 x 12 metre
// patch (256 pixels, four storeys of 3 m) with the ground at its bottom row; the walls repeat it.
class FacadePainter
{
public:
    FacadePainter(const TrackDesign& design, const TrackLook& look);

    // The wall of building style 0..3.
    Canvas wall(int style) const;
    // Flat roofs, or roof tiles when the track's roofs are pitched.
    Canvas roof() const;
    // Four glowing signs, one per quarter of the picture from the top.
    Canvas neonSigns() const;

private:
    void towers(Canvas& c, int style) const;
    void warehouse(Canvas& c, int style) const;
    void village(Canvas& c, int style) const;
    void beach(Canvas& c, int style) const;
    void pits(Canvas& c, int style) const;
    // A window with its frame; lit at night by chance.
    void window(Canvas& c, float x0, float y0, float x1, float y1, const Colour& frame, class Rng& rng) const;
    void rollerDoor(Canvas& c, float x0, float y0, float x1, float y1, const Colour& colour) const;

    const TrackDesign& mDesign; // the track
    const TrackLook&   mLook;   // its dress
};
