#pragma once

#include "mediakit/Canvas.h"

// The main menu's background: a neon tunnel rushing towards a vanishing point on the right, a dark
// glass column on the left third for the five buttons, and the small logo at the top right.
class MainMenuBackArt
{
public:
    static mediakit::Canvas paint(int width, int height);

private:
    static void tunnel(mediakit::Canvas& canvas, float vx, float vy);
    static void speedLines(mediakit::Canvas& canvas, float vx, float vy);
    // A low sports car seen from behind, tail lights blazing, driving into the tunnel.
    static void car(mediakit::Canvas& canvas, float cx, float groundY, float carWidth);
    static void menuColumn(mediakit::Canvas& canvas, float columnWidth);
};
