/*
 * Composes the waiting room on an opaque canvas: the shared frame, two hint lines, a miniature
 * starting grid inside the side panel, rules around the button bay, and the grade last. The side
 * box returned by the frame fixes the horizontal positions of the hints and the grid. The grid's
 * own parts are then sized from the area it is given.
 */
#include "WaitingRoomArt.h"

#include "LanHint.h"
#include "LanLayout.h"
#include "LanScenery.h"
#include "LanScreenFrame.h"

#include "artkit/GlassPanel.h"
#include "artkit/NeonLettering.h"

#include "mediakit/TextPainter.h"

using namespace mediakit;
using LanLayout::Place;

namespace
{
// A strip of chequers, the start line.
void chequers(Canvas& canvas, float x, float y, float w, float cell)
{
    // Positions are computed from the column number, so no rounding error builds up along the
    // strip. The last column is drawn whole and may run past w by less than one cell.
    for (int column = 0; column * cell < w; ++column)
        for (int row = 0; row < 2; ++row)
            if ((column + row) % 2 == 0)
                canvas.fillRect(x + column * cell, y + row * cell, cell, cell, Color::hex(0xE8F8FF, 0.75f));
}

// Four painted slots, staggered as on a real grid, numbered from the pole.
void startGrid(Canvas& canvas, const FontFace& face, const GlassPanel::Box& area)
{
    chequers(canvas, area.x, area.y, area.w, 6.0f);
    // The 24 pixels set aside hold the two chequer rows of 6 and the space below them. For an area
    // 107.5 high a slot is about 30 high.
    const float slotW = area.w * 0.34f, slotH = (area.h - 24) * 0.36f;
    for (int slot = 0; slot < 4; ++slot)
    {
        const float x = area.x + (slot % 2 == 0 ? area.w * 0.08f : area.w * 0.56f);
        // Slots 0 and 2 stand on the left, 1 and 3 on the right half a slot lower. With slots 30
        // high the tops lie 22, 37, 63 and 78 below the area's top, and the last slot ends about
        // at its bottom edge.
        const float y = area.y + 22 + (slot / 2) * slotH * 1.35f + (slot % 2) * slotH * 0.5f;
        Mask        lines = Mask::around(x, y, x + slotW, y + slotH, 6);
        // The line is left open at the bottom, like a painted grid box.
        lines.polyline({{x, y + slotH}, {x, y}, {x + slotW, y}, {x + slotW, y + slotH}}, 1.8f, false);
        const Color tone = slot == 0 ? Color::hex(0xFFD27A) : Color::hex(0x8FF8FF);
        canvas.glow(lines, tone, 3.0f, 0.7f);
        canvas.fillMask(lines, Color::mix(tone, Color(1, 1, 1), 0.4f));

        TextPainter::Style style;
        style.layout.size = slotH * 0.55f;
        style.layout.slant = 0.15f;
        style.fill = tone.withAlpha(0.85f);
        style.glow = tone;
        style.glowRadius = 5.0f;
        style.glowStrength = 0.7f;
        style.anchor = TextPainter::Anchor::Centre;
        TextPainter::draw(canvas, face, std::to_string(slot + 1), x + slotW * 0.5f, y + slotH * 0.72f, style);
    }
}
} // namespace

Canvas WaitingRoomArt::background(int width, int height)
{
    Canvas                canvas(width, height, Color::hex(0x05020F));
    const FontFace        bold(FontFace::dejaVuPath("DejaVuSans-Bold.ttf"));
    const FontFace        plain(FontFace::dejaVuPath("DejaVuSans.ttf"));
    const float           H = static_cast<float>(height);
    const GlassPanel::Box side =
        LanScreenFrame::paint(canvas, bold, 73, {"WAITING ROOM", "DRIVERS", "STARTING GRID"}).side;
    LanHint::paint(canvas, plain, "Ready up: the host starts", side.x + 16, 0.2f * H, 13.0f);
    LanHint::paint(canvas, plain, "once every driver is set.", side.x + 16, 0.23f * H, 13.0f);
    startGrid(canvas, bold, {side.x + 22, 0.445f * H, side.w - 44, 0.14f * H});

    // This bay is given here as fractions of the picture and not taken from LanLayout, so a change
    // there does not move it.
    const GlassPanel::Box bay = LanScreenFrame::box(canvas, {0.805f, 0.84f, 0.135f, 0.065f}, 0.0f);
    GlassPanel::rule(canvas, bay.x - 10, bay.x + bay.w + 10, bay.y - 16, 0.8f);
    GlassPanel::rule(canvas, bay.x - 10, bay.x + bay.w + 10, bay.y + bay.h + 16, 0.5f);
    LanScenery::finish(canvas, 74);
    return canvas;
}
