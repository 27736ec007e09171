#include "NightScene.h"

#include "mediakit/Noise.h"
#include "mediakit/Random.h"
#include "mediakit/TextPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace mediakit;

void NightScene::sky(Canvas& canvas, const Gradient& ramp)
{
    canvas.fill(Paint::linear(0, 0, 0, static_cast<float>(canvas.height()), ramp));
}

void NightScene::stars(Canvas& canvas, std::uint32_t seed, int count, float maxY)
{
    Random random(seed);
    for (int i = 0; i < count; ++i)
    {
        const float x      = random.range(0, static_cast<float>(canvas.width()));
        const float y      = maxY * random.uniform() * (0.35f + 0.65f * random.uniform());
        const float bright = random.range(0.2f, 0.95f) * (1.0f - 0.7f * y / maxY);
        const bool  large  = random.uniform() > 0.95f;
        const float size   = large ? random.range(1.1f, 1.6f) : random.range(0.45f, 0.95f);
        const Color tint   = Color::mix(Color(0.72f, 0.82f, 1.0f), Color(1.0f, 0.78f, 0.95f), random.uniform());
        canvas.fillCircle(x, y, size, tint.withAlpha(bright), BlendMode::Add);
        if (!large)
            continue;
        Mask halo = Mask::around(x - 2, y - 2, x + 2, y + 2, 0);
        halo.circle(x, y, size);
        canvas.glow(halo, tint, 3.0f, 0.7f * bright);
        canvas.drawLine({x - 5 * size, y}, {x + 5 * size, y}, 0.6f, tint.withAlpha(0.3f * bright), BlendMode::Add);
        canvas.drawLine({x, y - 3.5f * size}, {x, y + 3.5f * size}, 0.6f, tint.withAlpha(0.25f * bright),
                        BlendMode::Add);
    }
}

void NightScene::haze(Canvas& canvas, std::uint32_t seed, float y0, float y1, const Color& tint)
{
    const Noise noise(seed);
    const int   top = std::max(0, static_cast<int>(y0));
    const int   rows = std::min(canvas.height(), static_cast<int>(y1)) - top;
    Mask        gas(0, top, canvas.width(), rows);
    for (int y = 0; y < rows; ++y)
    {
        const float edge = std::sin(3.14159f * y / rows);
        for (int x = 0; x < canvas.width(); ++x)
        {
            const float n    = noise.fractal(x * 0.0035f, (top + y) * 0.008f, 5, 0.55f);
            const float wisp = noise.ridged(x * 0.005f + 7.0f, (top + y) * 0.012f, 3);
            gas.local(x, y)  = std::clamp((n + 0.1f) * 1.5f, 0.0f, 1.0f) * (0.35f + 0.65f * wisp) * edge;
        }
    }
    canvas.fillMask(gas, tint, BlendMode::Add);
}

void NightScene::sun(Canvas& canvas, float cx, float horizonY, float radius)
{
    const float cy = horizonY - radius * 0.35f;
    Mask        disc = Mask::around(cx - radius, cy - radius, cx + radius, horizonY, 2);
    disc.circle(cx, cy, radius);
    // The disc ends at the horizon; its lower part is cut by slits that widen downwards.
    Mask        cuts = Mask::around(cx - radius, cy - radius, cx + radius, cy + radius, 2);
    const float x0 = cx - radius - 2, x1 = cx + radius + 2;
    for (int i = 0; i < 6; ++i)
    {
        const float y = cy - radius * (0.3f - i * 0.13f);
        const float h = 2.0f + i * 2.2f;
        cuts.polygon({{x0, y}, {x1, y}, {x1, y + h}, {x0, y + h}});
    }
    disc.subtract(cuts);
    canvas.glow(disc, Color::hex(0xFF3F8E), radius * 0.35f, 0.9f);
    canvas.glow(disc, Color::hex(0xFFB347), radius * 0.12f, 0.6f);
    const Gradient face{{0.0f, Color::hex(0xFFF3A0)}, {0.45f, Color::hex(0xFF9A3D)}, {1.0f, Color::hex(0xFF2F9A)}};
    canvas.fillMask(disc, Paint::linear(0, cy - radius, 0, cy + radius * 0.6f, face));
}

