#pragma once

#include <algorithm>
#include <cstdint>

namespace mediakit
{

// A straight (not premultiplied) RGBA colour, each channel 0..1 (values above 1 are allowed while
// painting light, they clip when the picture is written).
struct Color
{
    float r = 0.0f; // red, 0..1
    float g = 0.0f; // green, 0..1
    float b = 0.0f; // blue, 0..1
    float a = 1.0f; // opacity, 0..1

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    // A colour from a 0xRRGGBB number, as artists write them.
    static constexpr Color hex(std::uint32_t rgb, float alpha = 1.0f)
    {
        return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                     alpha);
    }

    constexpr Color withAlpha(float alpha) const { return Color(r, g, b, alpha); }
    constexpr Color scaled(float k) const { return Color(r * k, g * k, b * k, a); }

    // Straight interpolation between two colours, t in 0..1.
    static constexpr Color mix(const Color& x, const Color& y, float t)
    {
        return Color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                     x.a + (y.a - x.a) * t);
    }
};

} // namespace mediakit
