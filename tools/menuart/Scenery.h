#pragma once

#include "mediakit/Canvas.h"
#include "mediakit/Gradient.h"

#include <cstdint>

// The pieces of the game's neon night world that the front-end pictures are built from: sky, stars,
// sun, mountains, skyline, the glowing ground grid, and the finishing passes (bloom, vignette, grain).
class Scenery
{
public:
    // A vanishing-point view of flat ground: world x across, depth z >= 1 away from the viewer.
    struct View
    {
        float vanishX;   // screen x of the vanishing point, pixels
        float horizonY;  // screen y of the horizon, pixels
        float groundK;   // screen drop below the horizon at depth 1, pixels
        float spreadK;   // screen pixels per world unit across at depth 1

        float x(float worldX, float z) const { return vanishX + worldX * spreadK / z; }
        float y(float z) const { return horizonY + groundK / z; }
        // Depth at screen y (below the horizon).
        float depthAt(float screenY) const { return groundK / (screenY - horizonY); }
    };

    // Vertical sky ramp over the whole canvas.
    static void sky(mediakit::Canvas& canvas, const mediakit::Gradient& ramp);
    // Faint coloured gas clouds in the sky band between y0 and y1.
    static void nebula(mediakit::Canvas& canvas, std::uint32_t seed, float y0, float y1, const mediakit::Color& tint);
    // Paints the ground below the horizon (covering the sky's light there).
    static void ground(mediakit::Canvas& canvas, float horizonY, const mediakit::Gradient& ramp);
    // The sun's blurred reflection on the ground, a streak of light running towards the viewer.
    static void reflection(mediakit::Canvas& canvas, float cx, float horizonY, float radius, const mediakit::Color& color);
    // Twinkling stars above `maxY`, thinning towards it.
    static void stars(mediakit::Canvas& canvas, std::uint32_t seed, int count, float maxY);
    // The striped retro sun centred on (cx, cy), the lower part cut by horizontal slits.
    static void sun(mediakit::Canvas& canvas, float cx, float cy, float radius);
    // Thin dark cloud streaks drifting across the sky band between y0 and y1.
    static void cloudBands(mediakit::Canvas& canvas, std::uint32_t seed, float y0, float y1, const mediakit::Color& tint);
    // A mountain range standing on `baseY` between x0 and x1, with a neon rim on its crest.
    static void mountains(mediakit::Canvas& canvas, std::uint32_t seed, float x0, float x1, float baseY, float height,
                          const mediakit::Color& body, const mediakit::Color& rim);
    // A distant city skyline with lit windows, standing on `baseY`.
    static void skyline(mediakit::Canvas& canvas, std::uint32_t seed, float x0, float x1, float baseY, float maxHeight);
    // The glowing perspective grid of the ground below the horizon.
    static void groundGrid(mediakit::Canvas& canvas, const View& view, const mediakit::Color& color, float scroll);
    // A bright line of light along the horizon.
    static void horizonGlow(mediakit::Canvas& canvas, float horizonY, const mediakit::Color& color);

    // Finishing: light above `threshold` spreads as a soft halo.
    static void bloom(mediakit::Canvas& canvas, float threshold, float sigma, float strength);
    // Darkens the corners.
    static void vignette(mediakit::Canvas& canvas, float strength);
    // Fine film grain; the same grain every build.
    static void grain(mediakit::Canvas& canvas, std::uint32_t seed, float amount);
};