void NightScene::ridge(Canvas& canvas, std::uint32_t seed, float baseY, float height, const Color& body, const Color& rim)
{
    const Noise        noise(seed);
    const float        W = static_cast<float>(canvas.width());
    std::vector<Point> crest;
    for (float x = -8.0f; x <= W + 8.0f; x += 4.0f)
    {
        const float n = noise.fractal(x * 0.004f, 0.5f, 5, 0.5f);
        const float r = noise.ridged(x * 0.0025f, 3.0f, 3);
        crest.push_back({x, baseY - height * std::clamp(0.35f + 0.5f * n + 0.45f * r, 0.05f, 1.0f)});
    }
    std::vector<Point> outline = crest;
    outline.push_back({W + 8.0f, baseY + 2.0f});
    outline.push_back({-8.0f, baseY + 2.0f});
    canvas.fillPolygon(outline, body);
    Mask lit(0, static_cast<int>(baseY - height) - 8, canvas.width(), static_cast<int>(height) + 16);
    lit.polyline(crest, 1.4f, false);
    canvas.glow(lit, rim, 4.0f, 0.8f);
    canvas.fillMask(lit, rim.withAlpha(0.8f), BlendMode::Add);
}

void NightScene::grid(Canvas& canvas, float vanishX, float horizonY, const Color& color)
{
    const float    W = static_cast<float>(canvas.width()), H = static_cast<float>(canvas.height());
    const Gradient ground{{0.0f, Color::hex(0x1A0630)}, {1.0f, Color::hex(0x05010C)}};
    canvas.fillRect(0, horizonY, W, H - horizonY, Paint::linear(0, horizonY, 0, H, ground));

    Mask lines(0, static_cast<int>(horizonY) - 2, canvas.width(), static_cast<int>(H - horizonY) + 4);
    // Rows of the grid at growing depth: y = horizon + k / z.
    const float k = (H - horizonY) * 1.2f;
    for (float z = 1.0f; z < 40.0f; z *= 1.35f)
    {
        const float y = horizonY + k / z;
        if (y < H + 2)
            lines.capsule({-10, y}, {W + 10, y}, std::clamp(2.4f / std::sqrt(z), 0.6f, 2.4f));
    }
    // Columns converging on the vanishing point.
    for (int i = -14; i <= 14; ++i)
    {
        const float x = vanishX + i * W * 0.09f;
        lines.capsule({vanishX + (x - vanishX) * 0.02f, horizonY}, {vanishX + (x - vanishX) * 1.6f, H * 1.3f}, 1.3f);
    }
    const Gradient fade{{0.0f, color.withAlpha(0.15f)}, {1.0f, color.withAlpha(0.9f)}};
    const Paint    paint = Paint::linear(0, horizonY, 0, H, fade);
    canvas.glow(lines, paint, 4.0f, 1.0f);
    canvas.fillMask(lines, paint, BlendMode::Add);
    // The line of light where the ground meets the sky.
    Mask horizon(0, static_cast<int>(horizonY) - 6, canvas.width(), 12);
    horizon.capsule({-10, horizonY}, {W + 10, horizonY}, 1.5f);
    canvas.glow(horizon, Color::hex(0xFF4FD8), 8.0f, 1.2f);
    canvas.fillMask(horizon, Color::hex(0xFFD0F4), BlendMode::Add);
}

void NightScene::glassPanel(Canvas& canvas, float x, float y, float w, float h, std::uint32_t seed)
{
    const float radius = 14.0f;
    Mask        panel  = Mask::around(x, y, x + w, y + h, 2);
    panel.roundedRect(x, y, w, h, radius);

    // A shadow under the glass, its body, and a fine brushed grain inside it.
    Mask shadow = panel.expanded(24);
    shadow.blur(10.0f);
    canvas.fillMask(shadow, Color(0, 0, 0, 0.55f));
    const Gradient glass{{0.0f, Color::hex(0x1C1440, 0.88f)}, {0.12f, Color::hex(0x110B2C, 0.9f)},
                         {1.0f, Color::hex(0x07041A, 0.93f)}};
    canvas.fillMask(panel, Paint::linear(0, y, 0, y + h, glass));
    const Noise noise(seed);
    canvas.apply([&](int px, int py, const Color& c) {
        const float cover = panel.at(px, py);
        if (cover <= 0.0f)
            return c;
        const float n = std::max(0.0f, noise.fractal(px * 0.012f, py * 0.5f, 3)) * 0.03f * cover;
        return Color(c.r + n * 0.6f, c.g + n * 0.8f, c.b + n, c.a);
    });

    // Sheen across the upper part of the glass.
    Mask sheen = Mask::around(x, y, x + w, y + h * 0.3f, 2);
    sheen.roundedRect(x + 3, y + 3, w - 6, h * 0.28f, radius - 3);
    const Gradient sheenRamp{{0.0f, Color(1, 1, 1, 0.08f)}, {1.0f, Color(1, 1, 1, 0.0f)}};
    canvas.fillMask(sheen, Paint::linear(0, y, 0, y + h * 0.28f, sheenRamp), BlendMode::Screen);

    // The neon edge with its halo, and bright corner brackets.
    Mask edge = Mask::around(x, y, x + w, y + h, 4);
    edge.roundedRect(x, y, w, h, radius);
    Mask inner = Mask::around(x, y, x + w, y + h, 4);
    inner.roundedRect(x + 1.6f, y + 1.6f, w - 3.2f, h - 3.2f, radius - 1.6f);
    edge.subtract(inner);
    const Gradient edgeRamp{{0.0f, Color::hex(0x7FF6FF)}, {0.55f, Color::hex(0x4F9BFF)}, {1.0f, Color::hex(0xFF3FC8)}};
    const Paint    edgePaint = Paint::linear(0, y, 0, y + h, edgeRamp);
    canvas.glow(edge, edgePaint, 5.0f, 0.9f);
    canvas.fillMask(edge, edgePaint, BlendMode::Add);
    const float arm = 26.0f;
    for (float cx : {x + 5, x + w - 5})
        for (float cy : {y + 5, y + h - 5})
        {
            const float dx = cx < x + w * 0.5f ? arm : -arm, dy = cy < y + h * 0.5f ? arm : -arm;
            Mask bracket = Mask::around(std::min(cx, cx + dx), std::min(cy, cy + dy), std::max(cx, cx + dx),
                                        std::max(cy, cy + dy), 6);
            bracket.polyline({{cx + dx, cy}, {cx, cy}, {cx, cy + dy}}, 2.6f, false);
            canvas.glow(bracket, Color::hex(0x7FF6FF), 3.0f, 0.7f);
            canvas.fillMask(bracket, Color::hex(0xE8FDFF));
        }
}

