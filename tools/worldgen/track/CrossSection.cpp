/*
 * Derives the road's lateral layout: the half width comes from the design, verge and barrier
 * choices from the look, and the remaining measures are fixed.
 */
#include "track/CrossSection.h"

CrossSection crossSectionFor(const TrackDesign& design, const TrackLook& look)
{
    CrossSection c;
    c.roadHalf = design.roadHalfWidth;
    c.kerbWidth = 1.2f;
    c.kerbHeight = 0.04f;
    // With a half width of 6, a paved verge puts the barrier's inner face at 10.7 metres.
    c.vergeWidth = look.verge == TrackLook::Verge::Pavement ? 3.5f : 5.0f;
    c.vergeDrop = 0.12f;
    c.barrierHeight = look.barrier == TrackLook::Barrier::Concrete ? 1.3f : 1.1f;
    c.barrierDepth = 0.4f;
    c.barrierFoot = 0.6f;
    c.deckDepth = 1.4f;
    c.grassVerge = look.verge == TrackLook::Verge::Grass;
    return c;
}
