#include "ChooseMapArt.h"

#include "NightBackdrop.h"

#include "artkit/Finish.h"
#include "artkit/GlassPanel.h"
#include "artkit/NeonLettering.h"

#include "mediakit/FontFace.h"

using namespace mediakit;

namespace
{
// Window places of ChooseMap.layout, as fractions of the screen: x, y, width, height.
struct Place
{
    float x, y, w, h;
};
constexpr Place kPreview = {0.06f, 0.165f, 0.52f, 0.433333f};
constexpr Place kOutline = {0.655f, 0.165f, 0.285f, 0.38f};
constexpr Place kInfo = {0.075f, 0.648f, 0.495f, 0.27f};
constexpr Place kButtons = {0.655f, 0.84f, 0.285f, 0.065f}; // Back and Next side by side

// The place in pixels, grown by `pad` on every side.
GlassPanel::Box box(const Canvas& canvas, const Place& p, float pad)
{
    const float W = static_cast<float>(canvas.width()), H = static_cast<float>(canvas.height());
    return {p.x * W - pad, p.y * H - pad, p.w * W + 2 * pad, p.h * H + 2 * pad};
}
} // namespace

Canvas ChooseMapArt::background(int width, int height)
{
    Canvas canvas(width, height, Color::hex(0x05020F));
    NightBackdrop::paint(canvas, {0.7f, 0.8f, 0.09f, 41});
    Finish::bloom(canvas, 0.55f, 20.0f, 0.55f);

    const FontFace bold(FontFace::dejaVuPath("DejaVuSans-Bold.ttf"));
    const float    W = static_cast<float>(width), H = static_cast<float>(height);
    const float    left = kPreview.x * W;
    NeonLettering::heading(canvas, bold, "SELECT TRACK", left, H * 0.1f, 40.0f);
    NeonLettering::logotype(canvas, bold, W * (kOutline.x + kOutline.w), H * 0.1f);

    // The aerial view, framed with room for nothing else: the picture fills it.
    const GlassPanel::Box preview = box(canvas, kPreview, 8.0f);
    GlassPanel::draw(canvas, preview, 0.94f);
    GlassPanel::well(canvas, box(canvas, kPreview, 0.0f));
    NeonLettering::caption(canvas, bold, "AERIAL VIEW", preview.x + 4, preview.y - 9, 12.0f);

    const GlassPanel::Box outline = box(canvas, kOutline, 8.0f);
    GlassPanel::draw(canvas, outline, 0.92f);
    NeonLettering::caption(canvas, bold, "CIRCUIT", outline.x + 4, outline.y - 9, 12.0f);

    // The data panel spans the preview's width, the text set in from its edge.
    GlassPanel::Box info = box(canvas, kInfo, 8.0f);
    info.x = preview.x;
    info.w = preview.w;
    GlassPanel::draw(canvas, info, 0.93f);
    NeonLettering::caption(canvas, bold, "TRACK DATA", info.x + 4, info.y - 9, 12.0f);

    // The sun sets between the circuit and the bay of the two buttons.
    const GlassPanel::Box buttons = box(canvas, kButtons, 0.0f);
    GlassPanel::rule(canvas, buttons.x - 10, buttons.x + buttons.w + 10, buttons.y - 16, 0.8f);
    GlassPanel::rule(canvas, buttons.x - 10, buttons.x + buttons.w + 10, buttons.y + buttons.h + 16, 0.5f);

    NightBackdrop::finish(canvas, 42);
    return canvas;
}

Canvas ChooseMapArt::arrow(int width, int height, bool pointsRight, bool lit)
{
    Canvas      canvas(width, height);
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    // Draws as if pointing left; a right arrow mirrors x.
    auto at = [&](float u, float v) { return Point{pointsRight ? W - u * W : u * W, v * H}; };

    Mask pill = Mask::around(0, 0, W, H, 0);
    pill.roundedRect(W * 0.12f, H * 0.04f, W * 0.76f, H * 0.92f, W * 0.3f);
    if (lit)
        canvas.glow(pill, Color::hex(0xFF3FC8), 5.0f, 0.9f);
    const Gradient glass =
        lit ? Gradient{{0.0f, Color::hex(0x6A1A78, 0.92f)}, {1.0f, Color::hex(0x2A0A48, 0.92f)}}
            : Gradient{{0.0f, Color::hex(0x1E1646, 0.8f)}, {1.0f, Color::hex(0x0A0622, 0.8f)}};
    canvas.fillMask(pill, Paint::linear(0, 0, 0, H, glass));
    const Gradient edge{{0.0f, Color::hex(0x8FF8FF)}, {1.0f, Color::hex(0xFF3FC8)}};
    canvas.strokeRoundedRect(W * 0.12f, H * 0.04f, W * 0.76f, H * 0.92f, W * 0.3f, 1.6f,
                             Paint::linear(0, 0, 0, H, edge));

    // The chevron, a double stroke like a speed marker.
    Mask chevron = Mask::around(0, 0, W, H, 0);
    for (float shift : {0.0f, 0.2f})
        chevron.polyline({at(0.62f + shift * 0.6f, 0.36f), at(0.34f + shift * 0.6f, 0.5f),
                          at(0.62f + shift * 0.6f, 0.64f)},
                         W * (shift == 0.0f ? 0.1f : 0.06f), false);
    const Color tone = lit ? Color::hex(0xFFF3A0) : Color::hex(0x3FF0FF);
    canvas.glow(chevron, tone, lit ? 5.0f : 3.0f, lit ? 1.4f : 0.9f);
    canvas.fillMask(chevron, Color::mix(tone, Color(1, 1, 1), 0.4f));
    return canvas;
}
