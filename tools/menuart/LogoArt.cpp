/*
 * Draws the game's logo in two forms: the full title with streaks and subtitle, and a square icon
 * with a single letter. Both build a chrome look, let ChromeLettering paint the rendered glyphs,
 * then add light on top. Sizes are multiplied by a factor k taken from the requested size, so the
 * proportions hold at other resolutions. The chrome colours and streak shapes are written out in
 * both places and need matching edits to stay alike.
 */
#include "LogoArt.h"

#include "artkit/ChromeLettering.h"
#include "artkit/Finish.h"

#include "mediakit/FontFace.h"
#include "mediakit/TextPainter.h"

#include <algorithm>
#include <cmath>

using namespace mediakit;

namespace
{

// A four-pointed glint of light.
void sparkle(Canvas& canvas, float x, float y, float size)
{
    Mask star = Mask::around(x - size, y - size, x + size, y + size, 2);
    // Tips at full size alternate with inner corners at 0.12 of it, which pinches the shape into
    // four thin rays.
    star.polygon({{x, y - size},
                  {x + size * 0.12f, y - size * 0.12f},
                  {x + size, y},
                  {x + size * 0.12f, y + size * 0.12f},
                  {x, y + size},
                  {x - size * 0.12f, y + size * 0.12f},
                  {x - size, y},
                  {x - size * 0.12f, y - size * 0.12f}});
    canvas.glow(star, Color::hex(0xBFEFFF), size * 0.25f, 1.2f);
    canvas.fillMask(star, Color(1, 1, 1), BlendMode::Add);
    canvas.fillCircle(x, y, size * 0.12f, Color(1, 1, 1), BlendMode::Add);
}

} // namespace

Canvas LogoArt::paintTitle(int width, int height)
{
    Canvas canvas(width, height);
    // The title takes the middle 80% of the width; the margins leave room for the slant, the
    // streaks and the glow. Feathering then fades whatever glow still reaches the border, so no
    // hard edge shows.
    draw(canvas, width * 0.5f, height * 0.2f, width * 0.8f);
    Finish::featherEdges(canvas, 14.0f);
    return canvas;
}

