/*
 * Paints a loading screen's backdrop, the face and track of its progress bar, a wheel sign and a
 * panel of key hints. Each method returns its own canvas and shares no state with the others. The
 * backdrop is a full landscape built from back to front and finished with bloom, vignette and
 * grain, while the other four are small shapes on a canvas that is left clear around them.
 */
#include "LoadingArt.h"

#include "artkit/Finish.h"
#include "artkit/Landscape.h"
#include "artkit/NeonGround.h"
#include "artkit/NightSky.h"
#include "artkit/RetroSun.h"

#include "mediakit/FontFace.h"
#include "mediakit/TextPainter.h"

#include <cmath>

using namespace mediakit;

Canvas LoadingArt::background(int width, int height)
{
    Canvas           canvas(width, height, Color(0, 0, 0, 1));
    const float      horizon = height * 0.6f;
    // One view serves the grid, the chequered line and the sun's position, so all three keep to
    // the same vanishing point. It sits at 0.62 of the width, right of the middle.
    const GroundView view{width * 0.62f, horizon, (height - horizon) * 1.0f, width * 0.14f};
    // The stops at 0.6 and 0.601 make a hard break from sunset to ground. They must match the 0.6
    // used for the horizon, or a strip of the wrong colour appears above or below it.
    NightSky::ramp(canvas, Gradient{{0.0f, Color::hex(0x02040E)},
                                    {0.35f, Color::hex(0x0B0A2E)},
                                    {0.52f, Color::hex(0x3A1257)},
                                    {0.6f, Color::hex(0xF0604A)},
                                    {0.601f, Color::hex(0x07030F)},
                                    {1.0f, Color::hex(0x030106)}});
    NightSky::haze(canvas, 41, 0.0f, horizon * 0.7f, Color::hex(0x2C5CB0, 0.3f));
    NightSky::stars(canvas, 43, 360, horizon * 0.75f);
    // The sun's centre is 0.05 of the height above the horizon and its radius is 0.13, so the full
    // circle would reach 0.08 below it. The floor is painted next and covers that part, and the
    // reflection has to follow the floor to remain visible.
    RetroSun::paint(canvas, view.vanishX, horizon - height * 0.05f, height * 0.13f);
    NeonGround::floor(canvas, horizon, Gradient{{0.0f, Color::hex(0x100420)}, {1.0f, Color::hex(0x040108)}});
    RetroSun::reflection(canvas, view.vanishX, horizon, height * 0.13f, Color::hex(0xFF7A5A, 0.45f));
    // The mountains stop at half the width and the skyline starts at 0.7, which leaves a gap
    // around the sun at 0.62. Their outer ends run past the canvas sides.
    Landscape::mountains(canvas, 47, -40, width * 0.5f, horizon + 1, height * 0.12f, Color::hex(0x170630),
                         Color::hex(0x4FC8FF));
    Landscape::skyline(canvas, 53, width * 0.7f, width + 20.0f, horizon + 1, height * 0.09f);
    NeonGround::horizonGlow(canvas, horizon, Color::hex(0xFF6A3D));
    NeonGround::grid(canvas, view, Color::hex(0x3BA8FF), NeonGround::GridLook(), 0.6f);

    // A chequered start line across the ground, drawn in perspective.
    for (int row = 0; row < 2; ++row)
        for (int cell = -10; cell < 10; ++cell)
        {
            // Comparing with 0 also works for negative cells, where the remainder is 0 or -1. A
            // test for 1 would lose squares on the left half.
            if ((cell + row) % 2 == 0)
                continue;
            // The two rows meet at depth 2.32 and together run from 2.2 to 2.44. The cells are
            // half a unit wide and cover world x from -5 to 5.
            const float z0 = 2.2f + row * 0.12f, z1 = z0 + 0.12f;
            const float x0 = cell * 0.5f, x1 = x0 + 0.5f;
            canvas.fillPolygon({{view.x(x0, z0), view.y(z0)},
                                {view.x(x1, z0), view.y(z0)},
                                {view.x(x1, z1), view.y(z1)},
                                {view.x(x0, z1), view.y(z1)}},
                               Color(0.95f, 0.95f, 1.0f, 0.75f));
        }

    const FontFace     bold(FontFace::dejaVuPath("DejaVuSans-Bold.ttf"));
    TextPainter::Style title;
    title.layout.size = height * 0.085f;
    title.layout.slant = 0.22f;
    // The ramp is placed in canvas coordinates and ends on the text's baseline at 0.2 of the
    // height, so moving the title means moving the ramp with it.
    title.fill = Paint::linear(0, height * 0.1f, 0, height * 0.2f,
                               Gradient{{0.0f, Color::hex(0xFFF3C4)}, {1.0f, Color::hex(0xFF8A2B)}});
    title.outline = Color::hex(0x2A0838);
    title.outlineWidth = 3.0f;
    title.glow = Color::hex(0xFF4F9A, 0.9f);
    title.glowRadius = 14.0f;
    title.anchor = TextPainter::Anchor::Centre;
    TextPainter::draw(canvas, bold, "GET READY", width * 0.5f, height * 0.2f, title);

    // A dark band where the tip is written, above the bar.
    canvas.fillRect(0, height * 0.78f, width, height * 0.16f,
                    Paint::linear(0, height * 0.78f, 0, height * 0.94f,
                                  Gradient{{0.0f, Color(0, 0, 0, 0)},
                                           {0.3f, Color(0, 0, 0, 0.55f)},
                                           {0.7f, Color(0, 0, 0, 0.55f)},
                                           {1.0f, Color(0, 0, 0, 0)}}));
    // Bloom comes after the title and the start line so that their bright parts spread light too.
    // Grain is last, since bloom would otherwise pick it up.
    Finish::bloom(canvas, 0.6f, 16.0f, 0.5f);
    Finish::vignette(canvas, 0.5f);
    Finish::grain(canvas, 59, 0.02f);
    return canvas;
}

