/*
 * Keeps colour stops sorted as they are added, so sampling finds the enclosing pair in one forward
 * scan and mixes the two.
 */
#include "mediakit/Gradient.h"

namespace mediakit
{

Gradient::Gradient(std::initializer_list<Stop> stops)
{
    for (const Stop& s : stops)
        add(s.position, s.color);
}

Gradient& Gradient::add(float position, const Color& color)
{
    auto it = mStops.begin();
    // Equal positions keep their adding order, so two stops at one position form a hard edge from
    // the first colour to the second.
    while (it != mStops.end() && it->position <= position)
        ++it;
    mStops.insert(it, Stop{position, color});
    return *this;
}

Color Gradient::sample(float t) const
{
    if (mStops.empty())
        return Color(0, 0, 0, 0);
    if (t <= mStops.front().position)
        return mStops.front().color;
    for (size_t i = 1; i < mStops.size(); ++i)
    {
        const Stop& hi = mStops[i];
        if (t <= hi.position)
        {
            const Stop& lo = mStops[i - 1];
            const float span = hi.position - lo.position;
            // Between stops at 0.2 and 0.6, t = 0.3 gives k = 0.25.
            const float k = span > 0.0f ? (t - lo.position) / span : 1.0f;
            return Color::mix(lo.color, hi.color, k);
        }
    }
    return mStops.back().color;
}

} // namespace mediakit
