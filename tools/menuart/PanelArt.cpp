#include "PanelArt.h"

#include "mediakit/Noise.h"

#include <algorithm>
#include <cmath>

using namespace mediakit;

namespace
{

// Fine brushed texture inside a panel, so the glass is not a flat fill.
void brush(Canvas& canvas, const Mask& area, std::uint32_t seed, float amount)
{
    const Noise noise(seed);
    Canvas      texture(canvas.width(), canvas.height());
    texture.apply([&](int x, int y, const Color&) {
        const float n = noise.fractal(x * 0.01f, y * 0.6f, 3);
        return Color(0.6f, 0.8f, 1.0f, std::max(0.0f, n) * amount * area.at(x, y));
    });
    canvas.composite(texture, 0, 0, 1.0f, BlendMode::Add);
}

} // namespace

Canvas PanelArt::messageBox(int width, int height)
{
    Canvas      canvas(width, height);
    const float margin = 12.0f, radius = 18.0f;
    const float x = margin, y = margin, w = width - 2 * margin, h = height - 2 * margin;

    Mask panel = Mask::around(x, y, x + w, y + h, 2);
    panel.roundedRect(x, y, w, h, radius);
    // Outer glow of the bright edge, then the smoked glass body.
    canvas.glow(panel, Color::hex(0x3FD8FF), 6.0f, 0.5f);
    const Gradient glass{{0.0f, Color::hex(0x1E1640, 0.94f)}, {0.22f, Color::hex(0x120B2A, 0.93f)},
                         {1.0f, Color::hex(0x08051A, 0.95f)}};
    canvas.fillMask(panel, Paint::linear(0, y, 0, y + h, glass));
    brush(canvas, panel, 4, 0.035f);

    // Caption strip along the top, with a neon underline.
    const float captionH = 40.0f;
    Mask        caption = Mask::around(x, y, x + w, y + captionH, 2);
    caption.roundedRect(x, y, w, captionH + radius, radius);
    Mask below = Mask::around(x, y + captionH, x + w, y + captionH + radius + 2, 2);
    below.roundedRect(x - 2, y + captionH, w + 4, radius + 4, 0);
    caption.subtract(below);
    const Gradient strip{{0.0f, Color::hex(0x3A2A7A, 0.8f)}, {1.0f, Color::hex(0x1A1240, 0.5f)}};
    canvas.fillMask(caption, Paint::linear(0, y, 0, y + captionH, strip));
    Mask underline = Mask::around(x + 16, y + captionH - 2, x + w - 16, y + captionH + 2, 8);
    underline.capsule({x + 18, y + captionH}, {x + w - 18, y + captionH}, 1.6f);
    const Gradient lineRamp{{0.0f, Color::hex(0xFF3FC8, 0.0f)}, {0.2f, Color::hex(0xFF3FC8)},
                            {0.8f, Color::hex(0x3FF0FF)}, {1.0f, Color::hex(0x3FF0FF, 0.0f)}};
    const Paint linePaint = Paint::linear(x, 0, x + w, 0, lineRamp);
    canvas.glow(underline, linePaint, 3.0f, 1.0f);
    canvas.fillMask(underline, linePaint, BlendMode::Add);

    // Glass sheen: a soft light band over the upper half.
    Mask sheen = Mask::around(x, y, x + w, y + h * 0.5f, 2);
    sheen.roundedRect(x + 3, y + 3, w - 6, h * 0.45f, radius - 3);
    const Gradient sheenRamp{{0.0f, Color(1, 1, 1, 0.1f)}, {1.0f, Color(1, 1, 1, 0.0f)}};
    canvas.fillMask(sheen, Paint::linear(0, y, 0, y + h * 0.45f, sheenRamp), BlendMode::Screen);

    // The bright edge, cyan above turning magenta below, and corner brackets.
    const Gradient edgeRamp{{0.0f, Color::hex(0x8FF8FF)}, {0.5f, Color::hex(0x3FC8FF)}, {1.0f, Color::hex(0xFF3FC8)}};
    canvas.strokeRoundedRect(x + 1, y + 1, w - 2, h - 2, radius - 1, 2.0f, Paint::linear(0, y, 0, y + h, edgeRamp));
    const float arm = 34.0f;
    for (float cx : {x + 6, x + w - 6})
        for (float cy : {y + 6, y + h - 6})
        {
            const float dx = cx < width * 0.5f ? arm : -arm, dy = cy < height * 0.5f ? arm : -arm;
            Mask        bracket = Mask::around(std::min(cx, cx + dx), std::min(cy, cy + dy), std::max(cx, cx + dx),
                                               std::max(cy, cy + dy), 6);
            bracket.polyline({{cx + dx, cy}, {cx, cy}, {cx, cy + dy}}, 3.0f, false);
            canvas.glow(bracket, Color::hex(0x7FF6FF), 3.0f, 0.8f);
            canvas.fillMask(bracket, Color::hex(0xE8FDFF));
        }
    return canvas;
}

