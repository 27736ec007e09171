#pragma once

#include "artkit/GroundView.h"

#include "mediakit/Canvas.h"

// The intro's full-screen picture: a neon highway running into a striped sunset, light trails of
// traffic on it, a city and mountains on the horizon; the middle band is kept calm for the logo.
class IntroBackArt
{
public:
    static mediakit::Canvas paint(int width, int height);

private:
    static void road(mediakit::Canvas& canvas, const GroundView& view);
    static void streetLamps(mediakit::Canvas& canvas, const GroundView& view);
    static void lightTrails(mediakit::Canvas& canvas, const GroundView& view);
};
