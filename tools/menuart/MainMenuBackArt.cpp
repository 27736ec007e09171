/*
 * Builds the menu backdrop back to front on one canvas, which paint() creates, hands by reference
 * to each step and returns. The tunnel's geometry is a hand-made perspective: a world offset is
 * multiplied by kSpread, divided by depth z and added to the vanishing point, so z must stay above
 * zero. Later steps cover or brighten what earlier ones left, which makes the order of calls part
 * of the picture. The random seeds are fixed, and the sizes mix fractions of the canvas with plain
 * pixel values, so not everything scales with the resolution.
 */
#include "MainMenuBackArt.h"

#include "LogoArt.h"

#include "artkit/Finish.h"

#include "mediakit/Noise.h"
#include "mediakit/Random.h"

#include <algorithm>
#include <cmath>

using namespace mediakit;

namespace
{

// Tunnel cross-section in world units: half width, half height, corner chamfer.
constexpr float kHalfWidth = 3.4f;
// Screen y grows downwards, so the floor lies at +kHalfHeight and the ceiling at -kHalfHeight from
// the vanishing point.
constexpr float kHalfHeight = 1.9f;
constexpr float kChamfer = 0.9f;
// Screen pixels per world unit at depth 1.
constexpr float kSpread = 260.0f;

// The eight corners of the tunnel's cross-section at depth z, on screen.
std::vector<Point> ring(float vx, float vy, float z)
{
    // At z = 2 the half width is 3.4 * 260 / 2 = 442 pixels and the half height 247; doubling z
    // halves both.
    const float w = kHalfWidth * kSpread / z, h = kHalfHeight * kSpread / z, c = kChamfer * kSpread / z;
    // Six points, clockwise from the left end of the ceiling; just the upper corners are
    // chamfered. Indices 3 and 4 are the right and left ends of the floor edge, and tunnel()
    // relies on that order.
    return {{vx - w + c, vy - h}, {vx + w - c, vy - h}, {vx + w, vy - h + c},
            {vx + w, vy + h},     {vx - w, vy + h},     {vx - w, vy - h + c}};
}

} // namespace

// The glass column and the logo come after the bloom, so their own bright parts don't feed it,
// while vignette and grain come last and cover the whole picture alike.
Canvas MainMenuBackArt::paint(int width, int height)
{
    Canvas      canvas(width, height, Color::hex(0x04010A));
    // At 0.66 of the width the vanishing point sits near the middle of the two thirds that the
    // menu column leaves free.
    const float vx = width * 0.66f, vy = height * 0.47f;
    tunnel(canvas, vx, vy);
    speedLines(canvas, vx, vy);
    // The car is centred under the vanishing point and spans about 0.49 to 0.83 of the width, well
    // clear of the column's edge at 0.33.
    car(canvas, vx, height * 0.93f, width * 0.34f);
    Finish::bloom(canvas, 0.5f, 22.0f, 0.6f);
    menuColumn(canvas, width / 3.0f);
    // A 330 pixel title centred 200 pixels from the right edge leaves a 35 pixel margin there,
    // whatever the canvas width.
    LogoArt::draw(canvas, width - 200.0f, 34.0f, 330.0f);
    Finish::vignette(canvas, 0.5f);
    Finish::grain(canvas, 5, 0.03f);
    return canvas;
}

