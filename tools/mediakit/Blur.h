#pragma once

namespace mediakit
{

// Gaussian-like blur of float planes, made of three running box passes per axis, so its cost does not
// grow with the radius (glows of 40 px cost the same as 2 px).
class Blur
{
public:
    // How samples beyond the plane's border are read.
    enum class Edge
    {
        Zero,  // beyond the border is empty (layers, masks)
        Clamp, // the border pixel repeats (full-screen backgrounds)
    };

    // Blurs `channels` interleaved channels of a width x height plane in place; sigma in pixels.
    static void gaussian(float* data, int width, int height, int channels, float sigma, Edge edge);

private:
    // Box-filters `count` samples read `stride` floats apart into the contiguous `out`.
    static void boxLine(const float* in, float* out, int count, int stride, int radius, Edge edge);
};

} // namespace mediakit
