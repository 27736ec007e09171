#pragma once

#include "mediakit/Canvas.h"

// The speed meter's pictures: the dial, the needle, the nitrous ring's cells and the
// "nitro ready" sign.
namespace MeterArt
{
// The dial face of the 200 px meter panel (ticks, numbers, the ring's empty track, the digit
// window), painted at `size` pixels square.
mediakit::Canvas face(int size);
// The needle plane's picture: the needle on the left half pointing left, its hub in the middle.
mediakit::Canvas needle(int width, int height);
// The nitrous ring's cells laid out straight, from empty (left) to full (right); pure white is
// left out by the race, so the gaps between cells are white.
mediakit::Canvas energyCells(int width, int height);
// "NITRO READY" with the key that fires it.
mediakit::Canvas energyReady(int width, int height);
} // namespace MeterArt