void MainMenuBackArt::tunnel(Canvas& canvas, float vx, float vy)
{
    const float H = static_cast<float>(canvas.height());
    // The light at the tunnel's end.
    const Gradient exit{{0.0f, Color::hex(0xFFFFFF, 1.0f)},
                        {0.08f, Color::hex(0xBFF6FF, 0.9f)},
                        {0.3f, Color::hex(0x3A7BFF, 0.35f)},
                        {1.0f, Color::hex(0x1A0540, 0.0f)}};
    canvas.fill(Paint::radial(vx, vy, H * 0.55f, exit), BlendMode::Add);

    // Floor: dark road with a sheen of the exit light, lane lines running to the vanishing point.
    const float    zNear = 0.6f;
    // The floor's near edge lies 1.9 * 260 / 0.6, about 823 pixels, below the vanishing point. The
    // road's colour ramp ends at the canvas bottom instead, so it doesn't depend on zNear.
    const float    floorY = vy + kHalfHeight * kSpread / zNear;
    const Gradient road{{0.0f, Color::hex(0x1B1030)}, {1.0f, Color::hex(0x07030E)}};
    canvas.fillPolygon({{vx - 0.5f, vy},
                        {vx + 0.5f, vy},
                        {vx + kHalfWidth * kSpread / zNear, floorY},
                        {vx - kHalfWidth * kSpread / zNear, floorY}},
                       Paint::linear(0, vy, 0, H, road));
    // The mask starts at the vanishing point's row because the floor has nothing above it.
    Mask lanes(0, static_cast<int>(vy), canvas.width(), static_cast<int>(H - vy) + 1);
    for (float lane : {-kHalfWidth / 3, kHalfWidth / 3})
        for (float z = 0.5f; z < 30.0f; z += 0.9f)
        {
            // Each dash is 0.45 deep in a step of 0.9, so dash and gap are equally long in depth.
            // With w as half the width, a dash is 0.07 * 260 = 18 pixels wide at z = 1 and 1.8 at
            // z = 10.
            const float z1 = z + 0.45f, w = 0.035f;
            auto        p = [&](float x, float zz) {
                return Point{vx + x * kSpread / zz, vy + kHalfHeight * kSpread / zz};
            };
            // Projecting the near and far ends separately is what makes a dash taper towards the
            // vanishing point.
            lanes.polygon({p(lane - w, z), p(lane + w, z), p(lane + w, z1), p(lane - w, z1)});
        }
    const Gradient laneFade{{0.0f, Color::hex(0xFFFFFF, 0.1f)}, {1.0f, Color::hex(0xFFFFFF, 0.55f)}};
    canvas.fillMask(lanes, Paint::linear(0, vy, 0, H, laneFade), BlendMode::Add);

    // Wall light strips along the tunnel, converging on the vanishing point.
    Mask        strips(0, 0, canvas.width(), canvas.height());
    // Heights on the wall relative to eye level, negative above it. The top strip at -0.9 runs
    // just under the chamfer, which begins at -1.9 + 0.9 = -1.0.
    const float stripY[] = {-0.9f, 0.2f, 1.2f};
    for (float side : {-1.0f, 1.0f})
        for (float sy : stripY)
        {
            // The near end lies 3.4 * 260 / 0.35, about 2526 pixels, to the side, and the far end
            // 22 pixels from the vanishing point. A straight line in depth stays straight on
            // screen, so two projected points are enough for a strip.
            const float z0 = 0.35f, z1 = 40.0f;
            const Point a{vx + side * kHalfWidth * kSpread / z0, vy + sy * kSpread / z0};
            const Point b{vx + side * kHalfWidth * kSpread / z1, vy + sy * kSpread / z1};
            strips.capsule(a, b, 2.2f);
        }
    canvas.glow(strips, Color::hex(0xFF3FD0), 6.0f, 0.8f);
    canvas.fillMask(strips, Color::hex(0xFF9BEA, 0.7f), BlendMode::Add);

    // Rings of neon, alternating cyan and magenta, fading into the haze of the distance.
    for (float z = 0.55f; z < 26.0f; z *= 1.28f)
    {
        const std::vector<Point> shape = ring(vx, vy, z);
        std::vector<Point>       frame(shape.begin(), shape.end());
        // Nearer rings are drawn thicker: z = 2 gives 5 pixels, the first ring is held at 14, and
        // beyond z = 10 the width stays at 1 so that distant rings don't vanish.
        const float              lineWidth = std::clamp(10.0f / z, 1.0f, 14.0f);
        // Full strength up to z = 6, then a linear fall; at z = 16 it is 1.3 - 0.8 = 0.5.
        const float              haze = std::clamp(1.3f - z / 20.0f, 0.15f, 1.0f);
        // Recovers the ring's index from its depth, since z grows by a factor of 1.28 per ring.
        // Rounding absorbs the error of the repeated multiplication. The constants must match the
        // loop's start and factor, or the colours stop alternating.
        const bool  cyan = static_cast<int>(std::lround(std::log(z / 0.55f) / std::log(1.28f))) % 2 == 0;
        const Color tone = cyan ? Color::hex(0x3FF0FF) : Color::hex(0xFF3FC8);
        Mask        m(0, 0, canvas.width(), canvas.height());
        // The floor edge is left open: the road runs through the rings.
        std::vector<Point> arch = {frame[4], frame[5], frame[0], frame[1], frame[2], frame[3]};
        // Starting at the lower left corner and passing false for the closing edge leaves the gap
        // between points 3 and 4.
        m.polyline(arch, lineWidth, false);
        canvas.glow(m, tone, 4.0f + 18.0f / z, 1.3f * haze);
        // The core is mixed 55 percent towards white while the glow keeps the pure tone, so the
        // line reads as a lit tube.
        canvas.fillMask(m, Color::mix(tone, Color(1, 1, 1), 0.55f).withAlpha(haze), BlendMode::Add);
        // Reflection of the ring on the polished floor.
        const float fy = frame[3].y;
        Mask        glint(0, static_cast<int>(fy) - 2, canvas.width(),
                          static_cast<int>(std::min(H - fy, 60.0f)) + 4);
        glint.capsule(frame[4], frame[3], lineWidth * 0.7f);
        canvas.glow(glint, tone, 6.0f + 10.0f / z, 0.7f * haze);
    }
}

