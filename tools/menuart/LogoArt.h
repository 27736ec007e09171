#pragma once

#include "mediakit/Canvas.h"

// The game's title logo: "ZENTRAVOXEL" in slanted chrome with a neon rim, over "ARCADE RACING".
class LogoArt
{
public:
    // The intro's logo picture on a transparent background.
    static mediakit::Canvas paintTitle(int width, int height);
    // Draws the logo with its title `titleWidth` pixels wide, centred on `cx`, its letters' top at `top`.
    static void draw(mediakit::Canvas& canvas, float cx, float top, float titleWidth);
};
