#pragma once

#include "mediakit/Canvas.h"

#include <string>

// The big signs of a race: "GET READY", the countdown 3-2-1-GO, the win and loss pictures, the
// screenshot flash and the start gantry's banner and metal.
namespace SignArt
{
// A wide sign (the ready, win and loss pictures); `warm` picks the winning colours.
mediakit::Canvas banner(int width, int height, const std::string& text, bool warm);
// Countdown picture for 3, 2, 1, or "GO!" for 0.
mediakit::Canvas countdown(int width, int height, int number);
// Plain white: the flash after a screenshot.
mediakit::Canvas flash(int size);
// The start gantry's banner: "START" on the upper half (its front), the game's name on the lower.
mediakit::Canvas startBanner(int width, int height);
// Dark metal of the gantry's posts and beam.
mediakit::Canvas gantryMetal(int size);
// Light of the neon tubes along the gantry (added to what is behind).
mediakit::Canvas neonTube(int width, int height);
} // namespace SignArt
