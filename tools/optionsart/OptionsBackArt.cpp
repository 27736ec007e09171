/*
 * Composes two full-page backgrounds and a small highlight strip. Both pages follow the same
 * steps: the shared scenery, then glass panels with their rules, then the title, then vignette and
 * grain. Scenery must come first because it blurs and darkens the whole canvas, so anything drawn
 * before it would be softened too. Places are fractions of the canvas, while blur, glow and line
 * widths are in pixels.
 */
#include "OptionsBackArt.h"

#include "NightScene.h"

#include "artkit/Finish.h"
#include "artkit/NightSky.h"

#include "mediakit/TextPainter.h"

using namespace mediakit;

namespace
{
// Panel places as fractions of the screen; RaceOption.layout puts its widgets on them.
struct Box
{
    // A panel uses both corners. At 1024 x 768 the left one spans x from 61 to 502 and y from 138
    // to 660. A rule is a flat line, so only its y0 is read and y1 stays 0.
    float x0, y0, x1, y1;
};
constexpr Box kLeftPanel = {0.06f, 0.18f, 0.49f, 0.86f};
constexpr Box kRightPanel = {0.51f, 0.18f, 0.94f, 0.66f};
// Rules under the section headings: left end (x0), height (y0) and right end (x1) as fractions.
constexpr Box kRules[] = {{0.085f, 0.24f, 0.465f, 0.0f},
                          {0.085f, 0.38f, 0.465f, 0.0f},
                          {0.535f, 0.24f, 0.915f, 0.0f},
                          {0.535f, 0.50f, 0.915f, 0.0f}};
// The controls page: one panel, a rule under its column headings (Controls.layout).
constexpr Box kControlsPanel = {0.06f, 0.18f, 0.94f, 0.845f};
constexpr Box kControlsRule = {0.085f, 0.245f, 0.915f, 0.0f};
} // namespace

Canvas OptionsBackArt::paintImageset()
{
    Canvas texture(1024, 1024);
    texture.composite(paintBackground(1024, 768), 0, 0);
    // The background fills rows 0 to 767 and the strip rows 784 to 807. The 16 empty rows between
    // them keep smoothed sampling at the edge of one from picking up the other.
    texture.composite(paintSelection(256, 24), 0, 784);
    return texture;
}

Canvas OptionsBackArt::paintBackground(int width, int height)
{
    Canvas canvas(width, height, Color::hex(0x05020C));
    scenery(canvas);
    panels(canvas);
    title(canvas, "OPTIONS", "PLAYER  /  DISPLAY  /  SOUND", 0.5f);
    NightScene::vignette(canvas, 0.45f);
    Finish::grain(canvas, 21, 0.025f);
    return canvas;
}

Canvas OptionsBackArt::paintControlsBackground(int width, int height)
{
    Canvas      canvas(width, height, Color::hex(0x05020C));
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    scenery(canvas);
    const Box& b = kControlsPanel;
    NightScene::glassPanel(canvas, b.x0 * W, b.y0 * H, (b.x1 - b.x0) * W, (b.y1 - b.y0) * H, 44);
    NightScene::rule(canvas, kControlsRule.x0 * W, kControlsRule.x1 * W, kControlsRule.y0 * H,
                     Color::hex(0x3FF0FF));
    title(canvas, "CONTROLS", "KEYS  /  CONTROLLER", 0.58f);
    NightScene::vignette(canvas, 0.45f);
    Finish::grain(canvas, 22, 0.025f);
    return canvas;
}

void OptionsBackArt::scenery(Canvas& canvas)
{
    const float W = static_cast<float>(canvas.width()), H = static_cast<float>(canvas.height());
    const float horizon = H * 0.8f;
    NightSky::ramp(canvas, Gradient{{0.0f, Color::hex(0x030108)},
                                    {0.55f, Color::hex(0x150633)},
                                    {0.8f, Color::hex(0x4A1060)},
                                    {1.0f, Color::hex(0x4A1060)}});
    NightScene::haze(canvas, 5, H * 0.25f, horizon, Color::hex(0x5A1E8A, 0.35f));
    NightScene::stars(canvas, 13, 420, horizon - 40);
    // The sun and the grid's vanishing point share the same x, so the columns fan out from beneath
    // the sun. At 1024 x 768 the disc reaches from about y 407 to the horizon at 614, and the
    // right panel ends at 507, which leaves its lower half in view below the glass.
    NightScene::sun(canvas, W * 0.73f, horizon, H * 0.2f);
    NightScene::ridge(canvas, 31, horizon, H * 0.09f, Color::hex(0x12062A), Color::hex(0xFF5FD8));
    NightScene::ridge(canvas, 32, horizon + 1, H * 0.045f, Color::hex(0x0A0318), Color::hex(0x4FE8FF));
    NightScene::grid(canvas, W * 0.73f, horizon, Color::hex(0xFF3FC8));
    // The scenery lies far behind the glass: soften it so the panels read first.
    canvas.blur(2.2f);
    // Blue is dimmed less than red and green, which cools the scenery slightly. Alpha is kept.
    canvas.apply([](int, int, const Color& c) { return Color(c.r * 0.8f, c.g * 0.8f, c.b * 0.85f, c.a); });
}

