/*
 * Paints a title from the back to the front: two halos, the rim, the gap and the letters, each
 * layer covering the middle of the one before, then an optional line of light on top.
 */
#include "artkit/ChromeLettering.h"

#include <cmath>

using namespace mediakit;

void ChromeLettering::paint(Canvas& canvas, const Mask& letters, float top, float baseline, const Look& look)
{
    // The margin is the growth rounded up plus 3, so a rimGrow of 5 asks for 8 pixels.
    Mask rim = letters.expanded(static_cast<int>(std::ceil(look.rimGrow)) + 3);
    rim.dilate(look.rimGrow);
    Mask gap = letters.expanded(static_cast<int>(std::ceil(look.gapGrow)) + 3);
    gap.dilate(look.gapGrow);
    canvas.glow(rim, look.outerGlow, look.outerSigma, look.outerStrength);
    canvas.glow(rim, look.innerGlow, look.innerSigma, look.innerStrength);
    canvas.fillMask(rim, Paint::linear(0, top, 0, baseline, look.rim));
    canvas.fillMask(gap, look.gap);
    canvas.fillMask(letters, Paint::linear(0, top, 0, baseline, look.chrome));
    if (look.bevelDrop <= 0)
        return;
    Mask bevel = letters;
    // Only letter pixels with nothing bevelDrop pixels above them survive, which are the upper
    // edges.
    bevel.subtract(movedDown(letters, look.bevelDrop));
    canvas.fillMask(bevel, Color(1, 1, 1, look.bevelAlpha), BlendMode::Add);
}

Mask ChromeLettering::movedDown(const Mask& mask, int dy)
{
    Mask moved(mask.left(), mask.top() + dy, mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            moved.local(x, y) = mask.local(x, y);
    return moved;
}
