/*
 * Builds a night sky in layers: a vertical colour ramp, glowing gas, scattered stars and cloud
 * streaks. Gas and clouds are computed pixel by pixel from seeded noise into a mask, which is then
 * painted in one tint; stars are drawn one at a time from a seeded random sequence, the large ones
 * with a halo and flares. Layers paint straight onto the canvas, so the ramp, which fills all of
 * it, has to come first. The overloads without a look use the default one.
 */
#include "artkit/NightSky.h"

#include "mediakit/Noise.h"
#include "mediakit/Random.h"

#include <algorithm>
#include <cmath>

using namespace mediakit;

void NightSky::ramp(Canvas& canvas, const Gradient& gradient, float bottom)
{
    canvas.fill(Paint::linear(0, 0, 0, bottom, gradient));
}

void NightSky::ramp(Canvas& canvas, const Gradient& gradient)
{
    ramp(canvas, gradient, static_cast<float>(canvas.height()));
}

void NightSky::haze(Canvas& canvas, std::uint32_t seed, float y0, float y1, const Color& tint)
{
    haze(canvas, seed, y0, y1, tint, HazeLook());
}

void NightSky::haze(Canvas& canvas, std::uint32_t seed, float y0, float y1, const Color& tint,
                    const HazeLook& look)
{
    const Noise noise(seed);
    // The band is clipped to the canvas, but y0 and y1 are kept for the rising fade: a band from
    // -50 to 150 starts at row 0 with a fade of 0.25, as if its hidden part were there.
    const int   top = std::max(0, static_cast<int>(y0));
    const int   rows = std::min(canvas.height(), static_cast<int>(y1)) - top;
    // Nothing to paint when the band is empty or off the canvas; this also keeps rows from being a
    // zero divisor below.
    if (rows <= 0)
        return;
    const bool strands = look.wispDepth > 0.0f;
    Mask       gas(0, top, canvas.width(), rows);
    for (int y = 0; y < rows; ++y)
    {
        // Half a sine wave over the visible rows: 0 at the top, 1 in the middle, close to 0 at the
        // bottom.
        const float edge = std::sin(static_cast<float>(y) / rows * 3.14159f);
        const float fade = (static_cast<float>(top + y) - y0) / (y1 - y0);
        for (int x = 0; x < gas.width(); ++x)
        {
            // Noise is sampled at canvas rows, not mask rows, so moving the band uncovers other
            // gas instead of dragging the same pattern along.
            const float n =
                noise.fractal(x * look.scaleX, (top + y) * look.scaleY, look.octaves, look.persistence);
            // With the defaults, noise of 0.2 gives (0.2 + 0.15) * 1.6 = 0.56; -0.15 or less is
            // empty and 0.475 or more is full.
            float density = std::clamp((n + look.offset) * look.gain, 0.0f, 1.0f);
            if (strands)
                density *=
                    look.wispFloor + look.wispDepth * noise.ridged(x * look.wispScaleX + look.wispShiftX,
                                                                   (top + y) * look.wispScaleY, 3);
            if (look.risePower == 0)
                density *= edge;
            else
            {
                // Raises the fade to a whole power: halfway down, a risePower of 2 leaves a
                // quarter of the density before riseGain.
                for (int i = 0; i < look.risePower; ++i)
                    density *= fade;
                density *= look.riseGain;
            }
            gas.local(x, y) = density;
        }
    }
    canvas.fillMask(gas, tint, BlendMode::Add);
}

void NightSky::stars(Canvas& canvas, std::uint32_t seed, int count, float maxY)
{
    stars(canvas, seed, count, maxY, StarLook());
}

void NightSky::stars(Canvas& canvas, std::uint32_t seed, int count, float maxY, const StarLook& look)
{
    // One generator serves the whole field in a fixed order of draws. The same seed and look
    // repeat the same stars, and a draw added or moved inside the loop would change the stars
    // after it.
    Random random(seed);
    for (int i = 0; i < count; ++i)
    {
        const float x = random.range(0, static_cast<float>(canvas.width()));
        // More stars high up, fewer towards the glowing horizon.
        const float high = random.uniform();
        const float spread = random.uniform();
        // Multiplying two uniform numbers favours small results: 0.5 and 0.5 with the default look
        // give a quarter of maxY, not half.
        const float y = maxY * high * (look.crowdBase + look.crowdSpread * spread);
        // With a full horizonFade, a star of 0.8 at three quarters of maxY keeps only 0.2.
        const float bright =
            random.range(look.dimmest, look.brightest) * (1.0f - look.horizonFade * y / maxY);
        const bool  large = !(random.uniform() < look.smallShare);
        const float size =
            large ? random.range(look.largeMin, look.largeMax) : random.range(look.smallMin, look.smallMax);
        const Color tint = Color::mix(look.cool, look.warm, random.uniform());
        canvas.fillCircle(x, y, size, tint.withAlpha(bright), BlendMode::Add);
        if (large)
            sparkle(canvas, x, y, size, bright, tint, look);
    }
}

void NightSky::sparkle(Canvas& canvas, float x, float y, float size, float bright, const Color& tint,
                       const StarLook& look)
{
    if (look.halo > 0.0f)
    {
        // The mask reaches 2 pixels around the star, enough for the default largest radius of 1.8;
        // a larger star's halo would start from a clipped disc.
        Mask halo = Mask::around(x - 2, y - 2, x + 2, y + 2, 0);
        halo.circle(x, y, size);
        canvas.glow(halo, tint, 3.0f, look.halo * bright);
    }
    // flareAlpha switches off both arms, even when flareAlphaUp is set.
    if (look.flareAlpha <= 0.0f)
        return;
    // A star of radius 1.5 gets arms of 9 pixels to each side and 6 up and down by default.
    canvas.drawLine({x - look.flareLength * size, y}, {x + look.flareLength * size, y}, 0.6f,
                    tint.withAlpha(look.flareAlpha * bright), BlendMode::Add);
    canvas.drawLine({x, y - look.flareHeight * size}, {x, y + look.flareHeight * size}, 0.6f,
                    tint.withAlpha(look.flareAlphaUp * bright), BlendMode::Add);
}

void NightSky::cloudBands(Canvas& canvas, std::uint32_t seed, float y0, float y1, const Color& tint)
{
    const Noise noise(seed);
    const int   top = static_cast<int>(y0), bottom = static_cast<int>(y1);
    Mask        band(0, top, canvas.width(), bottom - top);
    for (int y = 0; y < band.height(); ++y)
    {
        const float v = static_cast<float>(y) / band.height();
        // Strongly stretched noise gives long, thin streaks; the edges of the band fade out.
        const float edge = std::sin(v * 3.14159f);
        for (int x = 0; x < band.width(); ++x)
        {
            // The frequency down is about 17 times the one across, which stretches the noise into
            // streaks.
            const float n = noise.fractal(x * 0.0035f, (top + y) * 0.06f, 4);
            // Noise up to 0.05 leaves clear sky, so the streaks stay apart; 0.3 gives a cover of
            // 0.55 before the edge fade.
            band.local(x, y) = std::clamp((n - 0.05f) * 2.2f, 0.0f, 1.0f) * edge;
        }
    }
    // Painted over the sky rather than added as light, so a dark tint can cover what is behind it.
    canvas.fillMask(band, tint);
}
