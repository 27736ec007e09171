/*
 * Draws glass panels and their lettering straight onto the caller's canvas. The functions keep no
 * state between calls, so the order of calls decides what covers what: a panel has to be drawn
 * before the text that stands on it. Lettering is set up as a TextPainter style and drawn in one
 * call, and the heading adds a fading line beneath itself through the same routine callers can
 * use. Positions are in canvas pixels, with y as the text's baseline.
 */
#include "LanPanel.h"

#include "mediakit/Noise.h"
#include "mediakit/TextPainter.h"

#include <algorithm>

using namespace mediakit;

// Builds the panel from back to front: outer glow, glass, brushing, sheen, edge line, corner
// brackets. The opacity argument affects the glass alone, so the edges stay bright on a thin
// panel.
void LanPanel::draw(Canvas& canvas, const Box& box, float opacity)
{
    const float radius = 10.0f;
    Mask        body = Mask::around(box.x, box.y, box.x + box.w, box.y + box.h, 2);
    body.roundedRect(box.x, box.y, box.w, box.h, radius);
    canvas.glow(body, Color::hex(0x3FD8FF), 7.0f, 0.32f);
    const Gradient glass{{0.0f, Color::hex(0x1E1444, opacity)},
                         {0.3f, Color::hex(0x110A2A, opacity)},
                         {1.0f, Color::hex(0x08051C, opacity)}};
    canvas.fillMask(body, Paint::linear(0, box.y, 0, box.y + box.h, glass));

    // Fine horizontal brushing in the glass.
    const Noise noise(box.w > box.h ? 21 : 22);
    const int   left = static_cast<int>(box.x), top = static_cast<int>(box.y);
    // The two extra pixels make up for the truncated position and size. With x = 10.6 and w = 20.5
    // the box ends at 31.1, and 22 columns from 10 reach 32.
    Canvas      texture(static_cast<int>(box.w) + 2, static_cast<int>(box.h) + 2);
    texture.apply(
        [&](int x, int y, const Color&)
        {
            // Adding left and top turns the texture's own coordinates into canvas ones. The far
            // lower frequency across than down stretches the noise into long horizontal lines.
            const float n = noise.fractal((left + x) * 0.012f, (top + y) * 0.45f, 3);
            // Negative noise is cut to zero, so the brushing only ever lightens, and the body mask
            // keeps it inside the rounded corners.
            return Color(0.6f, 0.8f, 1.0f, std::max(0.0f, n) * 0.03f * body.at(left + x, top + y));
        });
    canvas.composite(texture, left, top, 1.0f, BlendMode::Add);

    Mask sheen = Mask::around(box.x, box.y, box.x + box.w, box.y + box.h * 0.4f, 2);
    // The sheen is inset by 3 px, and its radius shrinks by the same 3 so that its corners run
    // parallel to the panel's.
    sheen.roundedRect(box.x + 3, box.y + 3, box.w - 6, box.h * 0.3f, radius - 3);
    const Gradient sheenRamp{{0.0f, Color(1, 1, 1, 0.08f)}, {1.0f, Color(1, 1, 1, 0.0f)}};
    canvas.fillMask(sheen, Paint::linear(0, box.y, 0, box.y + box.h * 0.3f, sheenRamp), BlendMode::Screen);

    const Gradient edgeRamp{
        {0.0f, Color::hex(0x8FF8FF)}, {0.5f, Color::hex(0x3FA8FF)}, {1.0f, Color::hex(0xFF3FC8)}};
    canvas.strokeRoundedRect(box.x + 0.5f, box.y + 0.5f, box.w - 1, box.h - 1, radius, 1.6f,
                             Paint::linear(0, box.y, 0, box.y + box.h, edgeRamp));
    // An arm is a quarter of the shorter side, at most 26 px: a side of 80 gives 20, and from 104
    // upwards it stays 26.
    const float arm = std::min(26.0f, std::min(box.w, box.h) * 0.25f);
    for (float cx : {box.x + 4, box.x + box.w - 4})
        for (float cy : {box.y + 4, box.y + box.h - 4})
        {
            // The sign turns each arm towards the panel's middle, so one loop body serves all four
            // corners.
            const float dx = cx < box.x + box.w * 0.5f ? arm : -arm;
            const float dy = cy < box.y + box.h * 0.5f ? arm : -arm;
            Mask bracket = Mask::around(std::min(cx, cx + dx), std::min(cy, cy + dy), std::max(cx, cx + dx),
                                        std::max(cy, cy + dy), 6);
            bracket.polyline({{cx + dx, cy}, {cx, cy}, {cx, cy + dy}}, 2.6f, false);
            const Color tone = cy < box.y + box.h * 0.5f ? Color::hex(0x7FF6FF) : Color::hex(0xFF6FD8);
            canvas.glow(bracket, tone, 3.0f, 0.8f);
            canvas.fillMask(bracket, Color::mix(tone, Color(1, 1, 1), 0.6f));
        }
}

