#pragma once

#include "mediakit/Canvas.h"
#include "mediakit/Gradient.h"

// Titles in the game's 80s chrome: letters filled with a bright sky above a hard horizon and a warm
// glowing ground below it, set off by a dark gap inside a neon rim. The defaults are the options
// screen's title.
class ChromeLettering
{
public:
    struct Look
    {
        float           rimGrow = 5.0f; // the rim reaches this far around the letters, pixels
        float           gapGrow = 2.5f; // the dark gap between the rim and the chrome, pixels
        mediakit::Color outerGlow = mediakit::Color::hex(0xFF2BD6); // the rim's two halos
        float           outerSigma = 12.0f;                         // pixels
        float           outerStrength = 1.0f;
        mediakit::Color innerGlow = mediakit::Color::hex(0x7A3BFF);
        float           innerSigma = 20.0f; // pixels
        float           innerStrength = 0.5f;
        // The rim and the chrome run from the top of the capitals to the baseline.
        mediakit::Gradient rim{{0.0f, mediakit::Color::hex(0xFF9BF2)},
                               {0.5f, mediakit::Color::hex(0xFF3FD0)},
                               {1.0f, mediakit::Color::hex(0xFF7A3D)}};
        mediakit::Color    gap = mediakit::Color::hex(0x0D0626);
        mediakit::Gradient chrome{
            {0.00f, mediakit::Color::hex(0xFFFFFF)}, {0.30f, mediakit::Color::hex(0xB4D8FF)},
            {0.48f, mediakit::Color::hex(0x3D46B0)}, {0.50f, mediakit::Color::hex(0x160F40)},
            {0.53f, mediakit::Color::hex(0xFF4FB0)}, {0.78f, mediakit::Color::hex(0xFF9A52)},
            {1.00f, mediakit::Color::hex(0xFFF08A)}};
        int   bevelDrop = 0; // a line of light this many pixels deep on the letters' upper edges; 0 for none
        float bevelAlpha = 0.85f; // its light
    };

    // Paints `letters` (a rendered text whose capitals run from `top` down to `baseline`).
    static void paint(mediakit::Canvas& canvas, const mediakit::Mask& letters, float top, float baseline,
                      const Look& look);

private:
    // A copy of `mask` moved down by `dy` pixels.
    static mediakit::Mask movedDown(const mediakit::Mask& mask, int dy);
};
