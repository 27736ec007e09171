/*
 * Paints the speedometer's dial, its needle, the strip of nitrous cells and the plate that
 * announces a full charge. The dial lays down glass and rim, then hands its centre and scale to
 * helpers for the gauge track, ticks and numbers; these take their speed angles from one function,
 * so marks, red line and digits stay aligned. The needle and the plate scale by height, so a wider
 * picture makes them longer rather than thicker. The cells are computed pixel by pixel. Elsewhere
 * the order of calls matters, since later shapes cover earlier ones.
 */
#include "MeterArt.h"

#include "HudLayout.h"
#include "HudStyle.h"

#include "artkit/Finish.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace mediakit;
using namespace HudStyle;

namespace
{
// Dial angle of a speed, degrees anticlockwise from +x.
float dialAngle(float speed)
{
    // Rising speed turns clockwise, hence the minus: 0 sits at kSweepStart and kTopSpeed lies a
    // full kSweep further on.
    return HudLayout::kSweepStart - speed * HudLayout::kSweep / HudLayout::kTopSpeed;
}

Point polar(float cx, float cy, float r, float degrees)
{
    // The sine is subtracted because picture y grows downwards; 90 degrees lands r pixels above
    // the centre.
    const float a = degrees * 3.14159265f / 180.0f;
    return {cx + r * std::cos(a), cy - r * std::sin(a)};
}

void paintTicks(Canvas& canvas, float c, float s)
{
    const float redLine = 330.0f;
    for (int v = 0; v <= 400; v += 10)
    {
        // Multiples of 50 start further in, at radius 60 instead of 66; both kinds end at 73, so
        // their outer ends form one circle.
        const bool  major = v % 50 == 0;
        const float a = dialAngle(static_cast<float>(v));
        const Point p0 = polar(c, c, (major ? 60.0f : 66.0f) * s, a);
        const Point p1 = polar(c, c, 73.0f * s, a);
        // On the dial's right half the inner end is the left one, on the left half it is the right
        // one, so the box takes minimum and maximum. The margin leaves room for the halo.
        Mask        tick = Mask::around(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x),
                                        std::max(p0.y, p1.y), static_cast<int>(12 * s));
        tick.capsule(p0, p1, (major ? 2.4f : 1.1f) * s);
        const bool  hot = v >= redLine;
        const Color core =
            hot ? Color::hex(0xFFB3F0) : (major ? Color::hex(kIce) : Color::hex(0x8FDFFF, 0.75f));
        const Color halo = hot ? Color::hex(kMagenta) : Color::hex(kCyan);
        neon(canvas, tick, core, halo, (major ? 2.2f : 1.4f) * s, major ? 1.0f : 0.5f);
    }
    // The red line: a hot band outside the ticks from 330 to the end.
    Mask band =
        arcBand(c, c, 73.5f * s, 75.5f * s, dialAngle(redLine), dialAngle(400.0f), static_cast<int>(10 * s));
    // The band starts at the angle of the 330 tick, the first one painted hot, because both go
    // through dialAngle with the same redLine.
    neon(canvas, band, Color::hex(0xFF7ADF), Color::hex(kMagenta), 2.5f * s, 1.2f);
}

void paintNumbers(Canvas& canvas, float c, float s)
{
    TextPainter::Style style;
    style.layout.size = 10.5f * s;
    style.layout.slant = 0.12f;
    style.fill = Color::hex(0xDDF9FF);
    style.glow = Color::hex(kCyan, 0.8f);
    style.glowRadius = 2.0f * s;
    style.glowStrength = 0.7f;
    style.anchor = TextPainter::Anchor::Centre;
    const float cap = condensedFace().capHeight(style.layout.size);
    for (int v = 0; v <= 400; v += 50)
    {
        const Point p = polar(c, c, 50.0f * s, dialAngle(static_cast<float>(v)));
        // The style is reused from one number to the next, so the pink set at 350 also holds for
        // 400. This relies on v only rising.
        if (v >= 350)
            style.fill = Color::hex(0xFFC2F2);
        // Half the cap height is added to y so that the digits' middle, not their baseline, falls
        // on the dial point.
        TextPainter::draw(canvas, condensedFace(), std::to_string(v), p.x, p.y + cap * 0.5f, style);
    }
}

