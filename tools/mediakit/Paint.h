#pragma once

#include "mediakit/Color.h"
#include "mediakit/Gradient.h"

#include <functional>

namespace mediakit
{

// What a shape is filled with: one colour, or a colour that depends on the pixel (gradients, textures).
class Paint
{
public:
    using Function = std::function<Color(float x, float y)>;

    Paint(const Color& color) : mColor(color) {} // NOLINT: a colour is the usual paint
    explicit Paint(Function function) : mFunction(std::move(function)) {}

    // Linear ramp from (x0, y0) at t = 0 to (x1, y1) at t = 1.
    static Paint linear(float x0, float y0, float x1, float y1, const Gradient& gradient);
    // Circular ramp, t = 0 at the centre and 1 at `radius`; `squash` < 1 flattens it vertically.
    static Paint radial(float cx, float cy, float radius, const Gradient& gradient, float squash = 1.0f);

    // Colour at pixel centre (x, y).
    Color at(float x, float y) const { return mFunction ? mFunction(x, y) : mColor; }

private:
    Color    mColor;    // the colour when there is no function
    Function mFunction; // per-pixel colour, when set
};

} // namespace mediakit
