/*
 * Paints a line of text from back to front: shadow, glow, outline, then letters. The layers derive
 * from one rendered letter mask, and the optional ones are skipped when their colour is
 * transparent.
 */
#include "mediakit/TextPainter.h"

#include <cmath>

namespace mediakit
{

namespace
{

// A copy of `mask` moved by a whole number of pixels.
Mask shifted(const Mask& mask, int dx, int dy)
{
    Mask moved(mask.left() + dx, mask.top() + dy, mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            moved.local(x, y) = mask.local(x, y);
    return moved;
}

} // namespace

Mask TextPainter::draw(Canvas& canvas, const FontFace& face, const std::string& text, float x, float y,
                       const Style& style)
{
    const float width = face.measure(text, style.layout);
    if (style.anchor == Anchor::Centre)
        x -= width * 0.5f;
    else if (style.anchor == Anchor::Right)
        x -= width;

    const Mask letters = face.render(text, x, y, style.layout);
    Mask       body = letters;
    if (style.outline.a > 0.0f && style.outlineWidth > 0.0f)
    {
        // Dilation needs empty pixels around the letters, or the outline would be cut at the
        // mask's border. A width of 2.5 adds 4.
        body = letters.expanded(static_cast<int>(std::ceil(style.outlineWidth)) + 1);
        body.dilate(style.outlineWidth);
    }
    if (style.shadow.a > 0.0f)
    {
        // Three sigmas hold nearly the whole Gaussian: a blur of 3 adds 10 pixels.
        const int margin = static_cast<int>(std::ceil(style.shadowBlur * 3.0f)) + 1;
        Mask      shadow = shifted(body, static_cast<int>(std::lround(style.shadowOffset.x)),
                                   static_cast<int>(std::lround(style.shadowOffset.y)))
                          .expanded(margin);
        shadow.blur(style.shadowBlur);
        canvas.fillMask(shadow, style.shadow);
    }
    if (style.glow.a > 0.0f)
        canvas.glow(body, style.glow, style.glowRadius, style.glowStrength);
    // The outline is filled as a solid shape, so the letters must follow to cover its inside.
    if (style.outline.a > 0.0f && style.outlineWidth > 0.0f)
        canvas.fillMask(body, style.outline);
    canvas.fillMask(letters, style.fill);
    return letters;
}

} // namespace mediakit