void paintGaugeTrack(Canvas& canvas, float c, float s)
{
    const float a0 = HudLayout::kSweepStart, a1 = HudLayout::kSweepStart - HudLayout::kSweep;
    // The track reaches 1.5 units past the cells on both sides, which leaves a dark border between
    // them and the edge lines drawn below at the same two radii.
    Mask        track =
        arcBand(c, c, (HudLayout::kGaugeInner - 1.5f) * s, (HudLayout::kGaugeOuter + 1.5f) * s, a0, a1, 4);
    canvas.fillMask(track, Color::hex(0x0B0620, 0.95f));
    // Faint outlines of the cells, so an empty ring still reads as a gauge.
    for (int i = 0; i < HudLayout::kGaugeSegments; ++i)
    {
        const float step = HudLayout::kSweep / HudLayout::kGaugeSegments;
        // Each end is trimmed by 14% of a step, so a cell fills 72% of it and 28% stays open
        // between neighbours. The angles fall with i because the ring runs clockwise from a0.
        Mask        cell = arcBand(c, c, HudLayout::kGaugeInner * s, HudLayout::kGaugeOuter * s,
                                   a0 - i * step - step * 0.14f, a0 - (i + 1) * step + step * 0.14f, 2);
        canvas.fillMask(cell, Color::hex(0x2A1B5A, 0.9f));
    }
    for (float r : {HudLayout::kGaugeInner - 1.5f, HudLayout::kGaugeOuter + 1.5f})
    {
        // a0 is the larger angle, so adding half a degree there and taking half off a1 carries the
        // line slightly past both ends of the track.
        Mask edge =
            arcBand(c, c, r * s - 0.6f * s, r * s + 0.6f * s, a0 + 0.5f, a1 - 0.5f, static_cast<int>(6 * s));
        neon(canvas, edge, Color::hex(0x6A58C8, 0.9f), Color::hex(kViolet), 1.5f * s, 0.5f);
    }
    // "N2O" at the ring's empty end.
    TextPainter::Style label;
    label.layout.size = 8.0f * s;
    label.layout.slant = 0.15f;
    label.fill = Color::hex(kPink);
    label.glow = Color::hex(kMagenta);
    label.glowRadius = 2.0f * s;
    label.anchor = TextPainter::Anchor::Centre;
    // Adding to a0 steps anticlockwise, away from the sweep, so the label stands just before the
    // first cell instead of on it.
    const Point p = polar(c, c, 84.0f * s, a0 + 12.0f);
    TextPainter::draw(canvas, condensedFace(), "N2O", p.x, p.y + 3.0f * s, label);
}
} // namespace