void MainMenuBackArt::speedLines(Canvas& canvas, float vx, float vy)
{
    // The streaks get a layer of their own so that the blur below touches them and not the tunnel
    // already on the canvas.
    Canvas layer(canvas.width(), canvas.height());
    // A fixed seed repeats the same streaks on each run. Adding, removing or reordering a draw in
    // the loop shifts the values of all later streaks.
    Random random(77);
    for (int i = 0; i < 170; ++i)
    {
        // A streak along a ray from the vanishing point, brighter at its outer, nearer end.
        const float    angle = random.range(0.0f, 6.2831853f);
        // Starting at least 60 units out keeps the light at the tunnel's end free of streaks. The
        // factor 0.62 on y below flattens the circle of rays into an ellipse that suits a wide
        // picture.
        const float    r0 = random.range(60.0f, 420.0f);
        const float    r1 = r0 + random.range(60.0f, 380.0f);
        const Point    a{vx + std::cos(angle) * r0, vy + std::sin(angle) * r0 * 0.62f};
        const Point    b{vx + std::cos(angle) * r1, vy + std::sin(angle) * r1 * 0.62f};
        const Color    tone = random.uniform() < 0.6f ? Color::hex(0x9FF4FF) : Color::hex(0xFF8FE6);
        const float    strength = random.range(0.25f, 0.9f);
        const Gradient fade{{0.0f, tone.withAlpha(0.0f)}, {1.0f, tone.withAlpha(strength)}};
        layer.drawLine(a, b, random.range(0.8f, 2.2f), Paint::linear(a.x, a.y, b.x, b.y, fade),
                       BlendMode::Add);
    }
    // The halo must be copied before anything is blurred, because the sharp layer is added on top
    // of it afterwards.
    Canvas halo = layer;
    halo.blur(3.0f, Blur::Edge::Zero);
    canvas.composite(halo, 0, 0, 1.5f, BlendMode::Add);
    canvas.composite(layer, 0, 0, 1.0f, BlendMode::Add);
}

