#pragma once

#include "mediakit/Canvas.h"

#include <cstdint>

// The neon night that the track selection and race setup screens sit on: a violet sky with
// stars, a striped retro sun on the horizon, a mountain range with a glowing crest and the
// magenta grid of the ground.
class NightBackdrop
{
public:
    struct Scene
    {
        float         horizon; // horizon height, fraction of the picture height
        float         sunX;    // sun centre, fraction of the picture width
        float         sunSize; // sun radius, fraction of the picture height
        std::uint32_t seed;    // stars and mountains
    };

    static void paint(mediakit::Canvas& canvas, const Scene& scene);
    // Darkened corners and fine film grain, the same every build.
    static void finish(mediakit::Canvas& canvas, std::uint32_t seed);

private:
    static void sky(mediakit::Canvas& canvas, float horizonY);
    static void stars(mediakit::Canvas& canvas, std::uint32_t seed, float maxY);
    static void sun(mediakit::Canvas& canvas, float cx, float cy, float radius);
    // The range opens into a valley around valleyX, valleyWidth pixels wide, for the sun.
    static void mountains(mediakit::Canvas& canvas, std::uint32_t seed, float baseY, float height,
                          float valleyX, float valleyWidth);
    static void ground(mediakit::Canvas& canvas, float horizonY, float vanishX);
};
