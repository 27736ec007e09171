/*
 * Paints two see-through panels by stacking shapes on a fresh canvas, the glass first and the
 * lines over it. Both take their scale from the picture's width against a 240 px design, so the
 * layout holds at other resolutions. Only fixed captions are drawn, in one shared lettering style;
 * the race's values are not part of the pictures.
 */
#include "RankArt.h"

#include "HudStyle.h"

#include "artkit/Finish.h"

#include <algorithm>

using namespace mediakit;
using namespace HudStyle;

namespace
{
void label(Canvas& canvas, const std::string& text, float x, float y, float k)
{
    TextPainter::Style style;
    style.layout.size = 9.5f * k;
    style.layout.slant = 0.15f;
    style.layout.tracking = 1.2f * k;
    style.fill = Color::hex(0xFF8AE6);
    style.glow = Color::hex(kMagenta, 0.9f);
    style.glowRadius = 1.8f * k;
    style.glowStrength = 0.8f;
    TextPainter::draw(canvas, condensedFace(), text, x, y, style);
}
} // namespace

Canvas RankArt::statusPanel(int width, int height)
{
    Canvas      canvas(width, height);
    const float k = width / 240.0f; // picture pixels per screen pixel
    // The plate's height follows from the width, not from the height argument, so the two must
    // keep the 240 to 96 ratio or the plate is cut off or ends short.
    const float w = 240.0f * k, h = 96.0f * k, lean = 14.0f * k;

    // In screen pixels the right edge runs from 238 at the top to 226 at the foot, which gives the
    // plate its slanted end.
    std::vector<Point> plate = {
        {2 * k, 2 * k}, {w - 2 * k, 2 * k}, {w - lean, h - 2 * k}, {2 * k, h - 2 * k}};
    Mask body = Mask::around(0, 0, w, h, 2);
    body.polygon(plate);
    const Gradient glass{{0.0f, Color::hex(0x1E1248, 0.88f)},
                         {0.5f, Color::hex(0x0D0626, 0.86f)},
                         {1.0f, Color::hex(0x07051A, 0.8f)}};
    canvas.fillMask(body, Paint::linear(0, 0, 0, h, glass));

    // Neon along the top, a magenta bar down the left, a faint rule between the two rows.
    Mask top = Mask::around(0, 0, w, 8 * k, 4);
    top.capsule({4 * k, 3 * k}, {w - 4 * k, 3 * k}, 1.4f * k);
    const Gradient topRamp{
        {0.0f, Color::hex(0x8FF8FF)}, {0.7f, Color::hex(kCyan)}, {1.0f, Color::hex(kCyan, 0.0f)}};
    const Paint topPaint = Paint::linear(0, 0, w, 0, topRamp);
    neon(canvas, top, topPaint, topPaint, 2.0f * k, 0.8f);
    canvas.fillRect(
        2 * k, 6 * k, 3.5f * k, h - 10 * k,
        Paint::linear(0, 0, 0, h, Gradient{{0.0f, Color::hex(kMagenta)}, {1.0f, Color::hex(kViolet)}}));
    Mask rule = Mask::around(0, 50 * k, w, 54 * k, 2);
    rule.capsule({14 * k, 52 * k}, {w - 30 * k, 52 * k}, 0.7f * k);
    canvas.fillMask(rule, Color::hex(0x6A58C8, 0.6f));
    Mask divider = Mask::around(110 * k, 8 * k, 114 * k, 48 * k, 2);
    divider.capsule({112 * k, 12 * k}, {112 * k, 46 * k}, 0.7f * k);
    canvas.fillMask(divider, Color::hex(0x6A58C8, 0.6f));

    label(canvas, "LAP", 14 * k, 15 * k, k);
    label(canvas, "POS", 124 * k, 15 * k, k);
    label(canvas, "TIME", 14 * k, 74 * k, k);

    // Speed stripes at the right end of the upper row.
    for (int i = 0; i < 3; ++i)
    {
        // The top left corners fall at 196, 205 and 214 screen pixels, and the opacity climbs
        // 0.25, 0.45, 0.65 towards the right.
        const float x = (196 + i * 9) * k;
        Mask        stripe = Mask::around(x - 8 * k, 14 * k, x + 4 * k, 44 * k, 2);
        stripe.polygon({{x, 14 * k}, {x + 4 * k, 14 * k}, {x - 4 * k, 44 * k}, {x - 8 * k, 44 * k}});
        canvas.fillMask(stripe, Color::hex(kCyan, 0.25f + 0.2f * i));
    }
    // Comes last so that it acts on the finished picture, lines and stripes included.
    Finish::featherEdges(canvas, 2.0f * k);
    return canvas;
}

Canvas RankArt::listPanel(int width, int height)
{
    Canvas      canvas(width, height);
    const float k = width / 240.0f;
    canvas.apply(
        [&](int x, int y, const Color&)
        {
            const float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
            const Color glass = Color::mix(Color::hex(0x140B36), Color::hex(0x07051A), v);
            // Squaring u holds the fade back: the opacity is about 0.82 at the left edge, 0.745 in
            // the middle and 0.52 at the right edge.
            return glass.withAlpha(0.82f - 0.3f * u * u);
        });
    canvas.fillRect(2 * k, 0, 3.5f * k, static_cast<float>(height), Color::hex(kCyan, 0.85f));
    // These heights are plain picture pixels counted up from the bottom, not scaled by k.
    Mask bottom = Mask::around(0, height - 6.0f, width, height, 2);
    bottom.capsule({4 * k, height - 3.0f}, {width - 4 * k, height - 3.0f}, 1.2f);
    const Gradient ramp{
        {0.0f, Color::hex(kMagenta)}, {0.8f, Color::hex(kMagenta, 0.3f)}, {1.0f, Color::hex(kMagenta, 0.0f)}};
    canvas.fillMask(bottom, Paint::linear(0, 0, static_cast<float>(width), 0, ramp));
    return canvas;
}