void MainMenuBackArt::car(Canvas& canvas, float cx, float groundY, float carWidth)
{
    const float w = carWidth;
    // Car coordinates: u runs sideways from the centre and v upwards from the ground, both in car
    // widths. With carWidth 600, at(-0.5, 0.3) lies 300 pixels left of cx and 180 above the
    // ground.
    auto        at = [&](float u, float v) { return Point{cx + u * w, groundY - v * w}; };

    // Contact shadow and the red glow of the lights on the floor.
    Mask shadow = Mask::around(cx - 0.6f * w, groundY - 0.05f * w, cx + 0.6f * w, groundY + 0.05f * w, 20);
    shadow.roundedRect(cx - 0.55f * w, groundY - 0.03f * w, 1.1f * w, 0.06f * w, 0.03f * w);
    shadow.blur(8.0f);
    canvas.fillMask(shadow, Color(0, 0, 0, 0.85f));
    Mask floorGlow = Mask::around(cx - 0.45f * w, groundY, cx + 0.45f * w, groundY + 0.06f * w, 30);
    floorGlow.roundedRect(cx - 0.44f * w, groundY + 0.01f * w, 0.88f * w, 0.04f * w, 0.02f * w);
    canvas.glow(floorGlow, Color::hex(0xFF1E3C), 14.0f, 0.9f);

    // Tyres.
    for (float side : {-1.0f, 1.0f})
        canvas.fillRoundedRect(cx + side * 0.37f * w - 0.085f * w, groundY - 0.2f * w, 0.17f * w, 0.2f * w,
                               0.03f * w, Color::hex(0x050308));

    // Body: a wide wedge with the cabin on top.
    const std::vector<Point> body = {at(-0.47f, 0.06f), at(-0.5f, 0.14f), at(-0.5f, 0.3f), at(-0.45f, 0.37f),
                                     at(0.45f, 0.37f),  at(0.5f, 0.3f),   at(0.5f, 0.14f), at(0.47f, 0.06f)};
    // The body goes over the tyres, which reach up to v = 0.2, so just their lowest 0.06 stays
    // visible.
    const Gradient           paint{
        {0.0f, Color::hex(0x2A1440)}, {0.45f, Color::hex(0x120820)}, {1.0f, Color::hex(0x07040C)}};
    canvas.fillPolygon(body, Paint::linear(0, groundY - 0.37f * w, 0, groundY, paint));
    // The cabin's foot at 0.365 sits slightly below the body's top at 0.37; the overlap prevents a
    // gap between them.
    const std::vector<Point> cabin = {at(-0.36f, 0.365f), at(-0.25f, 0.55f), at(0.25f, 0.55f),
                                      at(0.36f, 0.365f)};
    canvas.fillPolygon(cabin, Color::hex(0x0E0718));
    // Rear window reflecting the tunnel's light.
    const std::vector<Point> window = {at(-0.31f, 0.385f), at(-0.23f, 0.525f), at(0.23f, 0.525f),
                                       at(0.31f, 0.385f)};
    const Gradient           glassRamp{{0.0f, Color::hex(0x55E8FF, 0.55f)},
                             {0.5f, Color::hex(0x2A1A5A, 0.8f)},
                             {1.0f, Color::hex(0xFF4FC8, 0.35f)}};
    canvas.fillPolygon(window, Paint::linear(0, groundY - 0.525f * w, 0, groundY - 0.385f * w, glassRamp));

    // Rim light from the tunnel on the upper edges.
    Mask rim = Mask::around(cx - 0.52f * w, groundY - 0.57f * w, cx + 0.52f * w, groundY, 4);
    // An open line from the left shoulder over the roof to the right shoulder. Sides and underside
    // stay dark because the light comes from ahead of the car.
    rim.polyline({at(-0.5f, 0.3f), at(-0.45f, 0.37f), at(-0.36f, 0.365f), at(-0.25f, 0.55f), at(0.25f, 0.55f),
                  at(0.36f, 0.365f), at(0.45f, 0.37f), at(0.5f, 0.3f)},
                 2.0f, false);
    const Gradient rimRamp{
        {0.0f, Color::hex(0x4FF3FF)}, {0.5f, Color::hex(0xE0F8FF)}, {1.0f, Color::hex(0xFF4FD8)}};
    const Paint rimPaint = Paint::linear(cx - 0.5f * w, 0, cx + 0.5f * w, 0, rimRamp);
    canvas.glow(rim, rimPaint, 5.0f, 0.9f);
    canvas.fillMask(rim, rimPaint, BlendMode::Add);

    // Spoiler.
    canvas.fillRoundedRect(cx - 0.48f * w, groundY - 0.405f * w, 0.96f * w, 0.03f * w, 0.01f * w,
                           Color::hex(0x0A0510));
    // Marks the spoiler's top edge. The spoiler is drawn after the rim light and the window and
    // hides the lower part of both.
    canvas.drawLine(at(-0.48f, 0.405f), at(0.48f, 0.405f), 1.5f, Color::hex(0xB0F4FF, 0.7f), BlendMode::Add);

    // Full-width tail-light band behind a slatted grille.
    Mask lights = Mask::around(cx - 0.46f * w, groundY - 0.31f * w, cx + 0.46f * w, groundY - 0.22f * w, 2);
    lights.roundedRect(cx - 0.46f * w, groundY - 0.31f * w, 0.92f * w, 0.085f * w, 0.015f * w);
    // A wide glow and a tight one give a soft falloff with a hot centre; the solid band then
    // covers the middle of both.
    canvas.glow(lights, Color::hex(0xFF1E3C), 18.0f, 1.6f);
    canvas.glow(lights, Color::hex(0xFF5060), 5.0f, 1.2f);
    canvas.fillMask(lights, Color::hex(0xFF6A78));
    for (int i = 1; i < 5; ++i)
    {
        // Four dark slats cut the band, 0.085 high, into five equal slices of 0.017. For i = 1 the
        // slat lies at 0.31 - 0.017 = 0.293 car widths above the ground.
        const float y = groundY - (0.31f - i * 0.017f) * w;
        canvas.drawLine({cx - 0.455f * w, y}, {cx + 0.455f * w, y}, 1.6f, Color::hex(0x2A0008, 0.85f));
    }
    // Number plate and exhausts.
    canvas.fillRoundedRect(cx - 0.09f * w, groundY - 0.19f * w, 0.18f * w, 0.05f * w, 2,
                           Color::hex(0x1C1628));
    for (float side : {-0.2f, 0.2f})
    {
        Mask pipe = Mask::around(cx + side * w - 8, groundY - 0.1f * w - 8, cx + side * w + 8,
                                 groundY - 0.1f * w + 8, 2);
        pipe.circle(cx + side * w, groundY - 0.1f * w, 0.022f * w);
        canvas.fillMask(pipe, Color::hex(0x020103));
        canvas.glow(pipe, Color::hex(0xFF7A2A), 4.0f, 0.6f);
    }
}

