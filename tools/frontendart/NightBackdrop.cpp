#include "NightBackdrop.h"

#include "mediakit/Noise.h"
#include "mediakit/Random.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace mediakit;

void NightBackdrop::paint(Canvas& canvas, const Scene& scene)
{
    const float W = static_cast<float>(canvas.width()), H = static_cast<float>(canvas.height());
    const float horizonY = scene.horizon * H;
    sky(canvas, horizonY);
    stars(canvas, scene.seed, horizonY * 0.9f);
    sun(canvas, scene.sunX * W, horizonY - scene.sunSize * H * 0.25f, scene.sunSize * H);
    mountains(canvas, scene.seed + 1, horizonY, H * 0.08f, scene.sunX * W, scene.sunSize * H);
    ground(canvas, horizonY, scene.sunX * W);
}

void NightBackdrop::sky(Canvas& canvas, float horizonY)
{
    const Gradient ramp{{0.0f, Color::hex(0x05020F)},
                        {0.45f, Color::hex(0x130838)},
                        {0.8f, Color::hex(0x3A0F5C)},
                        {1.0f, Color::hex(0x8A1E72)}};
    canvas.fill(Paint::linear(0, 0, 0, horizonY, ramp));
    // Thin violet gas above the horizon, so the sky is not a flat ramp.
    const Noise noise(31);
    Mask        gas(0, 0, canvas.width(), static_cast<int>(horizonY));
    for (int y = 0; y < gas.height(); ++y)
        for (int x = 0; x < gas.width(); ++x)
        {
            const float n = noise.fractal(x * 0.003f, y * 0.012f, 5, 0.55f);
            const float low = static_cast<float>(y) / horizonY;
            gas.local(x, y) = std::clamp((n + 0.1f) * 1.4f, 0.0f, 1.0f) * low * low * 0.5f;
        }
    canvas.fillMask(gas, Color::hex(0xC23FA8), BlendMode::Add, 0.35f);
}

void NightBackdrop::stars(Canvas& canvas, std::uint32_t seed, float maxY)
{
    Random random(seed);
    for (int i = 0; i < 260; ++i)
    {
        const float x = random.range(0, static_cast<float>(canvas.width()));
        const float y = maxY * random.uniform() * random.uniform(); // more of them high up
        const float bright = random.range(0.2f, 0.95f) * (1.0f - y / maxY);
        const float size = random.uniform() < 0.94f ? random.range(0.5f, 1.0f) : random.range(1.2f, 1.7f);
        const Color tint = Color::mix(Color(0.75f, 0.82f, 1.0f), Color(1.0f, 0.78f, 0.95f), random.uniform());
        canvas.fillCircle(x, y, size, tint.withAlpha(bright), BlendMode::Add);
        if (size > 1.2f)
        {
            Mask halo = Mask::around(x - 2, y - 2, x + 2, y + 2, 0);
            halo.circle(x, y, size);
            canvas.glow(halo, tint, 3.0f, 0.7f * bright);
        }
    }
}

void NightBackdrop::sun(Canvas& canvas, float cx, float cy, float radius)
{
    Mask disc = Mask::around(cx - radius, cy - radius, cx + radius, cy + radius, 2);
    disc.circle(cx, cy, radius);
    canvas.glow(disc, Color::hex(0xFF3D7F), radius * 0.5f, 0.55f);
    canvas.glow(disc, Color::hex(0xFFB347), radius * 0.12f, 0.3f);
    // The lower half cut by slits that widen towards the horizon.
    Mask slits(disc.left(), disc.top(), disc.width(), disc.height());
    for (int i = 0; i < 7; ++i)
    {
        const float t = i / 6.0f;
        const float y = cy - radius * 0.5f + t * radius * 0.75f;
        slits.roundedRect(cx - radius - 4, y, radius * 2 + 8, 1.5f + t * radius * 0.08f, 0);
    }
    disc.subtract(slits);
    const Gradient body{{0.0f, Color::hex(0xFFF3B0)},
                        {0.35f, Color::hex(0xFFC44A)},
                        {0.65f, Color::hex(0xFF5A5E)},
                        {1.0f, Color::hex(0xD4177E)}};
    canvas.fillMask(disc, Paint::linear(cx, cy - radius, cx, cy + radius, body));
}

