#pragma once

#include "mediakit/Canvas.h"
#include "mediakit/Gradient.h"

#include <cstdint>

// The sky of the game's neon night: the colour ramp, coloured gas, stars and thin cloud streaks.
// Each picture picks its own look; the defaults are the menus' sky.
class NightSky
{
public:
    // How a band of coloured gas is shaped: density = clamp((noise + offset) * gain), broken into
    // strands by ridged noise, and faded across the band.
    struct HazeLook
    {
        float scaleX = 0.004f;     // noise frequency across, per pixel
        float scaleY = 0.007f;     // noise frequency down, per pixel
        int   octaves = 5;         // detail of the gas
        float persistence = 0.55f; // amplitude each octave keeps of the one before
        float offset = 0.15f;      // added to the noise before the gain
        float gain = 1.6f;         // contrast of the gas
        float wispScaleX = 0.006f; // strand noise frequency across, per pixel
        float wispShiftX = 3.0f;   // strand noise offset, noise units
        float wispScaleY = 0.01f;  // strand noise frequency down, per pixel
        float wispFloor = 0.4f;    // density kept between the strands
        float wispDepth = 0.6f;    // density the strands add; 0 for gas without strands
        // 0: the gas fades out at the band's top and bottom; n > 0: it thickens downwards as v^n,
        // v running 0..1 over the band, times riseGain.
        int   risePower = 0;
        float riseGain = 1.0f;
    };

    // How a field of stars is scattered and lit.
    struct StarLook
    {
        float dimmest = 0.25f; // brightness range of a star, 0..1
        float brightest = 1.0f;
        float horizonFade = 1.0f; // share of the brightness lost towards the lowest stars
        // Height: y = maxY * u * (crowdBase + crowdSpread * u') for uniform u, u'; a zero base
        // crowds the stars high up.
        float           crowdBase = 0.0f;
        float           crowdSpread = 1.0f;
        float           smallShare = 0.93f; // share of small stars
        float           smallMin = 0.5f;    // radius range of the small stars, pixels
        float           smallMax = 1.0f;
        float           largeMin = 1.2f; // radius range of the large stars, pixels
        float           largeMax = 1.8f;
        mediakit::Color cool{0.75f, 0.8f, 1.0f}; // tint range: blue-white ...
        mediakit::Color warm{1.0f, 0.8f, 0.95f}; // ... to pink-white
        float           halo = 0.8f;             // halo of a large star, times its brightness; 0 for none
        float           flareLength = 6.0f;      // horizontal flare arm, star radii
        float           flareHeight = 4.0f;      // vertical flare arm, star radii
        float           flareAlpha = 0.35f;      // horizontal flare, times the brightness; 0 for no flares
        float           flareAlphaUp = 0.3f;     // vertical flare, times the brightness
    };

    // Vertical ramp from the top of the canvas down to `bottom` (the end colour below it).
    static void ramp(mediakit::Canvas& canvas, const mediakit::Gradient& gradient, float bottom);
    // Vertical ramp over the whole canvas.
    static void ramp(mediakit::Canvas& canvas, const mediakit::Gradient& gradient);
    // Faint coloured gas in the sky band between y0 and y1, added as light.
    static void haze(mediakit::Canvas& canvas, std::uint32_t seed, float y0, float y1,
                     const mediakit::Color& tint);
    static void haze(mediakit::Canvas& canvas, std::uint32_t seed, float y0, float y1,
                     const mediakit::Color& tint, const HazeLook& look);
    // `count` twinkling stars above `maxY`, thinning towards it.
    static void stars(mediakit::Canvas& canvas, std::uint32_t seed, int count, float maxY);
    static void stars(mediakit::Canvas& canvas, std::uint32_t seed, int count, float maxY,
                      const StarLook& look);
    // Thin dark cloud streaks drifting across the sky band between y0 and y1.
    static void cloudBands(mediakit::Canvas& canvas, std::uint32_t seed, float y0, float y1,
                           const mediakit::Color& tint);

private:
    // A large star's halo and cross flare.
    static void sparkle(mediakit::Canvas& canvas, float x, float y, float size, float bright,
                        const mediakit::Color& tint, const StarLook& look);
};