Canvas PanelArt::menuButton(int width, int height, bool lit)
{
    Canvas      canvas(width, height);
    const float margin = 5.0f;
    const float x = margin, y = margin, w = width - 2 * margin, h = height - 2 * margin;
    const float slant = h * 0.35f; // the face leans forward like the logo
    const std::vector<Point> face = {{x + slant, y}, {x + w, y}, {x + w - slant, y + h}, {x, y + h}};

    Mask body = Mask::around(x, y, x + w, y + h, 2);
    body.polygon(face);
    if (lit)
        canvas.glow(body, Color::hex(0xFF3FC8), 3.5f, 0.9f);

    const Gradient fill = lit ? Gradient{{0.0f, Color::hex(0xFF6AD5, 0.95f)}, {0.48f, Color::hex(0xB0209A, 0.95f)},
                                         {0.52f, Color::hex(0x7A0C78, 0.95f)}, {1.0f, Color::hex(0xFF7A3D, 0.95f)}}
                              : Gradient{{0.0f, Color::hex(0x2C2458, 0.9f)}, {0.48f, Color::hex(0x16103A, 0.9f)},
                                         {0.52f, Color::hex(0x0C0826, 0.9f)}, {1.0f, Color::hex(0x1A1446, 0.9f)}};
    canvas.fillMask(body, Paint::linear(0, y, 0, y + h, fill));
    brush(canvas, body, lit ? 6 : 5, lit ? 0.05f : 0.04f);

    // Top gloss.
    Mask gloss = Mask::around(x, y, x + w, y + h * 0.5f, 2);
    gloss.polygon({{x + slant + 2, y + 2}, {x + w - 2, y + 2}, {x + w - 2 - slant * 0.45f, y + h * 0.45f},
                   {x + 2 + slant * 0.55f, y + h * 0.45f}});
    const Gradient glossRamp{{0.0f, Color(1, 1, 1, lit ? 0.35f : 0.14f)}, {1.0f, Color(1, 1, 1, 0.0f)}};
    canvas.fillMask(gloss, Paint::linear(0, y, 0, y + h * 0.45f, glossRamp), BlendMode::Screen);

    // Edge and the accent bar on the left.
    Mask edge = Mask::around(x, y, x + w, y + h, 3);
    edge.polyline(face, 1.6f, true);
    const Color edgeTone = lit ? Color::hex(0xFFE8FA) : Color::hex(0x4FE0FF);
    canvas.fillMask(edge, edgeTone.withAlpha(lit ? 1.0f : 0.85f));
    Mask accent = Mask::around(x, y, x + slant + 14, y + h, 2);
    accent.polygon({{x + slant + 6, y + 5}, {x + slant + 12, y + 5}, {x + 12, y + h - 5}, {x + 6, y + h - 5}});
    const Color accentTone = lit ? Color::hex(0xFFF3A0) : Color::hex(0x3FF0FF);
    canvas.glow(accent, accentTone, 3.0f, 1.0f);
    canvas.fillMask(accent, accentTone);
    return canvas;
}
