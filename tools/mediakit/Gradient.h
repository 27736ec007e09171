#pragma once

#include "mediakit/Color.h"

#include <initializer_list>
#include <vector>

namespace mediakit
{

// A colour ramp made of stops along 0..1; used by gradient fills and to colour noise.
class Gradient
{
public:
    struct Stop
    {
        float position; // where the stop sits, 0..1
        Color color;    // colour at that position
    };

    Gradient() = default;
    Gradient(std::initializer_list<Stop> stops);

    // Adds a stop; stops may be added in any order.
    Gradient& add(float position, const Color& color);

    // Colour at t; t outside 0..1 takes the end colours.
    Color sample(float t) const;

    bool empty() const { return mStops.empty(); }

private:
    std::vector<Stop> mStops; // stops sorted by position
};

} // namespace mediakit
