#pragma once

#include "mediakit/Canvas.h"

#include <cstdint>

// The night the network screens sit on: a violet sky with stars, a striped sun setting behind
// a far city whose towers carry blinking relay lights (the LAN's own skyline), and the magenta
// grid of the ground; then a bloom and the finishing grade shared by the full-screen pictures.
class LanScenery
{
public:
    struct Scene
    {
        float         horizon; // horizon height, fraction of the picture height
        float         sunX;    // sun centre, fraction of the picture width
        float         sunSize; // sun radius, fraction of the picture height
        std::uint32_t seed;    // stars and towers
    };

    static void paint(mediakit::Canvas& canvas, const Scene& scene);
    // Light above `threshold` spreads as a soft halo.
    static void bloom(mediakit::Canvas& canvas, float threshold, float sigma, float strength);
    // Darkened corners and fine film grain, the same every build.
    static void finish(mediakit::Canvas& canvas, std::uint32_t seed);

private:
    static void sky(mediakit::Canvas& canvas, float horizonY);
    static void stars(mediakit::Canvas& canvas, std::uint32_t seed, float maxY);
    static void sun(mediakit::Canvas& canvas, float cx, float cy, float radius);
    // Towers of varied height, thinning out where the sun sets (around gapX, gapWidth wide).
    static void skyline(mediakit::Canvas& canvas, std::uint32_t seed, float baseY, float height, float gapX,
                        float gapWidth);
    static void ground(mediakit::Canvas& canvas, float horizonY, float vanishX);
};
