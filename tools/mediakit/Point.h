#pragma once

namespace mediakit
{

// A point in pixel coordinates; pixel (i, j) covers [i, i+1) x [j, j+1), its centre is (i+0.5, j+0.5).
struct Point
{
    float x = 0.0f; // pixels to the right of the left edge
    float y = 0.0f; // pixels down from the top edge
};

} // namespace mediakit
