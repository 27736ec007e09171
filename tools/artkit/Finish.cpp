/*
 * Alters a canvas in place. The vignette, grain and edge passes work out each pixel from its own
 * colour and position, while bloom also spreads light between pixels through a blurred copy. No
 * pass keeps state, so the caller decides the order, and it matters: grain added before a vignette
 * is darkened along with the corners.
 */
#include "artkit/Finish.h"

#include "mediakit/Random.h"

#include <algorithm>
#include <cmath>

using namespace mediakit;

void Finish::bloom(Canvas& canvas, float threshold, float sigma, float strength)
{
    Canvas bright = canvas;
    bright.apply(
        [threshold](int, int, const Color& c)
        {
            const float luma = 0.3f * c.r + 0.55f * c.g + 0.15f * c.b;
            // Light fades in above the threshold instead of switching on: at threshold 0.6, a luma
            // of 0.8 keeps about half its colour. The small constant keeps the divisor above zero
            // at a threshold of 1.
            const float keep = std::clamp((luma - threshold) / (1.0f - threshold + 1e-3f), 0.0f, 1.0f);
            return Color(c.r * keep, c.g * keep, c.b * keep, 1.0f);
        });
    // Blurring a half-size copy is four times cheaper and looks the same for a wide halo.
    Canvas small = bright.scaled(canvas.width() / 2, canvas.height() / 2);
    // Sigma is halved with the picture, so the halo keeps its width once scaled back up.
    small.blur(sigma * 0.5f);
    canvas.composite(small.scaled(canvas.width(), canvas.height()), 0, 0, strength, BlendMode::Add);
}

void Finish::vignette(Canvas& canvas, float strength)
{
    vignette(canvas, strength, VignetteLook());
}

void Finish::vignette(Canvas& canvas, float strength, const VignetteLook& look)
{
    const float cx = canvas.width() * 0.5f, cy = canvas.height() * 0.5f;
    const float reach = std::hypot(cx, cy);
    canvas.apply(
        [=](int x, int y, const Color& c)
        {
            // With the default look, d = 0.75 gives a ramp of 0.5, so a strength of 0.4 leaves 0.8
            // of the colour.
            const float d = std::hypot((x - cx) / reach, (y - cy) / reach * look.aspect);
            float       ramp = std::clamp((d - look.start) / look.span, 0.0f, 1.0f);
            if (look.power != 1.0f)
                ramp = std::pow(ramp, look.power);
            const float k = 1.0f - strength * ramp;
            return Color(c.r * k, c.g * k, c.b * k, c.a);
        });
}

void Finish::grain(Canvas& canvas, std::uint32_t seed, float amount)
{
    canvas.apply(
        [=](int x, int y, const Color& c)
        {
            const std::uint32_t h =
                Random::hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed);
            // One offset for all three channels keeps the grain grey.
            const float n = ((h & 0xFFFF) / 65535.0f - 0.5f) * amount;
            return Color(c.r + n, c.g + n, c.b + n, c.a);
        });
}

void Finish::featherEdges(Canvas& canvas, float width)
{
    const int w = canvas.width(), h = canvas.height();
    canvas.apply(
        [&](int x, int y, const Color& c)
        {
            const float d =
                std::min({static_cast<float>(x), static_cast<float>(y), w - 1.0f - x, h - 1.0f - y});
            const float k = std::clamp(d / width, 0.0f, 1.0f);
            // The curve flattens as k nears 1, so no seam shows where the fade ends; k = 0.5
            // already keeps 0.75 of the alpha.
            return c.withAlpha(c.a * k * (2.0f - k));
        });
}