void OptionsBackArt::panels(Canvas& canvas)
{
    const float   W = static_cast<float>(canvas.width()), H = static_cast<float>(canvas.height());
    // Each panel gets its own seed, 40 on the left and 41 on the right, so their brushed textures
    // are not the same. The controls page uses 44.
    std::uint32_t seed = 40;
    for (const Box& b : {kLeftPanel, kRightPanel})
        NightScene::glassPanel(canvas, b.x0 * W, b.y0 * H, (b.x1 - b.x0) * W, (b.y1 - b.y0) * H, seed++);
    // Cyan rules on the left panel, magenta on the right, like the headings above them.
    for (const Box& r : kRules)
        NightScene::rule(canvas, r.x0 * W, r.x1 * W, r.y0 * H,
                         r.x0 < 0.5f ? Color::hex(0x3FF0FF) : Color::hex(0xFF3FC8));
}

// The heading's width is not measured here. The caller has to pick a sectionsX that clears it,
// which is why the longer CONTROLS passes 0.58 and OPTIONS 0.5.
void OptionsBackArt::title(Canvas& canvas, const char* heading, const char* sections, float sectionsX)
{
    const float    W = static_cast<float>(canvas.width()), H = static_cast<float>(canvas.height());
    const FontFace bold(FontFace::dejaVuPath("DejaVuSans-Bold.ttf"));
    // The heading and the section line share this baseline, so they stay level although their
    // sizes differ by more than four times.
    const float    baseline = H * 0.135f;
    NightScene::chromeTitle(canvas, bold, heading, W * 0.07f, baseline, H * 0.095f);

    TextPainter::Style sub;
    sub.layout.size = H * 0.022f;
    sub.layout.slant = 0.22f;
    sub.layout.tracking = H * 0.006f;
    sub.fill = Color::hex(0xDFFCFF);
    sub.glow = Color::hex(0x2EE6FF);
    sub.glowRadius = 5.0f;
    sub.glowStrength = 1.3f;
    TextPainter::draw(canvas, bold, sections, W * sectionsX, baseline, sub);

    // The game's name, small, in the top right corner.
    TextPainter::Style mark = sub;
    // The mark starts as a copy of the section style and keeps its slant, tracking and glow size.
    // It is anchored at its right end, in line with the right edge of the panels at 0.94 of the
    // width.
    mark.layout.size = H * 0.03f;
    mark.fill = Color::hex(0xFFE8FA);
    mark.glow = Color::hex(0xFF3FC8);
    mark.anchor = TextPainter::Anchor::Right;
    TextPainter::draw(canvas, bold, "ZENTRAVOXEL", W * 0.94f, H * 0.065f, mark);
    NightScene::rule(canvas, W * sectionsX, W * 0.94f, baseline + H * 0.018f, Color::hex(0x3FF0FF));
}

Canvas OptionsBackArt::paintSelection(int width, int height)
{
    Canvas         canvas(width, height);
    const float    w = static_cast<float>(width), h = static_cast<float>(height);
    const Gradient ramp{{0.0f, Color::hex(0xFF3FC8, 0.95f)},
                        {0.5f, Color::hex(0x8A3BFF, 0.9f)},
                        {1.0f, Color::hex(0x3FD8FF, 0.95f)}};
    // The 1 pixel inset leaves a clear margin around the bar for its smoothed edge.
    canvas.fillRoundedRect(1, 1, w - 2, h - 2, h * 0.3f, Paint::linear(0, 0, w, 0, ramp));
    // Gloss on the upper half and a bright line along the top edge.
    const Gradient gloss{{0.0f, Color(1, 1, 1, 0.35f)}, {1.0f, Color(1, 1, 1, 0.0f)}};
    // The gloss fades out at half the height, just before its own lower edge: in a strip 24 high
    // it is gone at 12 and the shape ends at 12.8, so no seam shows.
    canvas.fillRoundedRect(2, 2, w - 4, h * 0.45f, h * 0.25f, Paint::linear(0, 2, 0, h * 0.5f, gloss),
                           BlendMode::Screen);
    // The line is shortened at both ends by the bar's corner radius, 7.2 pixels at a height of 24,
    // so it stays on the straight part of the top edge.
    canvas.drawLine({h * 0.3f, 1.8f}, {w - h * 0.3f, 1.8f}, 1.0f, Color(1, 1, 1, 0.6f), BlendMode::Add);
    return canvas;
}