Canvas LogoArt::paintIcon(int size)
{
    // A 64 pixel icon has k = 0.25, so the inset of 6 becomes 1.5 pixels. Strokes and glows that
    // would get too thin are held at a minimum below.
    const float k = size / 256.0f; // drawn for a 256 px icon
    Canvas      canvas(size, size);
    // The tile: a night sky fading to a warm horizon, with a thin neon edge.
    const float    inset = 6.0f * k, side = size - 2.0f * inset, radius = 46.0f * k;
    const Gradient sky{
        {0.0f, Color::hex(0x0B0630)}, {0.62f, Color::hex(0x2A0F5C)}, {1.0f, Color::hex(0x7A1F6E)}};
    canvas.fillRoundedRect(inset, inset, side, side, radius, Paint::linear(0, inset, 0, inset + side, sky));
    canvas.strokeRoundedRect(inset + 1.5f * k, inset + 1.5f * k, side - 3.0f * k, side - 3.0f * k, radius,
                             std::max(1.0f, 4.0f * k), Color::hex(0xFF4FD8, 0.9f));

    const FontFace   bold(FontFace::dejaVuPath("DejaVuSans-Bold.ttf"));
    FontFace::Layout layout;
    layout.slant = 0.22f;
    layout.size = 200.0f * k;
    const float cap = bold.capHeight(layout.size);
    // Centres the capital's own height rather than the font's line box, which also holds space
    // below the baseline.
    const float top = (size - cap) * 0.5f;
    const float width = bold.measure("Z", layout);
    // The slant pushes the letter's top to the right, so a quarter of that overhang is taken back:
    // with a cap height of 100 it is 22, and the shift is 5.5. The last term is a small nudge to
    // the right.
    const float left = size * 0.5f - width * 0.5f - cap * layout.slant * 0.25f + 8.0f * k;

    ChromeLettering::Look look;
    const float           heavy = size <= 48 ? 1.6f : 1.0f; // a rim small icons can still show
    // At 48 pixels the factor 1.6 lifts the rim from 1.3 to 2.1 pixels.
    look.rimGrow = std::max(1.0f, 7.0f * k * heavy);
    look.gapGrow = std::max(1.0f, 3.0f * k * heavy);
    look.outerSigma = std::max(1.0f, 10.0f * k);
    look.outerStrength = 0.9f;
    look.innerSigma = std::max(1.0f, 16.0f * k);
    look.innerStrength = 0.5f;
    look.chrome =
        Gradient{{0.00f, Color::hex(0xFFFFFF)}, {0.28f, Color::hex(0xB4D8FF)}, {0.47f, Color::hex(0x3D46B0)},
                 {0.50f, Color::hex(0x160F40)}, {0.53f, Color::hex(0xFF4FB0)}, {0.76f, Color::hex(0xFF9A52)},
                 {1.00f, Color::hex(0xFFF08A)}};
    // Rounding alone would lose the bevel on small icons: at 32 pixels, 0.31 becomes 0 and is
    // raised to 1.
    look.bevelDrop = std::max(1, static_cast<int>(std::lround(2.5f * k)));
    ChromeLettering::paint(canvas, bold.render("Z", left, top + cap, layout), top, top + cap, look);

    // The logo's speed streaks, off the letter's left.
    for (int i = 0; i < 3; ++i)
    {
        const float y = top + cap * (0.40f + i * 0.16f);
        // Follows the slanted edge: the higher the streak, the farther right the letter begins.
        // For a cap height of 100, the first streak lies 60 above the baseline and moves 13.2 to
        // the right.
        const float x1 = left - 2.0f * k + cap * layout.slant * (1.0f - (0.40f + i * 0.16f)) - i * 6.0f * k;
        // Lower streaks are shorter, and the left end is held inside the tile's border.
        const float x0 = std::max(inset + 10.0f * k, x1 - (52.0f - i * 12.0f) * k);
        // The extra margin gives the glow room to fade out before the mask ends.
        Mask        streak = Mask::around(x0, y - 4, x1, y + 4, static_cast<int>(14 * k) + 2);
        streak.capsule({x0, y}, {x1, y}, std::max(0.8f, (5.0f - i) * k));
        const Gradient fade{{0.0f, Color::hex(0x4FF3FF, 0.0f)}, {1.0f, Color::hex(0x4FF3FF, 1.0f)}};
        const Paint    paint = Paint::linear(x0, y, x1, y, fade);
        canvas.glow(streak, paint, 4.0f * k, 1.0f);
        canvas.fillMask(streak, paint, BlendMode::Add);
    }
    // Below 64 pixels the rays would be about five pixels long or less, a blot rather than a
    // glint.
    if (size >= 64)
        sparkle(canvas, left + width * 0.92f, top + cap * 0.05f, 22.0f * k);
    return canvas;
}

