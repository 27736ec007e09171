#pragma once

#include "mediakit/Canvas.h"

#include <cstdint>
#include <functional>

// What stands on the horizon of the neon night: mountain ranges with a lit crest and city skylines.
class Landscape
{
public:
    // Height of a range above its base at screen x, pixels.
    using Profile = std::function<float(float x)>;

    // How a range is painted: its slopes, and the neon line along its crest.
    struct RangeLook
    {
        mediakit::Color slopeTop;         // body colour at the highest peaks
        mediakit::Color slopeFoot;        // body colour at the base line
        float           foot = 1.0f;      // the body reaches this far below the base line, pixels
        float           rimWidth = 1.6f;  // the crest line, pixels
        mediakit::Color rimGlow;          // the crest's halo
        float           glowSigma = 4.0f; // pixels
        float           glowStrength = 0.9f;
        mediakit::Color rimCore; // the crest line itself (added as light)
    };

    // A range between x0 and x1 standing on `baseY`, `height` pixels at its highest; the crest is
    // sampled every 4 pixels from `profile`.
    static void range(mediakit::Canvas& canvas, float x0, float x1, float baseY, float height,
                      const Profile& profile, const RangeLook& look);
    // A range of a few peaks shaped by ridged noise, lowering to its ends, with a neon rim on its crest;
    // the slopes fade from `body` into the haze at the foot.
    static void mountains(mediakit::Canvas& canvas, std::uint32_t seed, float x0, float x1, float baseY,
                          float height, const mediakit::Color& body, const mediakit::Color& rim);
    // A distant city skyline with lit windows, standing on `baseY`.
    static void skyline(mediakit::Canvas& canvas, std::uint32_t seed, float x0, float x1, float baseY,
                        float maxHeight);
};