Canvas MeterArt::face(int size)
{
    Canvas      canvas(size, size);
    const float s = size / HudLayout::kMeterPanel; // picture pixels per screen pixel
    const float c = size * 0.5f;

    // Smoked glass disc with a neon rim.
    const Gradient glass{{0.0f, Color::hex(0x1E1248, 0.86f)},
                         {0.7f, Color::hex(0x0C0826, 0.9f)},
                         {1.0f, Color::hex(0x05030F, 0.93f)}};
    canvas.fillCircle(c, c, HudLayout::kMeterDisc * s, Paint::radial(c, c, HudLayout::kMeterDisc * s, glass));
    // The box ends 10 units above the centre, where the ramp below has become fully clear, so the
    // circle's lower part is cut off without a visible edge.
    Mask sheen = Mask::around(c - 70 * s, c - 86 * s, c + 70 * s, c - 10 * s, 2);
    sheen.circle(c, c - 40 * s, 60 * s);
    const Gradient sheenRamp{{0.0f, Color(0.7f, 0.8f, 1.0f, 0.07f)}, {1.0f, Color(0.7f, 0.8f, 1.0f, 0.0f)}};
    canvas.fillMask(sheen, Paint::linear(0, c - 90 * s, 0, c - 10 * s, sheenRamp), BlendMode::Screen);
    Mask rim = arcBand(c, c, (HudLayout::kMeterDisc - 1.4f) * s, HudLayout::kMeterDisc * s, 0, 360, 8);
    const Gradient rimRamp{
        {0.0f, Color::hex(0x8FF8FF)}, {0.55f, Color::hex(0x3FC8FF)}, {1.0f, Color::hex(kMagenta)}};
    const Paint rimPaint =
        Paint::linear(0, c - HudLayout::kMeterDisc * s, 0, c + HudLayout::kMeterDisc * s, rimRamp);
    neon(canvas, rim, rimPaint, rimPaint, 2.5f * s, 0.9f);

    // The helpers paint straight onto the glass, so they have to come after it; the digit window
    // and the pivot's collar follow on top.
    paintGaugeTrack(canvas, c, s);
    paintTicks(canvas, c, s);
    paintNumbers(canvas, c, s);

    // The digit window below the pivot, and the unit under it.
    const float wx = 76.0f * s, wy = 114.0f * s, ww = 48.0f * s, wh = 32.0f * s;
    // The window is placed in fixed panel units: 76 + 48 / 2 = 100, the middle of a panel 200
    // units wide. It does not follow c, so a different kMeterPanel would move it off centre.
    canvas.fillRoundedRect(wx, wy, ww, wh, 4.0f * s, Color::hex(0x030210, 0.92f));
    canvas.strokeRoundedRect(wx, wy, ww, wh, 4.0f * s, 1.0f * s, Color::hex(kCyan, 0.55f));
    TextPainter::Style unit;
    unit.layout.size = 8.5f * s;
    unit.layout.tracking = 1.0f * s;
    unit.fill = Color::hex(0xFF8AE6);
    unit.glow = Color::hex(kMagenta, 0.8f);
    unit.glowRadius = 1.6f * s;
    unit.anchor = TextPainter::Anchor::Centre;
    TextPainter::draw(canvas, condensedFace(), "KM/H", c, 160.0f * s, unit);

    // The pivot's collar; the needle's own hub turns on top of it.
    canvas.fillCircle(c, c, 9.0f * s, Color::hex(0x140C34));
    Mask collar = arcBand(c, c, 8.0f * s, 9.2f * s, 0, 360, 6);
    neon(canvas, collar, Color::hex(kCyan), Color::hex(kCyan), 1.5f * s, 0.6f);
    return canvas;
}

