/*
 * Builds gradient paints as closures that turn a pixel position into a gradient parameter; each
 * holds its own copy of the gradient.
 */
#include "mediakit/Paint.h"

#include <cmath>

namespace mediakit
{

Paint Paint::linear(float x0, float y0, float x1, float y1, const Gradient& gradient)
{
    const float dx = x1 - x0, dy = y1 - y0;
    const float len2 = dx * dx + dy * dy;
    // Coincident end points give t = 0 everywhere instead of a division by zero.
    const float inv = len2 > 0.0f ? 1.0f / len2 : 0.0f;
    return Paint([=](float x, float y) { return gradient.sample(((x - x0) * dx + (y - y0) * dy) * inv); });
}

Paint Paint::radial(float cx, float cy, float radius, const Gradient& gradient, float squash)
{
    const float inv = radius > 0.0f ? 1.0f / radius : 0.0f;
    // Squash 0.5 doubles vertical distances, halving the ramp's height.
    const float sy = squash > 0.0f ? 1.0f / squash : 1.0f;
    return Paint([=](float x, float y) { return gradient.sample(std::hypot(x - cx, (y - cy) * sy) * inv); });
}

} // namespace mediakit