void LogoArt::draw(Canvas& canvas, float cx, float top, float titleWidth)
{
    const FontFace    bold(FontFace::dejaVuPath("DejaVuSans-Bold.ttf"));
    const std::string title = "ZENTRAVOXEL";
    const float       k = titleWidth / 860.0f; // everything below is drawn for an 860 px title

    FontFace::Layout layout;
    layout.slant = 0.22f;
    layout.tracking = -2.0f * k;
    layout.size = 100.0f;
    // Measures at a trial size of 100, then scales by wanted over measured width: 860 wanted and
    // 800 measured give 107.5. The cap height and baseline depend on this size, so they come after
    // it.
    layout.size *= titleWidth / bold.measure(title, layout);
    const float cap = bold.capHeight(layout.size);
    const float baseline = top + cap;
    // Half of the slant's overhang goes to the left, so that the leaning title looks centred on
    // cx.
    const float left = cx - titleWidth * 0.5f - cap * layout.slant * 0.5f;

    // Neon rim: a wide magenta glow, the rim itself in hot pink, a dark gap, then the chrome with a
    // bevel of light on the upper edges of the letters.
    ChromeLettering::Look look;
    look.rimGrow = 7.0f * k;
    look.gapGrow = 3.5f * k;
    look.outerSigma = 16.0f * k;
    look.outerStrength = 1.1f;
    look.innerSigma = 24.0f * k;
    look.innerStrength = 0.6f;
    look.chrome =
        Gradient{{0.00f, Color::hex(0xFFFFFF)}, {0.28f, Color::hex(0xB4D8FF)}, {0.47f, Color::hex(0x3D46B0)},
                 {0.50f, Color::hex(0x160F40)}, {0.53f, Color::hex(0xFF4FB0)}, {0.76f, Color::hex(0xFF9A52)},
                 {1.00f, Color::hex(0xFFF08A)}};
    look.bevelDrop = std::max(1, static_cast<int>(std::lround(2.5f * k)));
    ChromeLettering::paint(canvas, bold.render(title, left, baseline, layout), top, baseline, look);

    // Speed streaks running off the left of the title.
    for (int i = 0; i < 3; ++i)
    {
        const float y = top + cap * (0.58f + i * 0.16f);
        // The same slant correction as in the icon, with a step of 10 units to the left per
        // streak. Lengths fall from 70 to 54 and 38, widths from 5 to 4 and 3.
        const float x1 = left - 8.0f * k - i * 10.0f * k + cap * layout.slant * (1.0f - (0.58f + i * 0.16f));
        const float x0 = x1 - (70.0f - i * 16.0f) * k;
        Mask        streak = Mask::around(x0, y - 4, x1, y + 4, static_cast<int>(20 * k) + 2);
        streak.capsule({x0, y}, {x1, y}, (5.0f - i) * k);
        const Gradient fade{{0.0f, Color::hex(0x4FF3FF, 0.0f)}, {1.0f, Color::hex(0x4FF3FF, 1.0f)}};
        const Paint    paint = Paint::linear(x0, y, x1, y, fade);
        canvas.glow(streak, paint, 6.0f * k, 1.0f);
        canvas.fillMask(streak, paint, BlendMode::Add);
    }

    sparkle(canvas, left + titleWidth * 0.74f, top + cap * 0.06f, 26.0f * k);

    // Subtitle with thin rules either side.
    TextPainter::Style sub;
    sub.layout.size = 30.0f * k;
    sub.layout.slant = 0.22f;
    sub.layout.tracking = 12.0f * k;
    sub.fill = Color::hex(0xDFFCFF);
    sub.glow = Color::hex(0x2EE6FF);
    sub.glowRadius = 6.0f * k;
    sub.glowStrength = 1.6f;
    sub.outline = Color::hex(0x041028, 0.9f);
    sub.outlineWidth = 2.0f * k;
    sub.anchor = TextPainter::Anchor::Centre;
    const std::string subtitle = "ARCADE RACING";
    // The y passed to the painter is a baseline, so the subtitle's cap height is added to leave a
    // clear gap of 34 units under the title.
    const float       subY = baseline + 34.0f * k + bold.capHeight(sub.layout.size);
    // Needs the finished layout, since tracking widens the text. The painter centres with the same
    // measurement, so the rules below start at equal distances from both ends.
    const float       subHalf = bold.measure(subtitle, sub.layout) * 0.5f;
    for (float side : {-1.0f, 1.0f})
    {
        const float inner = cx + side * (subHalf + 22.0f * k), outer = cx + side * titleWidth * 0.46f;
        const float ly = subY - bold.capHeight(sub.layout.size) * 0.5f;
        // On the left side inner is greater than outer, so the box sorts them; the gradient keeps
        // the original order and fades away from the text on both sides.
        Mask        line = Mask::around(std::min(inner, outer), ly - 3, std::max(inner, outer), ly + 3, 12);
        line.capsule({inner, ly}, {outer, ly}, 2.2f * k);
        const Gradient fade{{0.0f, Color::hex(0x7FF6FF, 1.0f)}, {1.0f, Color::hex(0xFF4FD8, 0.0f)}};
        const Paint    paint = Paint::linear(inner, ly, outer, ly, fade);
        canvas.glow(line, paint, 4.0f * k, 1.2f);
        canvas.fillMask(line, paint, BlendMode::Add);
    }
    TextPainter::draw(canvas, bold, subtitle, cx, subY, sub);
}