Canvas MeterArt::needle(int width, int height)
{
    Canvas      canvas(width, height);
    const float pivot = width * 0.5f, mid = height * 0.5f;
    // k is 1 for a picture 44 pixels high and sets the thicknesses, the hub and the inset of the
    // tip. The blade's length comes from the width, as it runs from the tip at the left to the
    // pivot in the middle.
    const float k = height / 44.0f;
    const float tip = 10.0f * k;

    Mask blade = Mask::around(tip, mid - 6 * k, pivot, mid + 6 * k, static_cast<int>(12 * k));
    // The blade widens from 1.6 k at the tip to 11 k shortly before the pivot, then runs straight
    // into the hub.
    blade.polygon({{tip, mid - 0.8f * k},
                   {pivot - 6 * k, mid - 5.5f * k},
                   {pivot, mid - 5.5f * k},
                   {pivot, mid + 5.5f * k},
                   {pivot - 6 * k, mid + 5.5f * k},
                   {tip, mid + 0.8f * k}});
    const Gradient hot{
        {0.0f, Color::hex(0xFFE4F8)}, {0.35f, Color::hex(0xFF6AD8)}, {1.0f, Color::hex(0xC81FA8)}};
    canvas.glow(blade, Color::hex(kMagenta), 3.2f * k, 1.4f);
    canvas.fillMask(blade, Paint::linear(tip, 0, pivot, 0, hot));
    Mask core = Mask::around(tip, mid - 2 * k, pivot, mid + 2 * k, 2);
    core.polygon({{tip + 2 * k, mid - 0.3f * k},
                  {pivot, mid - 1.6f * k},
                  {pivot, mid + 1.6f * k},
                  {tip + 2 * k, mid + 0.3f * k}});
    // Screen blending only brightens, so this narrow streak lights the middle of the blade and
    // leaves the coloured flanks as they are.
    canvas.fillMask(core, Color(1, 1, 1, 0.9f), BlendMode::Screen);

    // A short counterweight behind the pivot, then the hub.
    Mask tail = Mask::around(pivot, mid - 5 * k, pivot + 46 * k, mid + 5 * k, static_cast<int>(8 * k));
    // The tail begins at the pivot itself: 13 k of its 44 k disappear under the hub and 31 k show
    // behind it.
    tail.roundedRect(pivot, mid - 4 * k, 44 * k, 8 * k, 4 * k);
    neon(canvas, tail, Color::hex(0x3A1F70), Color::hex(kViolet), 2.0f * k, 0.8f);
    // Painted after blade and tail so that the hub hides the place where they meet.
    canvas.fillCircle(pivot, mid, 13.0f * k, Color::hex(0x1A1040));
    Mask hubRing = arcBand(pivot, mid, 11.0f * k, 13.5f * k, 0, 360, static_cast<int>(6 * k));
    neon(canvas, hubRing, Color::hex(kIce), Color::hex(kCyan), 2.0f * k, 0.9f);
    canvas.fillCircle(pivot, mid, 4.5f * k, Color::hex(0xFF8AE6));
    return canvas;
}

Canvas MeterArt::energyCells(int width, int height)
{
    Canvas         canvas(width, height);
    const Gradient ramp{{0.0f, Color::hex(kCyan)},
                        {0.45f, Color::hex(0x5A6BFF)},
                        {0.7f, Color::hex(kViolet)},
                        {0.88f, Color::hex(kMagenta)},
                        {1.0f, Color::hex(kOrange)}};
    // Kept as a fraction, so the cells still spread evenly over the strip when the width does not
    // divide by the number of segments.
    const float    cell = static_cast<float>(width) / HudLayout::kGaugeSegments;
    // A tenth of the height, rounded down but at least one row: 64 pixels give 6 rows on each
    // side.
    const int      edge = std::max(1, height / 10); // cut-out rows above and below the cells
    canvas.apply(
        [&](int x, int y, const Color&)
        {
            // Hard-edged cut-outs: the race drops pure white pixels, so there is no grey fringe.
            const float inCell = std::fmod(static_cast<float>(x), cell);
            // The gap is the first 22% of each cell. With cells 32 pixels wide the limit is 7.04,
            // so columns 0 to 7 are white.
            if (y < edge || y >= height - edge || inCell < cell * 0.22f)
                return Color(1, 1, 1, 1);
            // Only rows between the cut-outs get here, so the divisor is above zero even for a
            // very low picture.
            const float v = (y + 0.5f - edge) / (height - 2.0f * edge); // 0 outer edge .. 1 inner edge
            // Full brightness in the middle of the cell and 0.55 at its two edges, which makes it
            // look round like a tube.
            const float tube = 0.55f + 0.45f * std::sin(v * 3.14159265f);
            Color       base = ramp.sample((x + 0.5f) / width).scaled(tube);
            // A highlight off the middle: strongest at v = 0.32 with a weight of 0.45, and gone
            // 1/7 to either side, at about 0.18 and 0.46.
            const float shine = std::max(0.0f, 1.0f - std::fabs(v - 0.32f) * 7.0f) * 0.45f;
            base = Color::mix(base, Color(0.93f, 0.97f, 1.0f), shine);
            // Never "almost white": the race would cut it out.
            return Color(std::min(base.r, 0.97f), std::min(base.g, 0.97f), std::min(base.b, 0.97f), 1.0f);
        });
    return canvas;
}

