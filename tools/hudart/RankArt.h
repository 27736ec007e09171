#pragma once

#include "mediakit/Canvas.h"

// The race-status panels in the top-left corner.
namespace RankArt
{
// The upper panel (240 x 96 px on screen): labels "LAP", "POS" and "TIME" beside the places
// of their read-outs.
mediakit::Canvas statusPanel(int width, int height);
// The ranking list under it, stretched to the number of cars.
mediakit::Canvas listPanel(int width, int height);
} // namespace RankArt