void LanPanel::heading(Canvas& canvas, const FontFace& face, const std::string& text, float x, float y,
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
    // The ramp spans exactly from the top of the capitals to the baseline, so the colour break at
    // 0.45 to 0.55 crosses mid-letter at any size.
    style.fill = Paint::linear(0, y - cap, 0, y, chrome);
    style.outline = Color::hex(0x2A0A40);
    style.outlineWidth = 1.5f;
    style.glow = Color::hex(0xFF3FC8);
    style.glowRadius = size * 0.25f;
    style.glowStrength = 0.9f;
    style.shadow = Color(0, 0, 0, 0.6f);
    style.shadowOffset = {3.0f, 4.0f};
    TextPainter::draw(canvas, face, text, x, y, style);
    // Measures with the same layout the text was drawn with, so the line follows the slant and
    // tracking settings. It runs on past the text by one font size.
    rule(canvas, x - 4, x + face.measure(text, style.layout) + size, y + size * 0.32f, 0.9f);
}

// Here x is the left edge of the marker, not of the text. With a capital height of 10 the marker
// ends at x + 9 and the letters start at x + 14.
void LanPanel::caption(Canvas& canvas, const FontFace& face, const std::string& text, float x, float y,
                       float size)
{
    const float cap = face.capHeight(size);
    Mask        mark = Mask::around(x, y - cap, x + cap * 0.9f, y, 2);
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

// Uses the same style values as LanHint::paint, so a change to one needs the other to keep hints
// alike.
void LanPanel::hint(Canvas& canvas, const FontFace& face, const std::string& text, float x, float y,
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

void LanPanel::logotype(Canvas& canvas, const FontFace& face, float right, float y)
{
    TextPainter::Style style;
    style.layout.size = 24.0f;
    style.layout.slant = 0.22f;
    style.layout.tracking = 2.0f;
    const Gradient chrome{
        {0.0f, Color::hex(0xFFE9A8)}, {0.5f, Color::hex(0xFF7AD9)}, {1.0f, Color::hex(0x9A4DFF)}};
    // The 18 px ramp is a fixed figure that goes with the fixed size of 24; change them together.
    style.fill = Paint::linear(0, y - 18, 0, y, chrome);
    style.glow = Color::hex(0xFF3FC8);
    style.glowRadius = 6.0f;
    style.glowStrength = 0.8f;
    // Anchored on the right, the word grows leftwards, so its width need not be known.
    style.anchor = TextPainter::Anchor::Right;
    TextPainter::draw(canvas, face, "ZENTRAVOXEL", right, y, style);
}

void LanPanel::rule(Canvas& canvas, float x0, float x1, float y, float alpha)
{
    Mask line = Mask::around(x0, y - 2, x1, y + 2, 8);
    line.capsule({x0, y}, {x1, y}, 1.4f);
    // The alpha argument sets only the two inner stops; the ends stay at zero. From 100 to 300 the
    // line has full strength between 130 and 270.
    const Gradient ramp{{0.0f, Color::hex(0xFF3FC8, 0.0f)},
                        {0.15f, Color::hex(0xFF3FC8, alpha)},
                        {0.85f, Color::hex(0x3FF0FF, alpha)},
                        {1.0f, Color::hex(0x3FF0FF, 0.0f)}};
    const Paint    paint = Paint::linear(x0, 0, x1, 0, ramp);
    canvas.glow(line, paint, 3.0f, 1.0f);
    canvas.fillMask(line, paint, BlendMode::Add);
}