Canvas MeterArt::energyReady(int width, int height)
{
    Canvas      canvas(width, height);
    const float k = height / 64.0f;

    // A slanted glass plate with a neon edge.
    const float        x0 = 14 * k, x1 = width - 14 * k, y0 = 10 * k, y1 = height - 10 * k, lean = 10 * k;
    // The lean pulls the top left and bottom right corners inwards by 10 k, so the slanted plate
    // stays within x0 to x1. Fill and outline use this same list and so keep the same shape.
    std::vector<Point> plate = {{x0 + lean, y0}, {x1, y0}, {x1 - lean, y1}, {x0, y1}};
    Mask               body = Mask::around(x0, y0, x1, y1, static_cast<int>(12 * k));
    body.polygon(plate);
    canvas.glow(body, Color::hex(kMagenta), 6.0f * k, 0.6f);
    const Gradient glass{{0.0f, Color::hex(0x2A0F4A, 0.9f)}, {1.0f, Color::hex(0x12082A, 0.9f)}};
    canvas.fillMask(body, Paint::linear(0, y0, 0, y1, glass));
    Mask outline = Mask::around(x0, y0, x1, y1, static_cast<int>(8 * k));
    outline.polyline(plate, 2.0f * k, true);
    neon(canvas, outline, Color::hex(0xFF9AEA), Color::hex(kMagenta), 2.5f * k, 1.0f);

    TextPainter::Style title;
    title.layout.size = 27.0f * k;
    title.layout.slant = 0.2f;
    title.layout.tracking = 2.0f * k;
    title.fill = Paint::linear(0, 18 * k, 0, 46 * k,
                               Gradient{{0.0f, Color::hex(0xFFFFFF)}, {1.0f, Color::hex(0x8FF0FF)}});
    title.glow = Color::hex(kCyan);
    title.glowRadius = 4.0f * k;
    title.glowStrength = 1.3f;
    title.anchor = TextPainter::Anchor::Centre;
    // Centred at 42% of the width, left of the middle, because the key cap takes up the right end.
    TextPainter::draw(canvas, boldFace(), "NITRO READY", width * 0.42f, 42.0f * k, title);

    // The key cap.
    const float kx = width - 120 * k, ky = 17 * k, kw = 86 * k, kh = 30 * k;
    // The cap is placed from the right: it starts 120 k before the border and is 86 k wide,
    // leaving 34 k. Inset and lean take 24 k at the plate's lower corner, so the cap stays on the
    // glass.
    canvas.fillRoundedRect(kx, ky, kw, kh, 6 * k, Color::hex(0x0A0620, 0.95f));
    canvas.strokeRoundedRect(kx, ky, kw, kh, 6 * k, 1.6f * k, Color::hex(kGold));
    TextPainter::Style key;
    key.layout.size = 17.0f * k;
    key.layout.tracking = 1.5f * k;
    key.fill = Color::hex(0xFFE98A);
    key.glow = Color::hex(kOrange, 0.8f);
    key.glowRadius = 2.5f * k;
    key.anchor = TextPainter::Anchor::Centre;
    TextPainter::draw(canvas, condensedFace(), "CTRL", kx + kw * 0.5f, ky + kh * 0.5f + 6.5f * k, key);
    // Comes last so that it works on the finished picture, including the plate's halo, which can
    // spread over the 10 k between plate and border.
    Finish::featherEdges(canvas, 4.0f * k);
    return canvas;
}
