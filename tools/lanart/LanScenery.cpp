#include "LanScenery.h"

#include "mediakit/Noise.h"
#include "mediakit/Random.h"

#include <algorithm>
#include <cmath>

using namespace mediakit;

void LanScenery::paint(Canvas& canvas, const Scene& scene)
{
    const float W = static_cast<float>(canvas.width()), H = static_cast<float>(canvas.height());
    const float horizonY = scene.horizon * H;
    sky(canvas, horizonY);
    stars(canvas, scene.seed, horizonY * 0.85f);
    sun(canvas, scene.sunX * W, horizonY - scene.sunSize * H * 0.3f, scene.sunSize * H);
    skyline(canvas, scene.seed + 7, horizonY, H * 0.13f, scene.sunX * W, scene.sunSize * H * 2.4f);
    ground(canvas, horizonY, scene.sunX * W);
}

void LanScenery::sky(Canvas& canvas, float horizonY)
{
    const Gradient ramp{{0.0f, Color::hex(0x040210)},
                        {0.5f, Color::hex(0x140A3C)},
                        {0.82f, Color::hex(0x3E1060)},
                        {1.0f, Color::hex(0x9A2070)}};
    canvas.fill(Paint::linear(0, 0, 0, horizonY, ramp));
    // Faint bands of haze, stronger towards the horizon.
    const Noise noise(57);
    Mask        haze(0, 0, canvas.width(), static_cast<int>(horizonY));
    for (int y = 0; y < haze.height(); ++y)
        for (int x = 0; x < haze.width(); ++x)
        {
            const float n = noise.fractal(x * 0.0025f, y * 0.018f, 4, 0.5f);
            const float low = static_cast<float>(y) / horizonY;
            haze.local(x, y) = std::clamp((n + 0.15f) * 1.3f, 0.0f, 1.0f) * low * low * low * 0.6f;
        }
    canvas.fillMask(haze, Color::hex(0xD04AB0), BlendMode::Add, 0.3f);
}

void LanScenery::stars(Canvas& canvas, std::uint32_t seed, float maxY)
{
    Random random(seed);
    for (int i = 0; i < 220; ++i)
    {
        const float x = random.range(0, static_cast<float>(canvas.width()));
        const float y = maxY * random.uniform() * random.uniform();
        const float bright = random.range(0.25f, 0.9f) * (1.0f - y / maxY);
        const float size = random.uniform() < 0.93f ? random.range(0.5f, 1.0f) : random.range(1.2f, 1.8f);
        const Color tint = Color::mix(Color(0.72f, 0.85f, 1.0f), Color(1.0f, 0.8f, 0.95f), random.uniform());
        canvas.fillCircle(x, y, size, tint.withAlpha(bright), BlendMode::Add);
    }
}

void LanScenery::sun(Canvas& canvas, float cx, float cy, float radius)
{
    Mask disc = Mask::around(cx - radius, cy - radius, cx + radius, cy + radius, 2);
    disc.circle(cx, cy, radius);
    canvas.glow(disc, Color::hex(0xFF3D8F), radius * 0.55f, 0.5f);
    Mask slits(disc.left(), disc.top(), disc.width(), disc.height());
    for (int i = 0; i < 6; ++i)
    {
        const float t = i / 5.0f;
        const float y = cy - radius * 0.35f + t * radius * 0.8f;
        slits.roundedRect(cx - radius - 4, y, radius * 2 + 8, 1.5f + t * radius * 0.09f, 0);
    }
    disc.subtract(slits);
    const Gradient body{{0.0f, Color::hex(0xFFF6C0)},
                        {0.4f, Color::hex(0xFFB84A)},
                        {0.7f, Color::hex(0xFF4F6A)},
                        {1.0f, Color::hex(0xC8148A)}};
    canvas.fillMask(disc, Paint::linear(cx, cy - radius, cx, cy + radius, body));
}

