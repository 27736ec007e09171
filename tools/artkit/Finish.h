#pragma once

#include "mediakit/Canvas.h"

#include <cstdint>

// The finishing passes of a generated picture: bloom, vignette, film grain, and soft borders for
// pictures on a transparent background.
class Finish
{
public:
    // How the corners darken: k = 1 - strength * ramp^power, where ramp rises from 0 at `start` to
    // 1 at `start + span` (distance from the centre over the half diagonal).
    struct VignetteLook
    {
        float aspect = 1.15f; // vertical distances count this much more: an oval that fits a wide picture
        float start = 0.45f;
        float span = 0.6f;
        float power = 1.0f;
    };

    // Light above `threshold` spreads as a soft halo.
    static void bloom(mediakit::Canvas& canvas, float threshold, float sigma, float strength);
    // Darkens the corners.
    static void vignette(mediakit::Canvas& canvas, float strength);
    static void vignette(mediakit::Canvas& canvas, float strength, const VignetteLook& look);
    // Fine film grain of +-amount/2; the same grain every build.
    static void grain(mediakit::Canvas& canvas, std::uint32_t seed, float amount);
    // Fades the outermost `width` pixels out, so no glow ends in a hard line at the picture's border.
    static void featherEdges(mediakit::Canvas& canvas, float width);
};
