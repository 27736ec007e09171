/*
 * Draws one line of text with a faint violet halo in a single TextPainter call; the tracking grows
 * with the size, the halo does not.
 */
#include "LanHint.h"

#include "mediakit/TextPainter.h"

using namespace mediakit;

void LanHint::paint(Canvas& canvas, const FontFace& face, const std::string& text, float x, float y,
                    float size)
{
    TextPainter::Style style;
    style.layout.size = size;
    style.layout.tracking = size * 0.04f;
    style.fill = Color::hex(0xC9B8F0, 0.9f);
    style.glow = Color::hex(0x8A4DFF);
    style.glowRadius = 3.0f;
    style.glowStrength = 0.35f;
    TextPainter::draw(canvas, face, text, x, y, style);
}