void LanScenery::skyline(Canvas& canvas, std::uint32_t seed, float baseY, float height, float gapX,
                         float gapWidth)
{
    // Two rows of towers: a far one, pale with haze, and a near one with lit windows.
    for (int layer = 0; layer < 2; ++layer)
    {
        const bool         far = layer == 0;
        Random             random(seed + layer * 11);
        const float        W = static_cast<float>(canvas.width());
        const float        top = baseY - height * 1.6f;
        Mask               towers = Mask::around(0, top, W, baseY + 1, 2);
        Mask               edges = Mask::around(0, top, W, baseY + 1, 4);
        std::vector<Point> lights;
        for (float x = -10.0f; x < W + 10.0f;)
        {
            const float width = far ? random.range(10.0f, 26.0f) : random.range(16.0f, 44.0f);
            const float open =
                std::clamp((std::abs(x + width * 0.5f - gapX) - gapWidth * 0.35f) / gapWidth, 0.0f, 1.0f);
            // Mostly low blocks with a tall tower now and then.
            const float tall = random.uniform() < 0.18f ? random.range(1.0f, 1.5f) : random.range(0.2f, 0.7f);
            const float h = height * (far ? 1.1f : 0.8f) * tall * (0.1f + 0.9f * open);
            towers.roundedRect(x, baseY - h, width, h + 1, 1.0f);
            edges.polyline({{x, baseY}, {x, baseY - h}, {x + width, baseY - h}, {x + width, baseY}}, 1.0f,
                           false);
            if (h > height * 0.7f)
                lights.push_back({x + width * 0.5f, baseY - h - 5});
            if (h > height * 0.9f) // an antenna on the tallest
                edges.capsule({x + width * 0.5f, baseY - h}, {x + width * 0.5f, baseY - h - 5}, 1.0f);
            x += width + random.range(1.0f, far ? 4.0f : 10.0f);
        }
        const Gradient body = far ? Gradient{{0.0f, Color::hex(0x3A1458)}, {1.0f, Color::hex(0x4A165E)}}
                                  : Gradient{{0.0f, Color::hex(0x160728)}, {1.0f, Color::hex(0x26093C)}};
        canvas.fillMask(towers, Paint::linear(0, baseY - height, 0, baseY, body));
        const Color edge = far ? Color::hex(0xFF6FD8) : Color::hex(0x3FE6FF);
        canvas.glow(edges, edge, 2.5f, far ? 0.25f : 0.5f);
        canvas.fillMask(edges, edge.withAlpha(far ? 0.25f : 0.45f), BlendMode::Add);
        if (!far)
        {
            Random windows(seed + 1);
            for (int i = 0; i < 900; ++i)
            {
                const float x = windows.range(0, W);
                const float y = baseY - windows.uniform() * height * 1.3f;
                const int   px = static_cast<int>(x), py = static_cast<int>(y);
                if (towers.at(px, py) < 0.99f || towers.at(px, py - 4) < 0.99f ||
                    towers.at(px + 3, py) < 0.99f)
                    continue;
                const Color tone = windows.uniform() < 0.7f ? Color::hex(0xFFC870) : Color::hex(0x7FE8FF);
                canvas.fillRect(std::floor(x / 4) * 4, std::floor(y / 5) * 5, 2, 2,
                                tone.withAlpha(windows.range(0.3f, 0.8f)), BlendMode::Add);
            }
        }
        for (const Point& light : lights)
        {
            Mask dot = Mask::around(light.x - 2, light.y - 2, light.x + 2, light.y + 2, 8);
            dot.circle(light.x, light.y, 1.6f);
            canvas.glow(dot, Color::hex(0xFF3050), 4.0f, far ? 0.6f : 1.2f);
            canvas.fillMask(dot, Color::hex(0xFFB0B8));
        }
    }
}

void LanScenery::ground(Canvas& canvas, float horizonY, float vanishX)
{
    const float    W = static_cast<float>(canvas.width()), H = static_cast<float>(canvas.height());
    const Gradient floor{
        {0.0f, Color::hex(0x2C0A3C)}, {0.3f, Color::hex(0x120620)}, {1.0f, Color::hex(0x06030C)}};
    canvas.fillRect(0, horizonY, W, H - horizonY, Paint::linear(0, horizonY, 0, H, floor));
    const float groundK = (H - horizonY) * 0.9f; // screen drop at depth 1, pixels
    Mask        grid(0, static_cast<int>(horizonY), canvas.width(), static_cast<int>(H - horizonY) + 1);
    for (float z = 0.9f; z < 50.0f; z *= 1.2f)
    {
        const float y = horizonY + groundK / z;
        if (y < H + 4)
            grid.capsule({0, y}, {W, y}, std::clamp(2.6f / z, 0.5f, 3.0f));
    }
    for (int i = -30; i <= 30; ++i)
    {
        const float xb = vanishX + i * W * 0.085f;
        grid.polygon(
            {{vanishX - 0.2f, horizonY}, {vanishX + 0.2f, horizonY}, {xb + 1.5f, H}, {xb - 1.5f, H}});
    }
    const Color    tone = Color::hex(0xFF3FC8);
    const Gradient fade{{0.0f, tone.withAlpha(0.0f)}, {0.15f, tone.withAlpha(0.35f)}, {1.0f, tone}};
    const Paint    paint = Paint::linear(0, horizonY, 0, H, fade);
    canvas.glow(grid, paint, 4.0f, 1.0f);
    canvas.fillMask(grid, paint, BlendMode::Add);
    Mask line(0, static_cast<int>(horizonY) - 30, canvas.width(), 60);
    line.capsule({-10, horizonY}, {W + 10.0f, horizonY}, 1.5f);
    canvas.glow(line, Color::hex(0xFF4FD8), 12.0f, 1.6f);
    canvas.fillMask(line, Color(1.0f, 0.85f, 0.95f), BlendMode::Add);
}

void LanScenery::bloom(Canvas& canvas, float threshold, float sigma, float strength)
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

void LanScenery::finish(Canvas& canvas, std::uint32_t seed)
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
