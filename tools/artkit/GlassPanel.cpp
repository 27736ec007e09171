/*
 * Builds panels in layers, back to front: body lays down the halo, shadow, glass and brushing, and
 * trim puts the sheen, edge and brackets over them. Callers may run the two steps separately and
 * paint between them, so that their picture lies on the glass but under the sheen and edge.
 * Glowing shapes are drawn into a mask first, and the same mask then feeds both the glow and the
 * fill, which keeps a halo lined up with its shape. Nothing is kept between calls.
 */
#include "artkit/GlassPanel.h"

#include "mediakit/Noise.h"

#include <algorithm>

using namespace mediakit;

void GlassPanel::draw(Canvas& canvas, const Box& box, float opacity)
{
    Look look;
    // Opacity reaches only the glass stops; the halo, edge and brackets keep their full strength.
    look.glass = Gradient{{0.0f, Color::hex(0x1C1440, opacity)},
                          {0.25f, Color::hex(0x100A28, opacity)},
                          {1.0f, Color::hex(0x07051A, opacity)}};
    // A square panel counts as tall and gets 13.
    look.brushSeed = box.w > box.h ? 12 : 13;
    draw(canvas, box, look);
}

void GlassPanel::draw(Canvas& canvas, const Box& box, const Look& look)
{
    body(canvas, box, look);
    trim(canvas, box, look);
}

void GlassPanel::body(Canvas& canvas, const Box& box, const Look& look)
{
    Mask body = Mask::around(box.x, box.y, box.x + box.w, box.y + box.h, 2);
    body.roundedRect(box.x, box.y, box.w, box.h, look.radius);
    // Halo and shadow must go down before the glass, which then covers their middle; translucent
    // glass lets them show through.
    if (look.haloStrength > 0.0f)
        canvas.glow(body, look.halo, look.haloSigma, look.haloStrength);
    if (look.shadowAlpha > 0.0f)
    {
        // The mask is enlarged before blurring to give the shadow room to fade. A shadowSpread
        // that is small beside shadowSigma would cut it off in a hard line.
        Mask shadow = body.expanded(static_cast<int>(look.shadowSpread));
        shadow.blur(look.shadowSigma);
        canvas.fillMask(shadow, Color(0, 0, 0, look.shadowAlpha));
    }
    canvas.fillMask(body, Paint::linear(0, box.y, 0, box.y + box.h, look.glass));
    brush(canvas, body, look.brushSeed, look.brushScaleX, look.brushScaleY, look.brushAmount);
}

void GlassPanel::trim(Canvas& canvas, const Box& box, const Look& look)
{
    // For a panel 200 pixels high the default depth is 70. The sheen shape runs from 3 to 73
    // pixels below the top, but its ramp reaches zero at 70, so its lower border doesn't show.
    const float depth = box.h * look.sheenDepth;
    Mask        sheen = Mask::around(box.x, box.y, box.x + box.w, box.y + 3 + depth, 2);
    // Taking the 3 pixel inset off the radius too keeps the sheen's corners concentric with the
    // panel's.
    sheen.roundedRect(box.x + 3, box.y + 3, box.w - 6, depth, look.radius - 3);
    const Gradient sheenRamp{{0.0f, Color(1, 1, 1, look.sheenAlpha)}, {1.0f, Color(1, 1, 1, 0.0f)}};
    canvas.fillMask(sheen, Paint::linear(0, box.y, 0, box.y + depth, sheenRamp), BlendMode::Screen);
    edge(canvas, box, look);
    brackets(canvas, box, look);
}

void GlassPanel::edge(Canvas& canvas, const Box& box, const Look& look)
{
    const Paint paint = Paint::linear(0, box.y, 0, box.y + box.h, look.edge);
    if (look.edgeGlow <= 0.0f)
    {
        const float inset = look.edgeInset;
        canvas.strokeRoundedRect(box.x + inset, box.y + inset, box.w - 2 * inset, box.h - 2 * inset,
                                 look.edgeRadius, look.edgeWidth, paint);
        return;
    }
    const float width = look.edgeWidth;
    Mask        tube = Mask::around(box.x, box.y, box.x + box.w, box.y + box.h, 4);
    tube.roundedRect(box.x, box.y, box.w, box.h, look.radius);
    Mask inner = Mask::around(box.x, box.y, box.x + box.w, box.y + box.h, 4);
    // Cutting a copy that is smaller by width on each side out of the panel's shape leaves a ring
    // just inside the outline. The radius shrinks by the same amount, so the ring stays equally
    // thick round the corners.
    inner.roundedRect(box.x + width, box.y + width, box.w - 2 * width, box.h - 2 * width,
                      look.radius - width);
    tube.subtract(inner);
    canvas.glow(tube, paint, look.edgeGlowSigma, look.edgeGlow);
    canvas.fillMask(tube, paint, BlendMode::Add);
}

