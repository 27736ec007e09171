#pragma once

// A linear RGBA colour with components in [0, 1], used by the painters.
struct Colour
{
    float r = 0.0f; // red
    float g = 0.0f; // green
    float b = 0.0f; // blue
    float a = 1.0f; // opacity

    Colour() = default;
    Colour(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    Colour operator*(float k) const { return Colour(r * k, g * k, b * k, a); }
    Colour operator+(const Colour& o) const { return Colour(r + o.r, g + o.g, b + o.b, a); }
    // Colour from 0xRRGGBB.
    static Colour hex(unsigned rgb, float alpha = 1.0f)
    {
        return Colour(((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha);
    }
    // Linear blend from this to o by t in [0, 1] (alpha blended too).
    Colour mix(const Colour& o, float t) const
    {
        return Colour(r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t);
    }
};
