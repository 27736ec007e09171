/*
 * Paints the ground half of a night scene: a colour ramp for the floor, a perspective grid and a
 * bright line along the horizon. The grid and the line are first drawn as coverage masks, then
 * each mask is used for a blurred halo and for the sharp shape added over it. GroundView turns
 * depth into screen rows and columns, so the grid follows whatever view the caller passes in.
 */
#include "artkit/NeonGround.h"

#include <algorithm>
#include <stdexcept>

using namespace mediakit;

void NeonGround::floor(Canvas& canvas, float horizonY, const Gradient& ramp)
{
    const float h = canvas.height() - horizonY;
    canvas.fillRect(0, horizonY, static_cast<float>(canvas.width()), h,
                    Paint::linear(0, horizonY, 0, static_cast<float>(canvas.height()), ramp));
}

void NeonGround::grid(Canvas& canvas, const GroundView& view, const Color& color, const GridLook& look,
                      float scroll)
{
    // With a growth of at most 1 and no positive step, z would never increase and the loop below
    // could not reach lastDepth.
    if (look.depthGrowth <= 1.0f && look.depthStep <= 0.0f)
        throw std::invalid_argument("a ground grid needs its cross lines to step away from the viewer");
    const float W = static_cast<float>(canvas.width()), bottom = static_cast<float>(canvas.height());
    // The extra row makes up for both casts rounding down: with the horizon at 300.5 on a 720
    // pixel canvas, the mask starts at 300 and has 419 + 1 rows, down to the last one.
    Mask        grid(0, static_cast<int>(view.horizonY), canvas.width(),
                     static_cast<int>(bottom - view.horizonY) + 1);
    // Cross lines at steps of depth; nearer lines are thicker.
    for (float z = look.firstDepth - scroll;
         z<look.lastDepth; z = look.depthGrowth> 1.0f ? z * look.depthGrowth : z + look.depthStep)
    {
        // Skipped before the division by z: a firstDepth of 1 with a scroll of 1 starts at depth
        // 0. The loop goes on because farther lines are still to come.
        if (z < look.nearest)
            continue;
        const float y = view.y(z);
        // The 4 pixels keep a line whose centre is just below the edge but whose upper half still
        // shows.
        if (y > bottom + 4)
            continue;
        // With the default look, depth 2 gives 1.6 pixels, while depth 8 would give 0.4 and is
        // raised to 0.6.
        grid.capsule({0, y}, {W, y}, std::clamp(look.lineWidth / z, look.thinnest, look.thickest));
    }
    // Long lines run to the vanishing point as thin wedges.
    const float zBottom = view.depthAt(bottom);
    for (int i = -look.columns; i <= look.columns; ++i)
    {
        const float xb = look.footSpread > 0.0f ? view.vanishX + i * W * look.footSpread
                                                : view.x(i * look.columnStep, zBottom);
        grid.polygon({{view.vanishX - 0.2f, view.horizonY},
                      {view.vanishX + 0.2f, view.horizonY},
                      {xb + look.columnFoot, bottom},
                      {xb - look.columnFoot, bottom}});
    }
    // Haze: the grid fades into the distance.
    const Gradient fade{
        {0.0f, color.withAlpha(0.0f)}, {look.fadeKnee, color.withAlpha(0.35f)}, {1.0f, color}};
    // Halo and lines share this paint, so they fade together. On 400 pixels of ground the default
    // knee lies 48 pixels below the horizon.
    const Paint paint = Paint::linear(0, view.horizonY, 0, bottom, fade);
    canvas.glow(grid, paint, look.glowSigma, 1.0f);
    canvas.fillMask(grid, paint, BlendMode::Add);
}

void NeonGround::horizonGlow(Canvas& canvas, float horizonY, const Color& color)
{
    horizonGlow(canvas, horizonY, color, HorizonLook());
}

void NeonGround::horizonGlow(Canvas& canvas, float horizonY, const Color& color, const HorizonLook& look)
{
    // The halos spread far beyond the line; the mask needs to hold only the line.
    Mask line(0, static_cast<int>(horizonY) - 6, canvas.width(), 12);
    // The ends lie 10 pixels outside the picture so that the capsule's round caps don't show at
    // its sides.
    line.capsule({-10, horizonY}, {canvas.width() + 10.0f, horizonY}, look.width);
    canvas.glow(line, color, look.wideSigma, look.wideStrength);
    if (look.tightStrength > 0.0f)
        canvas.glow(line, color, look.tightSigma, look.tightStrength);
    canvas.fillMask(line, look.core, BlendMode::Add);
}
