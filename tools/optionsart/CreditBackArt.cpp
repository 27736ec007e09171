/*
 * Paints a night backdrop and a matching alpha strip. The two methods share no state and agree
 * only through the height fractions kHorizon and kTextRise, so a change to one constant needs a
 * look at the other. The backdrop is built from back to front, and its vignette and grain come
 * last so that they cover everything.
 */
#include "CreditBackArt.h"

#include "NightScene.h"

#include "artkit/Finish.h"
#include "artkit/NightSky.h"

#include <algorithm>
#include <cmath>

using namespace mediakit;

Canvas CreditBackArt::paintBackdrop(int width, int height)
{
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    const float horizon = H * kHorizon;
    Canvas      canvas(width, height, Color::hex(0x020106));
    NightSky::ramp(canvas, Gradient{{0.0f, Color::hex(0x010005)},
                                    {0.5f, Color::hex(0x0B0320)},
                                    {0.78f, Color::hex(0x2A0A48)},
                                    {0.86f, Color::hex(0x5A1464)},
                                    {1.0f, Color::hex(0x5A1464)}});
    NightScene::haze(canvas, 9, H * 0.1f, horizon, Color::hex(0x3A1870, 0.3f));
    NightScene::stars(canvas, 17, 650, horizon - 20);
    NightScene::sun(canvas, W * 0.5f, horizon, H * 0.11f);
    NightScene::ridge(canvas, 51, horizon, H * 0.07f, Color::hex(0x10052A), Color::hex(0xFF5FD8));
    NightScene::ridge(canvas, 52, horizon + 1, H * 0.035f, Color::hex(0x08021A), Color::hex(0x4FE8FF));
    NightScene::grid(canvas, W * 0.5f, horizon, Color::hex(0x3FE0FF));
    // The text column in the middle of the sky stays dark enough to read.
    canvas.apply(
        [&](int x, int y, const Color& c)
        {
            if (y >= horizon - H * 0.05f)
                return c;
            // Distance from the centre, 0 in the middle and 1 at the sides. At a width of 1024 the
            // brightness stays at 0.55 within 77 pixels of the centre and is back to 1 at 333
            // pixels.
            const float across = std::fabs(x - W * 0.5f) / (W * 0.5f);
            const float k = 0.55f + 0.45f * std::clamp((across - 0.15f) / 0.5f, 0.0f, 1.0f);
            return Color(c.r * k, c.g * k, c.b * k, c.a);
        });
    NightScene::vignette(canvas, 0.5f);
    Finish::grain(canvas, 23, 0.025f);
    return canvas;
}

Canvas CreditBackArt::paintFade(int width, int height)
{
    Canvas canvas(width, height);
    canvas.apply(
        [&](int, int y, const Color&)
        {
            const float v = (y + 0.5f) / height;
            const float top = 1.0f - std::clamp(v / 0.12f, 0.0f, 1.0f);
            // The text comes out from behind the sun and the ridge line.
            const float bottom = std::clamp((v - kTextRise) / 0.07f, 0.0f, 1.0f);
            // Each ramp is eased by t * t * (3 - 2t), and the stronger one wins. The lower ramp
            // starts at 0.83 and is full at 0.90 of the height.
            const float a = std::max(top * top * (3 - 2 * top), bottom * bottom * (3 - 2 * bottom));
            return Color(1, 1, 1, a);
        });
    return canvas;
}
