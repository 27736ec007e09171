#pragma once

#include "mediakit/Canvas.h"
#include "mediakit/FontFace.h"
#include "mediakit/Gradient.h"

#include <cstdint>
#include <string>

// The pieces of the neon night that the options and credits pictures are painted from: a starry
// sky, the striped sun on the horizon, mountain ridges, the glowing ground grid, glass panels,
// neon lettering, and the finishing passes.
class NightScene
{
public:
    // Vertical ramp over the whole canvas.
    static void sky(mediakit::Canvas& canvas, const mediakit::Gradient& ramp);
    // Stars above maxY, thinning towards it; the brightest few get a flare.
    static void stars(mediakit::Canvas& canvas, std::uint32_t seed, int count, float maxY);
    // Faint coloured haze in the band y0..y1.
    static void haze(mediakit::Canvas& canvas, std::uint32_t seed, float y0, float y1, const mediakit::Color& tint);
    // The striped retro sun standing on the horizon at (cx, horizonY).
    static void sun(mediakit::Canvas& canvas, float cx, float horizonY, float radius);
    // A ridge of mountains standing on baseY with a lit crest.
    static void ridge(mediakit::Canvas& canvas, std::uint32_t seed, float baseY, float height, const mediakit::Color& body,
                      const mediakit::Color& rim);
    // The ground below the horizon with its glowing perspective grid running to (vanishX, horizonY).
    static void grid(mediakit::Canvas& canvas, float vanishX, float horizonY, const mediakit::Color& color);

    // A smoked glass panel with a neon edge, cyan at the top turning magenta at the bottom.
    static void glassPanel(mediakit::Canvas& canvas, float x, float y, float w, float h, std::uint32_t seed);
    // A thin neon rule from (x0, y) to (x1, y) fading out at its right end.
    static void rule(mediakit::Canvas& canvas, float x0, float x1, float y, const mediakit::Color& color);
    // Slanted chrome lettering with a neon rim, its baseline's left end at (x, baseline).
    static void chromeTitle(mediakit::Canvas& canvas, const mediakit::FontFace& face, const std::string& text, float x,
                            float baseline, float size);

    // Finishing: darkened corners and a fixed film grain.
    static void vignette(mediakit::Canvas& canvas, float strength);
    static void grain(mediakit::Canvas& canvas, std::uint32_t seed, float amount);
};