// The stripes are measured in bar heights: each is 0.5 wide, leans 0.6 to the right and repeats
// every 1.4. They start one height left of the bar so that the slant also reaches its left end; at
// a height of 20 the feet begin at -20, 8, 36 and so on.
Canvas LoadingArt::barFace(int width, int height)
{
    Canvas canvas(width, height);
    canvas.fillRoundedRect(0, 0, width, height, height * 0.45f,
                           Paint::linear(0, 0, width, 0,
                                         Gradient{{0.0f, Color::hex(0x2BD9FF)},
                                                  {0.55f, Color::hex(0xB04BFF)},
                                                  {1.0f, Color::hex(0xFF4F8A)}}));
    // Slanted speed stripes and a bright top edge.
    for (float x = -height; x < width; x += height * 1.4f)
        canvas.fillPolygon({{x, static_cast<float>(height)},
                            {x + height * 0.5f, static_cast<float>(height)},
                            {x + height * 1.1f, 0},
                            {x + height * 0.6f, 0}},
                           Color(1, 1, 1, 0.16f), BlendMode::Add);
    // The highlight is inset by 0.4 of the height at both ends, which keeps its square corners
    // inside the rounded ones. The bar therefore has to be wider than 0.8 of its height.
    canvas.fillRect(height * 0.4f, height * 0.12f, width - height * 0.8f, height * 0.16f,
                    Color(1, 1, 1, 0.35f), BlendMode::Add);
    return canvas;
}

Canvas LoadingArt::barTrack(int width, int height)
{
    Canvas canvas(width, height);
    // Fill and outline share one rectangle and radius, so the line follows the edge of the glass.
    // The 2 pixel inset gives the outline room inside the canvas.
    canvas.fillRoundedRect(2, 2, width - 4, height - 4, height * 0.45f, Color::hex(0x0A0618, 0.85f));
    canvas.strokeRoundedRect(2, 2, width - 4, height - 4, height * 0.45f, 2.5f, Color::hex(0x6FD8FF, 0.9f));
    return canvas;
}

Canvas LoadingArt::wheelSign(int size)
{
    Canvas      canvas(size, size);
    const float c = size * 0.5f, r = size * 0.46f;
    canvas.fillCircle(c, c, r, Color::hex(0x111116));         // tyre
    canvas.fillCircle(c, c, r * 0.72f, Color::hex(0xC9D3E0)); // rim
    canvas.fillCircle(c, c, r * 0.62f, Color::hex(0x3A4150)); // rim well
    for (int spoke = 0; spoke < 5; ++spoke)
    {
        // Five spokes stand 72 degrees apart, the first pointing right. Their length of 0.66 of
        // the radius passes the well at 0.62 and stops inside the rim at 0.72, so they join the
        // rim without crossing it.
        const float a = spoke * 2.0f * 3.14159265f / 5.0f;
        canvas.drawLine({c, c}, {c + std::cos(a) * r * 0.66f, c + std::sin(a) * r * 0.66f}, size * 0.11f,
                        Color::hex(0xE8EEF6));
    }
    canvas.fillCircle(c, c, r * 0.16f, Color::hex(0xFF4F8A)); // hub cap
    // A square with sides of twice the radius and corners of the full radius is a circle, so this
    // outlines the tyre.
    canvas.strokeRoundedRect(c - r, c - r, 2 * r, 2 * r, r, 2.0f, Color::hex(0x6FD8FF, 0.8f));
    return canvas;
}

// Text sizes and rows follow the height, but margins and corners are in pixels and the width is
// not checked against the text. A narrower picture can cut off the longer lines.
Canvas LoadingArt::garageHints(int width, int height)
{
    Canvas canvas(width, height);
    canvas.fillRoundedRect(3, 3, width - 6, height - 6, 14, Color::hex(0x0A0618, 0.78f));
    canvas.strokeRoundedRect(3, 3, width - 6, height - 6, 14, 2.5f, Color::hex(0x6FD8FF, 0.9f));
    const FontFace     bold(FontFace::dejaVuPath("DejaVuSans-Bold.ttf"));
    const FontFace     plain(FontFace::dejaVuPath("DejaVuSans.ttf"));
    TextPainter::Style heading;
    heading.layout.size = height * 0.16f;
    heading.fill = Color::hex(0xFFD27A);
    heading.glow = Color::hex(0xFF4F9A, 0.6f);
    heading.glowRadius = 6.0f;
    TextPainter::draw(canvas, bold, "CHOOSE YOUR CAR", 20, height * 0.24f, heading);
    TextPainter::Style line;
    line.layout.size = height * 0.105f;
    line.fill = Color(0.92f, 0.95f, 1.0f);
    const char* const lines[] = {"< >   the previous or next car", "+ -   walk towards or away from it",
                                 "Arrows   walk around it", "Start   to the race"};
    // The count must match the array. The rows fall at 0.44, 0.595, 0.75 and 0.905 of the height,
    // so a fifth would land at 1.06, below the picture, unless the spacing is reduced.
    for (int i = 0; i < 4; ++i)
        TextPainter::draw(canvas, plain, lines[i], 24, height * (0.44f + 0.155f * i), line);
    return canvas;
}
