/*
 * Composes the search screen on an opaque canvas: the shared frame first, then hints and a radar
 * placed from the side panel it returns, then rules around the two button rows, and the grade
 * last. Horizontal positions come from the panel while vertical ones are fractions of the picture
 * height, so both scale with the requested size. The text sizes and small margins are fixed in
 * pixels and do not.
 */
#include "SearchServerArt.h"

#include "LanHint.h"
#include "LanLayout.h"
#include "LanScenery.h"
#include "LanScreenFrame.h"

#include "artkit/GlassPanel.h"
#include "artkit/NeonLettering.h"

#include <cmath>

using namespace mediakit;
using LanLayout::Place;

namespace
{
// Rings, a crosshair, a sweeping beam and a few echoes: the search going on.
void radar(Canvas& canvas, float cx, float cy, float radius)
{
    Mask rings = Mask::around(cx - radius, cy - radius, cx + radius, cy + radius, 4);
    for (float k : {0.33f, 0.66f, 1.0f})
        rings.ring(cx, cy, radius * k, k == 1.0f ? 1.6f : 1.0f);
    rings.capsule({cx - radius, cy}, {cx + radius, cy}, 0.8f);
    rings.capsule({cx, cy - radius}, {cx, cy + radius}, 0.8f);
    canvas.glow(rings, Color::hex(0x3FE6FF), 3.0f, 0.6f);
    canvas.fillMask(rings, Color::hex(0x8FF8FF, 0.7f), BlendMode::Add);

    // The beam: bright at its leading edge, fading behind it over a quarter turn.
    const float lead = -0.75f; // radians, up and to the right
    Canvas      beam(canvas.width(), canvas.height());
    // The beam is shaded on a layer of its own and then added as light, so the scenery and the
    // rings show through it. apply() writes all the pixels, so the layer's starting colour does
    // not matter.
    beam.apply(
        [=](int x, int y, const Color&)
        {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r > radius)
                return Color(0, 0, 0, 0);
            // The angle by which this pixel trails the leading edge, brought into 0 to one full
            // turn. Since y grows downwards, a negative angle points up. Straight up is -1.57, so
            // it trails by 0.82 and gets a fade of 0.49; straight right comes out as 5.53 and
            // stays dark.
            float behind = lead - std::atan2(dy, dx);
            while (behind < 0)
                behind += 6.2831853f;
            const float fade = behind < 1.6f ? (1.0f - behind / 1.6f) : 0.0f;
            // Squaring the fade makes the tail drop quickly. On the leading edge the alpha rises
            // from 0.22 at the centre to 0.55 at the rim.
            return Color(0.25f, 0.95f, 1.0f, fade * fade * 0.55f * (0.4f + 0.6f * r / radius));
        });
    canvas.composite(beam, 0, 0, 1.0f, BlendMode::Add);

    // Echoes of hosts found.
    const Point echoes[] = {{0.42f, -0.52f}, {0.7f, -0.18f}, {-0.35f, 0.4f}};
    for (const Point& e : echoes)
    {
        // The echo offsets are fractions of the radius, so the dots keep their places on the dial
        // at any size.
        const float x = cx + e.x * radius, y = cy + e.y * radius;
        Mask        dot = Mask::around(x - 3, y - 3, x + 3, y + 3, 8);
        dot.circle(x, y, 2.6f);
        canvas.glow(dot, Color::hex(0xFF3FC8), 5.0f, 1.3f);
        canvas.fillMask(dot, Color::hex(0xFFD0F4));
    }
}
} // namespace

Canvas SearchServerArt::background(int width, int height)
{
    Canvas                canvas(width, height, Color::hex(0x05020F));
    const FontFace        bold(FontFace::dejaVuPath("DejaVuSans-Bold.ttf"));
    const FontFace        plain(FontFace::dejaVuPath("DejaVuSans.ttf"));
    const float           H = static_cast<float>(height);
    const GlassPanel::Box side =
        LanScreenFrame::paint(canvas, bold, 61, {"FIND A RACE", "SERVERS ON THIS NETWORK", "HOST BY ADDRESS"})
            .side;
    LanHint::paint(canvas, plain, "No race in the list?", side.x + 16, 0.225f * H, 13.0f);
    LanHint::paint(canvas, plain, "Type the host's IP address.", side.x + 16, 0.255f * H, 13.0f);
    radar(canvas, side.x + side.w * 0.5f, 0.52f * H, 0.062f * H);

    for (const Place& row : {LanLayout::kRightRow, LanLayout::kLeftRow})
    {
        const GlassPanel::Box bay = LanScreenFrame::box(canvas, row, 0.0f);
        // The rules stand 16 pixels clear of the row and run 10 pixels past it on both sides; the
        // lower one is fainter.
        GlassPanel::rule(canvas, bay.x - 10, bay.x + bay.w + 10, bay.y - 16, 0.8f);
        GlassPanel::rule(canvas, bay.x - 10, bay.x + bay.w + 10, bay.y + bay.h + 16, 0.5f);
    }
    LanScenery::finish(canvas, 62);
    return canvas;
}
