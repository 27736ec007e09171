#pragma once

#include "mediakit/Canvas.h"

// The game's title logo: "ZENTRAVOXEL" in slanted chrome with a neon rim, over "ARCADE RACING".
class LogoArt
{
public:
    // The intro's logo picture on a transparent background.
    static mediakit::Canvas paintTitle(int width, int height);
    // The game's icon, `size` pixels square: the logo's first letter in its chrome and neon rim with
    // its speed streaks, on a rounded night-blue tile. Small sizes get a heavier rim so they stay legible.
    static mediakit::Canvas paintIcon(int size);
    // Draws the logo with its title `titleWidth` pixels wide, centred on `cx`, its letters' top at `top`.
    static void draw(mediakit::Canvas& canvas, float cx, float top, float titleWidth);
};
