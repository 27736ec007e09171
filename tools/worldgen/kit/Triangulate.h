#pragma once

#include <OgreVector.h>

#include <array>
#include <vector>

// Ear clipping of a simple polygon (no holes) in either winding; returns index triples
// wound counter-clockwise in the polygon's own plane.
std::vector<std::array<int, 3>> triangulate(const std::vector<Ogre::Vector2>& polygon);