void MainMenuBackArt::menuColumn(Canvas& canvas, float columnWidth)
{
    const float H = static_cast<float>(canvas.height());
    // Dark smoked glass, a little lighter at the top where the room light catches it.
    const Gradient glass{{0.0f, Color::hex(0x120A24, 0.86f)},
                         {0.5f, Color::hex(0x07040F, 0.9f)},
                         {1.0f, Color::hex(0x05020A, 0.93f)}};
    // The alpha stays below 1, so the tunnel shows faintly through the glass.
    canvas.fillRect(0, 0, columnWidth, H, Paint::linear(0, 0, 0, H, glass));
    // Fine diagonal brushing in the glass.
    const Noise noise(8);
    canvas.apply(
        [&](int x, int y, const Color& c)
        {
            if (x >= columnWidth)
                return c;
            // The noise changes quickly along x + y and slowly along x - y, which stretches it
            // into streaks rising to the right. Blue gets 1.4 times the change, keeping the
            // brushing in the glass's tint.
            const float n = noise.value((x + y) * 0.9f, (x - y) * 0.02f) * 0.018f;
            return Color(c.r + n, c.g + n, c.b + n * 1.4f, c.a);
        });
    // A soft shadow the column throws to its right.
    const Gradient shade{{0.0f, Color(0, 0, 0, 0.55f)}, {1.0f, Color(0, 0, 0, 0.0f)}};
    canvas.fillRect(columnWidth, 0, 40, H, Paint::linear(columnWidth, 0, columnWidth + 40, 0, shade));
    // The neon edge of the column, cyan at the top turning magenta at the bottom.
    Mask edge(static_cast<int>(columnWidth) - 20, 0, 40, canvas.height());
    // The ends reach 10 pixels past the canvas so that the capsule's round caps don't show. The
    // mask leaves 20 pixels on each side of the line.
    edge.capsule({columnWidth, -10}, {columnWidth, H + 10}, 2.0f);
    const Gradient edgeRamp{{0.0f, Color::hex(0x3FF0FF)}, {1.0f, Color::hex(0xFF3FC8)}};
    const Paint    edgePaint = Paint::linear(0, 0, 0, H, edgeRamp);
    canvas.glow(edge, edgePaint, 6.0f, 1.2f);
    canvas.fillMask(edge, edgePaint, BlendMode::Add);
    // Small markers at the top and bottom of the column, like a dashboard bezel.
    for (float y : {26.0f, H - 26.0f})
    {
        // The line keeps 24 pixels from both sides of the column, so columnWidth has to be above
        // 48 for it to run left to right.
        canvas.drawLine({24, y}, {columnWidth - 24, y}, 1.2f, Color::hex(0x6FE8FF, 0.35f), BlendMode::Add);
        canvas.fillRoundedRect(24, y - 3, 46, 6, 3, Color::hex(0x3FF0FF, 0.8f), BlendMode::Add);
    }
}