void NightScene::rule(Canvas& canvas, float x0, float x1, float y, const Color& color)
{
    Mask line = Mask::around(x0, y - 2, x1, y + 2, 10);
    line.capsule({x0, y}, {x1, y}, 1.4f);
    const Gradient fade{{0.0f, color}, {0.7f, color.withAlpha(0.5f)}, {1.0f, color.withAlpha(0.0f)}};
    const Paint    paint = Paint::linear(x0, y, x1, y, fade);
    canvas.glow(line, paint, 3.0f, 0.9f);
    canvas.fillMask(line, paint, BlendMode::Add);
}

void NightScene::chromeTitle(Canvas& canvas, const FontFace& face, const std::string& text, float x, float baseline,
                             float size)
{
    FontFace::Layout layout;
    layout.size     = size;
    layout.slant    = 0.22f;
    layout.tracking = size * 0.04f;
    const float cap = face.capHeight(size);
    const float top = baseline - cap;

    const Mask letters = face.render(text, x, baseline, layout);
    Mask       rim     = letters.expanded(12);
    rim.dilate(size * 0.07f);
    Mask gap = letters.expanded(8);
    gap.dilate(size * 0.035f);
    canvas.glow(rim, Color::hex(0xFF2BD6), size * 0.16f, 1.0f);
    canvas.glow(rim, Color::hex(0x7A3BFF), size * 0.28f, 0.5f);
    const Gradient rimRamp{{0.0f, Color::hex(0xFF9BF2)}, {0.5f, Color::hex(0xFF3FD0)}, {1.0f, Color::hex(0xFF7A3D)}};
    canvas.fillMask(rim, Paint::linear(0, top, 0, baseline, rimRamp));
    canvas.fillMask(gap, Color::hex(0x0D0626));
    // Chrome: a bright sky above a hard horizon, a warm ground below.
    const Gradient chrome{{0.00f, Color::hex(0xFFFFFF)}, {0.30f, Color::hex(0xB4D8FF)}, {0.48f, Color::hex(0x3D46B0)},
                          {0.50f, Color::hex(0x160F40)}, {0.53f, Color::hex(0xFF4FB0)}, {0.78f, Color::hex(0xFF9A52)},
                          {1.00f, Color::hex(0xFFF08A)}};
    canvas.fillMask(letters, Paint::linear(0, top, 0, baseline, chrome));
}

void NightScene::vignette(Canvas& canvas, float strength)
{
    const float cx = canvas.width() * 0.5f, cy = canvas.height() * 0.5f;
    const float reach = std::sqrt(cx * cx + cy * cy);
    canvas.apply([&](int x, int y, const Color& c) {
        const float d = std::hypot(x - cx, y - cy) / reach;
        const float k = 1.0f - strength * std::pow(std::clamp((d - 0.45f) / 0.55f, 0.0f, 1.0f), 1.6f);
        return Color(c.r * k, c.g * k, c.b * k, c.a);
    });
}

void NightScene::grain(Canvas& canvas, std::uint32_t seed, float amount)
{
    canvas.apply([&](int x, int y, const Color& c) {
        const float n = (Random::hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) & 0xFFFF) /
                            65535.0f - 0.5f;
        return Color(c.r + n * amount, c.g + n * amount, c.b + n * amount, c.a);
    });
}
