/*
 * Paints the message box panel and the two states of a menu button, each on a new canvas that is
 * returned to the caller. The message box hands its shape and a filled-in Look to GlassPanel,
 * which paints the body before the caption strip and the trim after it. The button builds its
 * slanted face itself and borrows just the brushing from GlassPanel. Both keep a fixed margin
 * inside the requested size, so the visible face is smaller than the canvas and its glow has room.
 */
#include "PanelArt.h"

#include "artkit/GlassPanel.h"

using namespace mediakit;

namespace
{

// The message box's glass: thicker than the track screens' panels, with a wider sheen and brackets.
GlassPanel::Look messageGlass()
{
    // Fields that aren't set here keep the defaults of GlassPanel::Look.
    GlassPanel::Look look;
    look.radius = 18.0f;
    look.glass = Gradient{{0.0f, Color::hex(0x1E1640, 0.94f)},
                          {0.22f, Color::hex(0x120B2A, 0.93f)},
                          {1.0f, Color::hex(0x08051A, 0.95f)}};
    look.haloSigma = 6.0f;
    look.haloStrength = 0.5f;
    look.brushSeed = 4;
    look.brushScaleY = 0.6f;
    look.brushAmount = 0.035f;
    look.sheenDepth = 0.45f;
    look.sheenAlpha = 0.1f;
    look.edge =
        Gradient{{0.0f, Color::hex(0x8FF8FF)}, {0.5f, Color::hex(0x3FC8FF)}, {1.0f, Color::hex(0xFF3FC8)}};
    look.edgeWidth = 2.0f;
    look.edgeInset = 1.0f;
    // One less than the outer radius of 18, matching the inset of 1, so the edge line's corners
    // run concentric with the glass.
    look.edgeRadius = 17.0f;
    look.bracketInset = 6.0f;
    look.bracketArm = 34.0f;
    look.bracketWidth = 3.0f;
    // Makes the lower brackets match the upper ones, whose colour is left at its default; the
    // bright core is then set for both.
    look.bracketBottom = look.bracketTop;
    look.bracketTopCore = look.bracketBottomCore = Color::hex(0xE8FDFF);
    return look;
}

} // namespace

Canvas PanelArt::messageBox(int width, int height)
{
    Canvas                 canvas(width, height);
    const float            margin = 12.0f;
    // The margin comes off both sides: a 400 by 200 request gives a box of 376 by 176. Width and
    // height must exceed 24 for a box to remain.
    const GlassPanel::Box  box{margin, margin, width - 2 * margin, height - 2 * margin};
    const GlassPanel::Look look = messageGlass();
    const float            x = box.x, y = box.y, w = box.w, radius = look.radius;
    GlassPanel::body(canvas, box, look);

    // Caption strip along the top, with a neon underline.
    const float captionH = 40.0f;
    Mask        caption = Mask::around(x, y, x + w, y + captionH, 2);
    // The shape is made one radius taller than the strip, so its lower rounded corners fall below
    // y + 40. Subtracting the rectangle there leaves round corners at the top and a straight lower
    // edge.
    caption.roundedRect(x, y, w, captionH + radius, radius);
    Mask below = Mask::around(x, y + captionH, x + w, y + captionH + radius + 2, 2);
    below.roundedRect(x - 2, y + captionH, w + 4, radius + 4, 0);
    caption.subtract(below);
    const Gradient strip{{0.0f, Color::hex(0x3A2A7A, 0.8f)}, {1.0f, Color::hex(0x1A1240, 0.5f)}};
    canvas.fillMask(caption, Paint::linear(0, y, 0, y + captionH, strip));
    const Gradient lineRamp{{0.0f, Color::hex(0xFF3FC8, 0.0f)},
                            {0.2f, Color::hex(0xFF3FC8)},
                            {0.8f, Color::hex(0x3FF0FF)},
                            {1.0f, Color::hex(0x3FF0FF, 0.0f)}};
    // The line starts 18 pixels in, the same as the corner radius, but its ramp spans the full box
    // width. In a box 376 wide it therefore begins at 18 / 376 = 0.05 of the ramp, about a quarter
    // of full strength.
    GlassPanel::line(canvas, x + 18, x + w - 18, y + captionH, Paint::linear(x, 0, x + w, 0, lineRamp), 1.6f,
                     1.0f);

    // The trim has to follow the caption, or the strip would cover the upper edge and brackets.
    GlassPanel::trim(canvas, box, look);
    return canvas;
}

