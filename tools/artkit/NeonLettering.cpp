/*
 * Draws the lettering of the front-end screens by filling in a TextPainter style and handing it
 * over with the text. Sizes and offsets in the heading and the caption mostly scale with the font
 * size or its cap height, so they keep their proportions at other sizes, while the logotype is
 * fixed. The heading also measures its text to fit a rule under it, and the caption draws a marker
 * shape of its own before the letters.
 */
#include "artkit/NeonLettering.h"

#include "artkit/GlassPanel.h"

#include "mediakit/TextPainter.h"

using namespace mediakit;

void NeonLettering::heading(Canvas& canvas, const FontFace& face, const std::string& text, float x, float y,
                            float size)
{
    TextPainter::Style style;
    style.layout.size = size;
    style.layout.slant = 0.18f;
    style.layout.tracking = size * 0.08f;
    const Gradient chrome{{0.0f, Color::hex(0xFFFFFF)},
                          {0.45f, Color::hex(0xB8F6FF)},
                          {0.55f, Color::hex(0xFF8FE0)},
                          {1.0f, Color::hex(0xFFD27A)}};
    const float    cap = face.capHeight(size);
    // The ramp spans just the capitals, from their tops to the baseline. The quick change from
    // cyan to pink between 0.45 and 0.55 makes the chrome's horizon: for 40 pixel capitals it lies
    // 18 to 22 pixels below their tops.
    style.fill = Paint::linear(0, y - cap, 0, y, chrome);
    style.outline = Color::hex(0x2A0A40);
    style.outlineWidth = 1.5f;
    style.glow = Color::hex(0xFF3FC8);
    style.glowRadius = size * 0.25f;
    style.glowStrength = 0.9f;
    style.shadow = Color(0, 0, 0, 0.6f);
    style.shadowOffset = {3.0f, 4.0f};
    TextPainter::draw(canvas, face, text, x, y, style);
    // Measured with the same layout as the drawn text, so that slant and tracking count towards
    // the rule's length. At size 50 the rule runs 50 pixels past the text and sits 16 below the
    // baseline.
    const float width = face.measure(text, style.layout);
    GlassPanel::rule(canvas, x - 4, x + width + size, y + size * 0.32f, 0.9f);
}

void NeonLettering::caption(Canvas& canvas, const FontFace& face, const std::string& text, float x, float y,
                            float size)
{
    // A small slanted marker, then the letters.
    const float cap = face.capHeight(size);
    Mask        mark = Mask::around(x, y - cap, x + cap * 0.9f, y, 2);
    // The top edge is shifted right by 0.35 of the cap height. With capitals of 10 pixels the foot
    // covers 0 to 5.5 and the top 3.5 to 9; the text starts at 14, clear of both.
    mark.polygon({{x + cap * 0.35f, y - cap}, {x + cap * 0.9f, y - cap}, {x + cap * 0.55f, y}, {x, y}});
    canvas.glow(mark, Color::hex(0xFF3FC8), 3.0f, 1.0f);
    canvas.fillMask(mark, Color::hex(0xFF9BEA));

    TextPainter::Style style;
    style.layout.size = size;
    style.layout.tracking = size * 0.22f;
    style.fill = Color::hex(0xCFF8FF);
    style.glow = Color::hex(0x3FD8FF);
    style.glowRadius = 4.0f;
    style.glowStrength = 0.6f;
    TextPainter::draw(canvas, face, text, x + cap * 1.4f, y, style);
}

void NeonLettering::logotype(Canvas& canvas, const FontFace& face, float right, float baseline)
{
    TextPainter::Style style;
    style.layout.size = 24.0f;
    style.layout.slant = 0.22f;
    style.layout.tracking = 2.0f;
    const Gradient chrome{
        {0.0f, Color::hex(0xFFE9A8)}, {0.5f, Color::hex(0xFF7AD9)}, {1.0f, Color::hex(0x9A4DFF)}};
    // The 18 pixels belong to the fixed size of 24 above; change them together or the ramp no
    // longer fits the letters.
    style.fill = Paint::linear(0, baseline - 18, 0, baseline, chrome);
    style.glow = Color::hex(0xFF3FC8);
    style.glowRadius = 6.0f;
    style.glowStrength = 0.8f;
    // With this anchor `right` is where the text ends, so the letters extend to the left from it.
    style.anchor = TextPainter::Anchor::Right;
    TextPainter::draw(canvas, face, "ZENTRAVOXEL", right, baseline, style);
}
