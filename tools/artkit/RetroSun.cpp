/*
 * Paints a striped sun and its reflection through masks. The disc mask first casts the halos while
 * still whole, then loses its slits and is filled with the body ramp, so the sky and the halo show
 * through the cuts. The measures are mostly shares of the radius, so the sun scales as a whole.
 */
#include "artkit/RetroSun.h"

using namespace mediakit;

void RetroSun::paint(Canvas& canvas, float cx, float cy, float radius)
{
    paint(canvas, cx, cy, radius, Look());
}

void RetroSun::paint(Canvas& canvas, float cx, float cy, float radius, const Look& look)
{
    // The halo first, so the disc sits in its own light.
    Mask disc = Mask::around(cx - radius, cy - radius, cx + radius, cy + radius, 2);
    disc.circle(cx, cy, radius);
    canvas.glow(disc, look.halo, radius * look.haloSpread, look.haloStrength);
    if (look.warmthStrength > 0.0f)
        canvas.glow(disc, look.warmth, radius * look.warmthSpread, look.warmthStrength);

    // Same rectangle as the disc, so the two masks line up for the subtraction.
    Mask slits(disc.left(), disc.top(), disc.width(), disc.height());
    for (int i = 0; i < look.slits; ++i)
    {
        // Runs from 0 at the first slit to 1 at the last; a single slit takes 0 instead of
        // dividing by zero.
        const float t = look.slits > 1 ? i / static_cast<float>(look.slits - 1) : 0.0f;
        // For a radius of 100 the default slits start 42 pixels above the centre and end with one
        // 33 below it, growing from 1.5 to 8.5 pixels in height.
        const float y = cy - radius * look.slitTop + t * radius * look.slitSpan;
        const float gap = look.slitGap + t * radius * look.slitWiden;
        slits.roundedRect(cx - radius - 4, y, radius * 2 + 8, gap, 0);
    }
    disc.subtract(slits);
    canvas.fillMask(disc, Paint::linear(cx, cy - radius, cx, cy + radius, look.body));
}

void RetroSun::reflection(Canvas& canvas, float cx, float horizonY, float radius, const Color& color)
{
    Mask streak = Mask::around(cx - radius, horizonY, cx + radius, canvas.height(), 0);
    // The streak narrows towards the viewer: for a radius of 100, from 180 pixels wide at the
    // horizon to 70 at 160 pixels below.
    streak.polygon({{cx - radius * 0.9f, horizonY + 1},
                    {cx + radius * 0.9f, horizonY + 1},
                    {cx + radius * 0.35f, horizonY + radius * 1.6f},
                    {cx - radius * 0.35f, horizonY + radius * 1.6f}});
    streak.blur(radius * 0.12f);
    const Gradient fade{{0.0f, color}, {1.0f, color.withAlpha(0.0f)}};
    canvas.fillMask(streak, Paint::linear(0, horizonY, 0, horizonY + radius * 1.6f, fade), BlendMode::Add);
}
