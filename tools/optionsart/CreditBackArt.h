#pragma once

#include "mediakit/Canvas.h"

// The credits screen's pictures: a deep starry sky over a low sunset horizon that the credits
// rise from, and the veil that draws the scenery back over the text at the top edge and from
// the horizon down.
class CreditBackArt
{
public:
    // Fraction of the screen height where the ground meets the sky; the text rises from behind it.
    static constexpr float kHorizon = 0.86f;
    // Fraction of the screen height where the veil starts to hide the text below it.
    static constexpr float kTextRise = 0.83f;

    static mediakit::Canvas paintBackdrop(int width, int height);
    // Opacity of the scenery laid back over the text, in the alpha of a narrow vertical strip:
    // opaque at the very top and from the horizon down, clear between.
    static mediakit::Canvas paintFade(int width, int height);
};
