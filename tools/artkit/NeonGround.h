#pragma once

#include "artkit/GroundView.h"

#include "mediakit/Canvas.h"
#include "mediakit/Gradient.h"

// The ground of the neon night: its dark floor, the glowing perspective grid and the line of light
// where it meets the sky. The defaults are the menus' ground.
class NeonGround
{
public:
    // The grid: cross lines at growing depth, long lines running to the vanishing point.
    struct GridLook
    {
        float firstDepth = 1.0f;  // depth of the nearest cross line
        float lastDepth = 60.0f;  // no cross lines from this depth on
        float depthStep = 1.0f;   // added from one cross line to the next ...
        float depthGrowth = 1.0f; // ... or, when above 1, the factor between them
        float nearest = 0.25f;    // cross lines nearer than this are left out
        float lineWidth = 3.2f;   // cross line width at depth 1, pixels; narrows as 1 / depth
        float thinnest = 0.6f;    // cross line width limits, pixels
        float thickest = 3.5f;
        int   columns = 40;      // long lines either side of the middle one
        float columnStep = 1.0f; // world units between the long lines ...
        float footSpread = 0.0f; // ... or, when set, picture widths between their feet at the bottom edge
        float columnFoot = 1.8f; // half width of a long line at the bottom edge, pixels
        float fadeKnee = 0.12f;  // down this share of the ground the grid is at a third of its light
        float glowSigma = 5.0f;  // halo blur, pixels
    };

    // The line of light along the horizon.
    struct HorizonLook
    {
        float           width = 2.0f;      // the line, pixels
        float           wideSigma = 14.0f; // the broad halo, pixels
        float           wideStrength = 2.2f;
        float           tightSigma = 4.0f;        // a tight halo near the line, pixels
        float           tightStrength = 1.2f;     // 0 for none
        mediakit::Color core{1.0f, 0.85f, 0.95f}; // the line itself
    };

    // Paints the ground below the horizon, over the sky's light there.
    static void floor(mediakit::Canvas& canvas, float horizonY, const mediakit::Gradient& ramp);
    // The glowing grid of the ground in `color`; `scroll` (0..1) moves the cross lines towards the viewer.
    // Throws std::invalid_argument for a look whose cross lines would never reach the last depth.
    static void grid(mediakit::Canvas& canvas, const GroundView& view, const mediakit::Color& color,
                     const GridLook& look, float scroll = 0.0f);
    // A bright line of light along the horizon, its halo in `color`.
    static void horizonGlow(mediakit::Canvas& canvas, float horizonY, const mediakit::Color& color);
    static void horizonGlow(mediakit::Canvas& canvas, float horizonY, const mediakit::Color& color,
                            const HorizonLook& look);
};
