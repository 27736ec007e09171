#pragma once

#include "track/TrackDesign.h"
#include "track/TrackLook.h"

// Lateral layout of the road from the centre line outwards (metres), the same on both sides.
struct CrossSection
{
    float roadHalf;      // centre to road edge
    float kerbWidth;     // kerb (or painted edge) beyond the road edge
    float kerbHeight;    // height of the kerb's outer edge above the road
    float vergeWidth;    // run-off strip between kerb and barrier
    float vergeDrop;     // the verge falls this much towards the barrier
    float barrierHeight; // above the road
    float barrierDepth;  // thickness of the barrier
    float barrierFoot;   // barrier faces reach this far below the road
    float deckDepth;     // bridge deck and barrier outer faces reach this far below
    bool  grassVerge;    // the verge is grass (it slows a car), not pavement

    // Centre line to the inner face of the barrier.
    float barrierOffset() const { return roadHalf + kerbWidth + vergeWidth; }
    // Centre line to the outer face of the barrier.
    float outerOffset() const { return barrierOffset() + barrierDepth; }
};

CrossSection crossSectionFor(const TrackDesign& design, const TrackLook& look);
