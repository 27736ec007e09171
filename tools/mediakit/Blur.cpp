/*
 * Approximates a Gaussian by running three box filters over the rows and columns of each channel.
 * boxRadii() picks the box sizes, gaussian() walks the plane, and boxLine() filters one line into
 * a scratch buffer that is then copied back. The scratch step is essential, because the running
 * sum still reads samples that in-place writing would already have replaced.
 */
#include "mediakit/Blur.h"

#include <cmath>
#include <vector>

namespace mediakit
{

namespace
{

// Radii of three box filters whose sum approximates a Gaussian of the given sigma
// (the classic "boxes for Gauss" fit).
void boxRadii(float sigma, int radii[3])
{
    const float ideal = std::sqrt(12.0f * sigma * sigma / 3.0f + 1.0f);
    int         lower = static_cast<int>(std::floor(ideal));
    // Widths are kept odd so that a box has a middle sample and does not shift the picture.
    if (lower % 2 == 0)
        --lower;
    const int   upper = lower + 2;
    const float m =
        (12.0f * sigma * sigma - 3.0f * lower * lower - 12.0f * lower - 9.0f) / (-4.0f * lower - 4.0f);
    // How many of the three passes use the narrower box. For sigma 4 the ideal width is 8.06, so
    // the widths are 7 and 9, m is 1.5 and rounds to 2, and the radii are 3, 3 and 4.
    const int small = static_cast<int>(std::lround(m));
    for (int i = 0; i < 3; ++i)
        radii[i] = ((i < small ? lower : upper) - 1) / 2;
}

} // namespace

void Blur::boxLine(const float* in, float* out, int count, int stride, int radius, Edge edge)
{
    auto read = [&](int i) -> float
    {
        if (i < 0)
            return edge == Edge::Clamp ? in[0] : 0.0f;
        if (i >= count)
            return edge == Edge::Clamp ? in[(count - 1) * stride] : 0.0f;
        return in[i * stride];
    };
    const float scale = 1.0f / (2 * radius + 1);
    // Double precision for the running sum keeps long rows free of drift.
    double sum = 0.0;
    for (int i = -radius; i <= radius; ++i)
        sum += read(i);
    for (int i = 0; i < count; ++i)
    {
        out[i] = static_cast<float>(sum * scale);
        // Moves the window one step: the sample entering on the right is added and the one leaving
        // on the left is taken off, whatever the radius.
        sum += read(i + radius + 1) - read(i - radius);
    }
}

void Blur::gaussian(float* data, int width, int height, int channels, float sigma, Edge edge)
{
    // So small a sigma would hardly show, and an empty plane has no samples to read.
    if (sigma <= 0.2f || width <= 0 || height <= 0)
        return;
    int radii[3];
    boxRadii(sigma, radii);
    // One scratch line long enough for either direction serves all rows and columns.
    std::vector<float> line(static_cast<size_t>(std::max(width, height)));
    for (int pass = 0; pass < 3; ++pass)
    {
        const int r = radii[pass];
        if (r <= 0)
            continue;
        for (int c = 0; c < channels; ++c)
        {
            for (int y = 0; y < height; ++y)
            {
                float* row = data + (static_cast<size_t>(y) * width) * channels + c;
                boxLine(row, line.data(), width, channels, r, edge);
                for (int x = 0; x < width; ++x)
                    row[x * channels] = line[x];
            }
            for (int x = 0; x < width; ++x)
            {
                float* col = data + static_cast<size_t>(x) * channels + c;
                boxLine(col, line.data(), height, width * channels, r, edge);
                for (int y = 0; y < height; ++y)
                    col[static_cast<size_t>(y) * width * channels] = line[y];
            }
        }
    }
}

} // namespace mediakit
