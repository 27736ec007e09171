/*
 * Splits a polygon into triangles by repeatedly cutting off a corner whose triangle holds no other
 * remaining vertex. The signed area decides the direction in which the corners are walked, and the
 * two helpers test for convexity and containment.
 */
#include "kit/Triangulate.h"

#include <cmath>

namespace
{
// Twice the signed area of abc: positive for a left turn at b, zero for points in line.
float cross(const Ogre::Vector2& a, const Ogre::Vector2& b, const Ogre::Vector2& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool inside(const Ogre::Vector2& p, const Ogre::Vector2& a, const Ogre::Vector2& b, const Ogre::Vector2& c)
{
    // Points on an edge count as inside, so a vertex that just touches a candidate ear blocks it.
    return cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f;
}
} // namespace

std::vector<std::array<int, 3>> triangulate(const std::vector<Ogre::Vector2>& polygon)
{
    std::vector<std::array<int, 3>> out;
    const int                       n = static_cast<int>(polygon.size());
    if (n < 3)
        return out;
    // This sum is twice the signed area; a counter-clockwise unit square gives 2. A negative sum
    // reverses the index list, while the results still refer to the caller's own vertex numbers.
    float area = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const Ogre::Vector2& a = polygon[i];
        const Ogre::Vector2& b = polygon[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    std::vector<int> idx;
    for (int i = 0; i < n; ++i)
        idx.push_back(area >= 0.0f ? i : n - 1 - i);
    int guard = 0;
    while (idx.size() > 3 && guard++ < 10 * n * n)
    {
        bool clipped = false;
        for (size_t k = 0; k < idx.size(); ++k)
        {
            const int ia = idx[(k + idx.size() - 1) % idx.size()], ib = idx[k],
                      ic = idx[(k + 1) % idx.size()];
            const Ogre::Vector2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
            // Inward and straight corners cannot be ears.
            if (cross(a, b, c) <= 1e-9f)
                continue;
            bool empty = true;
            for (int j : idx)
                if (j != ia && j != ib && j != ic && inside(polygon[j], a, b, c))
                {
                    empty = false;
                    break;
                }
            if (!empty)
                continue;
            out.push_back({ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(k));
            clipped = true;
            break;
        }
        if (!clipped)
            break; // degenerate rest: give up on it rather than loop
    }
    // A finished run yields n - 2 triangles; giving up early yields fewer and leaves the rest
    // uncovered.
    if (idx.size() == 3)
        out.push_back({idx[0], idx[1], idx[2]});
    return out;
}