void NightBackdrop::mountains(Canvas& canvas, std::uint32_t seed, float baseY, float height, float valleyX,
                              float valleyWidth)
{
    const Noise        noise(seed);
    const float        W = static_cast<float>(canvas.width());
    std::vector<Point> ridge;
    for (float x = -4.0f; x <= W + 4.0f; x += 4.0f)
    {
        // Rolling ranges that open into a valley where the sun sets.
        const float u = x / W;
        const float valley =
            std::clamp((std::abs(x - valleyX) - valleyWidth * 0.6f) / (valleyWidth * 1.2f), 0.0f, 1.0f);
        const float envelope = (0.35f + 0.65f * std::abs(std::sin(u * 3.14159f * 1.5f + 0.6f))) *
                               (0.12f + 0.88f * valley * valley * (3.0f - 2.0f * valley));
        const float h = height * envelope * (0.3f + 0.75f * noise.ridged(x * 0.005f, 1.7f, 4));
        ridge.push_back({x, baseY - h});
    }
    std::vector<Point> outline = ridge;
    outline.push_back({W + 4.0f, baseY + 1});
    outline.push_back({-4.0f, baseY + 1});
    const Gradient slope{{0.0f, Color::hex(0x1A0830)}, {1.0f, Color::hex(0x3C0E4A)}};
    canvas.fillPolygon(outline, Paint::linear(0, baseY - height, 0, baseY, slope));
    Mask crest = Mask::around(-4.0f, baseY - height - 4, W + 4.0f, baseY + 2, 2);
    crest.polyline(ridge, 1.4f, false);
    canvas.glow(crest, Color::hex(0x3FE6FF), 4.0f, 0.8f);
    canvas.fillMask(crest, Color::hex(0x9FF6FF, 0.85f), BlendMode::Add);
}

void NightBackdrop::ground(Canvas& canvas, float horizonY, float vanishX)
{
    const float    W = static_cast<float>(canvas.width()), H = static_cast<float>(canvas.height());
    const Gradient floor{
        {0.0f, Color::hex(0x2A0A3A)}, {0.3f, Color::hex(0x12061E)}, {1.0f, Color::hex(0x07030D)}};
    canvas.fillRect(0, horizonY, W, H - horizonY, Paint::linear(0, horizonY, 0, H, floor));

    // Cross lines at even steps of depth, running lines to the vanishing point on the horizon.
    const float groundK = (H - horizonY) * 0.9f; // screen drop at depth 1, pixels
    Mask        grid(0, static_cast<int>(horizonY), canvas.width(), static_cast<int>(H - horizonY) + 1);
    for (float z = 0.9f; z < 50.0f; z *= 1.0f + 0.18f)
    {
        const float y = horizonY + groundK / z;
        if (y < H + 4)
            grid.capsule({0, y}, {W, y}, std::clamp(2.8f / z, 0.5f, 3.0f));
    }
    for (int i = -30; i <= 30; ++i)
    {
        const float xb = vanishX + i * W * 0.09f;
        grid.polygon(
            {{vanishX - 0.2f, horizonY}, {vanishX + 0.2f, horizonY}, {xb + 1.6f, H}, {xb - 1.6f, H}});
    }
    const Color    tone = Color::hex(0xFF3FC8);
    const Gradient fade{{0.0f, tone.withAlpha(0.0f)}, {0.15f, tone.withAlpha(0.35f)}, {1.0f, tone}};
    const Paint    paint = Paint::linear(0, horizonY, 0, H, fade);
    canvas.glow(grid, paint, 4.0f, 1.0f);
    canvas.fillMask(grid, paint, BlendMode::Add);

    // The line of light where the ground meets the sky.
    Mask line(0, static_cast<int>(horizonY) - 30, canvas.width(), 60);
    line.capsule({-10, horizonY}, {W + 10.0f, horizonY}, 1.6f);
    canvas.glow(line, Color::hex(0xFF4FD8), 12.0f, 1.8f);
    canvas.fillMask(line, Color(1.0f, 0.85f, 0.95f), BlendMode::Add);
}

void NightBackdrop::bloom(Canvas& canvas, float threshold, float sigma, float strength)
{
    Canvas bright = canvas;
    bright.apply(
        [threshold](int, int, const Color& c)
        {
            const float luma = 0.3f * c.r + 0.55f * c.g + 0.15f * c.b;
            const float keep = std::clamp((luma - threshold) / (1.0f - threshold + 1e-3f), 0.0f, 1.0f);
            return Color(c.r * keep, c.g * keep, c.b * keep, 1.0f);
        });
    // A half-size copy blurs four times faster and looks the same for a wide halo.
    Canvas small = bright.scaled(canvas.width() / 2, canvas.height() / 2);
    small.blur(sigma * 0.5f);
    canvas.composite(small.scaled(canvas.width(), canvas.height()), 0, 0, strength, BlendMode::Add);
}

void NightBackdrop::finish(Canvas& canvas, std::uint32_t seed)
{
    const float cx = canvas.width() * 0.5f, cy = canvas.height() * 0.5f;
    const float reach = std::hypot(cx, cy);
    canvas.apply(
        [=](int x, int y, const Color& c)
        {
            const float         d = std::hypot((x - cx) / reach, (y - cy) / reach * 1.15f);
            const float         k = 1.0f - 0.45f * std::clamp((d - 0.45f) / 0.6f, 0.0f, 1.0f);
            const std::uint32_t h =
                Random::hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed);
            const float n = ((h & 0xFFFF) / 65535.0f - 0.5f) * 0.03f;
            return Color(c.r * k + n, c.g * k + n, c.b * k + n, c.a);
        });
}
