#pragma once

#include "mediakit/Canvas.h"

// The small map's pictures: the bezel around the map disc, the radar lines laid over the map,
// and the colour of the road drawn on it.
namespace MapArt
{
// The bezel of the 200 px map panel, clear inside the disc, painted at `size` pixels square.
mediakit::Canvas bezel(int size);
// Range rings, cross hair and scan lines to add over the map (black: nothing added).
mediakit::Canvas radarLines(int size);
// Across the road ribbon: bright edges, a darker middle.
mediakit::Canvas roadStrip(int width, int height);
} // namespace MapArt