void GlassPanel::brackets(Canvas& canvas, const Box& box, const Look& look)
{
    // A panel 80 pixels on its shorter side gets arms of 20 instead of 28. Two arms along one side
    // thus take up at most half of it and can't meet.
    const float arm = std::min(look.bracketArm, std::min(box.w, box.h) * 0.25f);
    const float inset = look.bracketInset;
    for (float cx : {box.x + inset, box.x + box.w - inset})
        for (float cy : {box.y + inset, box.y + box.h - inset})
        {
            // The sign turns each arm towards the panel's middle, so one loop body serves all four
            // corners.
            const float dx = cx < box.x + box.w * 0.5f ? arm : -arm;
            const bool  top = cy < box.y + box.h * 0.5f;
            const float dy = top ? arm : -arm;
            Mask bracket = Mask::around(std::min(cx, cx + dx), std::min(cy, cy + dy), std::max(cx, cx + dx),
                                        std::max(cy, cy + dy), 6);
            bracket.polyline({{cx + dx, cy}, {cx, cy}, {cx, cy + dy}}, look.bracketWidth, false);
            canvas.glow(bracket, top ? look.bracketTop : look.bracketBottom, 3.0f, look.bracketGlow);
            canvas.fillMask(bracket, top ? look.bracketTopCore : look.bracketBottomCore);
        }
}

void GlassPanel::well(Canvas& canvas, const Box& box)
{
    canvas.fillRoundedRect(box.x, box.y, box.w, box.h, 4.0f, Color::hex(0x030210, 0.85f));
    canvas.strokeRoundedRect(box.x, box.y, box.w, box.h, 4.0f, 1.0f, Color::hex(0x4FD8FF, 0.35f));
    // An inner shadow along the top edge, as if the recess were cut into the glass.
    const Gradient shade{{0.0f, Color(0, 0, 0, 0.5f)}, {1.0f, Color(0, 0, 0, 0.0f)}};
    canvas.fillRect(box.x + 1, box.y + 1, box.w - 2, 10, Paint::linear(0, box.y, 0, box.y + 10, shade));
}

void GlassPanel::brush(Canvas& canvas, const Mask& area, std::uint32_t seed, float scaleX, float scaleY,
                       float amount)
{
    const Noise noise(seed);
    Canvas      texture(area.width(), area.height());
    texture.apply(
        [&](int x, int y, const Color&)
        {
            // Canvas coordinates go into the noise, so the pattern depends on where the area lies.
            // With the default scales it changes 50 times faster down than across, which draws it
            // out into horizontal streaks.
            const float n = noise.fractal((area.left() + x) * scaleX, (area.top() + y) * scaleY, 3);
            // Negative noise is dropped because the texture may only add light, and the mask's
            // coverage keeps it inside rounded corners.
            return Color(0.6f, 0.8f, 1.0f, std::max(0.0f, n) * amount * area.local(x, y));
        });
    canvas.composite(texture, area.left(), area.top(), 1.0f, BlendMode::Add);
}

void GlassPanel::line(Canvas& canvas, float x0, float x1, float y, const Paint& paint, float width,
                      float glowStrength)
{
    Mask line = Mask::around(x0, y - 2, x1, y + 2, 8);
    line.capsule({x0, y}, {x1, y}, width);
    canvas.glow(line, paint, 3.0f, glowStrength);
    canvas.fillMask(line, paint, BlendMode::Add);
}

void GlassPanel::rule(Canvas& canvas, float x0, float x1, float y, float alpha)
{
    // The outer stops repeat their neighbours' colours at zero alpha, so the ends fade without
    // changing hue. From x 100 to 300, the line is at full alpha between 130 and 270.
    const Gradient ramp{{0.0f, Color::hex(0xFF3FC8, 0.0f)},
                        {0.15f, Color::hex(0xFF3FC8, alpha)},
                        {0.85f, Color::hex(0x3FF0FF, alpha)},
                        {1.0f, Color::hex(0x3FF0FF, 0.0f)}};
    line(canvas, x0, x1, y, Paint::linear(x0, 0, x1, 0, ramp), 1.4f, 1.0f);
}