Canvas PanelArt::menuButton(int width, int height, bool lit)
{
    Canvas                   canvas(width, height);
    const float              margin = 5.0f;
    const float              x = margin, y = margin, w = width - 2 * margin, h = height - 2 * margin;
    // A button 50 high has a face of 40, and so a slant of 14 pixels.
    const float              slant = h * 0.35f; // the face leans forward like the logo
    // Clockwise from the upper left. The top edge is shifted right by the slant and the bottom
    // edge ends short by the same amount, so both sides stay parallel.
    const std::vector<Point> face = {{x + slant, y}, {x + w, y}, {x + w - slant, y + h}, {x, y + h}};

    Mask body = Mask::around(x, y, x + w, y + h, 2);
    body.polygon(face);
    // Painted before the face, which then covers the inside and leaves the glow showing around the
    // outline.
    if (lit)
        canvas.glow(body, Color::hex(0xFF3FC8), 3.5f, 0.9f);

    // The two close stops at 0.48 and 0.52 make a near-hard break halfway down, like a horizon
    // mirrored in polished metal. Both states use the same stops, so the break doesn't move when
    // the button lights up.
    const Gradient fill = lit ? Gradient{{0.0f, Color::hex(0xFF6AD5, 0.95f)},
                                         {0.48f, Color::hex(0xB0209A, 0.95f)},
                                         {0.52f, Color::hex(0x7A0C78, 0.95f)},
                                         {1.0f, Color::hex(0xFF7A3D, 0.95f)}}
                              : Gradient{{0.0f, Color::hex(0x2C2458, 0.9f)},
                                         {0.48f, Color::hex(0x16103A, 0.9f)},
                                         {0.52f, Color::hex(0x0C0826, 0.9f)},
                                         {1.0f, Color::hex(0x1A1446, 0.9f)}};
    canvas.fillMask(body, Paint::linear(0, y, 0, y + h, fill));
    GlassPanel::brush(canvas, body, lit ? 6 : 5, 0.01f, 0.6f, lit ? 0.05f : 0.04f);

    // Top gloss.
    Mask gloss = Mask::around(x, y, x + w, y + h * 0.5f, 2);
    // The lower corners follow the slanted sides 45 percent of the way down, where 0.55 of the
    // slant is left on the left and 0.45 is used up on the right. With a slant of 14 that is 7.7
    // and 6.3 pixels, plus the inset of 2.
    gloss.polygon({{x + slant + 2, y + 2},
                   {x + w - 2, y + 2},
                   {x + w - 2 - slant * 0.45f, y + h * 0.45f},
                   {x + 2 + slant * 0.55f, y + h * 0.45f}});
    // Reaches zero exactly at the polygon's lower edge, so the gloss ends without a visible seam.
    const Gradient glossRamp{{0.0f, Color(1, 1, 1, lit ? 0.35f : 0.14f)}, {1.0f, Color(1, 1, 1, 0.0f)}};
    canvas.fillMask(gloss, Paint::linear(0, y, 0, y + h * 0.45f, glossRamp), BlendMode::Screen);

    // Edge and the accent bar on the left.
    Mask edge = Mask::around(x, y, x + w, y + h, 3);
    edge.polyline(face, 1.6f, true);
    const Color edgeTone = lit ? Color::hex(0xFFE8FA) : Color::hex(0x4FE0FF);
    canvas.fillMask(edge, edgeTone.withAlpha(lit ? 1.0f : 0.85f));
    Mask accent = Mask::around(x, y, x + slant + 14, y + h, 2);
    // A bar 6 pixels wide that leans by the same slant and stops 5 pixels short of top and bottom;
    // the face must be more than 10 high or its ends would cross.
    accent.polygon(
        {{x + slant + 6, y + 5}, {x + slant + 12, y + 5}, {x + 12, y + h - 5}, {x + 6, y + h - 5}});
    const Color accentTone = lit ? Color::hex(0xFFF3A0) : Color::hex(0x3FF0FF);
    canvas.glow(accent, accentTone, 3.0f, 1.0f);
    canvas.fillMask(accent, accentTone);
    return canvas;
}
