#pragma once

#include "mediakit/Canvas.h"
#include "mediakit/FontFace.h"

#include <cstdint>
#include <string>

// The options and credits screens' own take on the neon night: a sun sunk into the horizon, rolling
// ridges, a grid of even tubes, glass panels with a neon tube for an edge, and slanted chrome lettering.
class NightScene
{
public:
    // Stars above maxY, thinning towards it; the brightest few get a flare.
    static void stars(mediakit::Canvas& canvas, std::uint32_t seed, int count, float maxY);
    // Faint coloured haze in the band y0..y1.
    static void haze(mediakit::Canvas& canvas, std::uint32_t seed, float y0, float y1,
                     const mediakit::Color& tint);
    // The striped retro sun standing on the horizon at (cx, horizonY).
    static void sun(mediakit::Canvas& canvas, float cx, float horizonY, float radius);
    // A ridge of mountains standing on baseY with a lit crest.
    static void ridge(mediakit::Canvas& canvas, std::uint32_t seed, float baseY, float height,
                      const mediakit::Color& body, const mediakit::Color& rim);
    // The ground below the horizon with its glowing perspective grid running to (vanishX, horizonY).
    static void grid(mediakit::Canvas& canvas, float vanishX, float horizonY, const mediakit::Color& color);

    // A smoked glass panel with a neon edge, cyan at the top turning magenta at the bottom.
    static void glassPanel(mediakit::Canvas& canvas, float x, float y, float w, float h, std::uint32_t seed);
    // A thin neon rule from (x0, y) to (x1, y) fading out at its right end.
    static void rule(mediakit::Canvas& canvas, float x0, float x1, float y, const mediakit::Color& color);
    // Slanted chrome lettering with a neon rim, its baseline's left end at (x, baseline).
    static void chromeTitle(mediakit::Canvas& canvas, const mediakit::FontFace& face, const std::string& text,
                            float x, float baseline, float size);

    // Darkened corners, a round vignette that sets in late and deepens fast.
    static void vignette(mediakit::Canvas& canvas, float strength);
};
