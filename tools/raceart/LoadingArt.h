#pragma once

#include "mediakit/Canvas.h"

// The pictures of the loading screen, in the neon night style of the front end.
class LoadingArt
{
public:
    // Full-screen backdrop: dusk over a circuit's start straight, title band left free at the top.
    static mediakit::Canvas background(int width, int height);
    // The bar's fill: a hot gradient with speed stripes, revealed from the left as loading goes.
    static mediakit::Canvas barFace(int width, int height);
    // The bar's empty track with a glowing frame.
    static mediakit::Canvas barTrack(int width, int height);
    // The sign riding on the bar's end: a wheel rim that turns as the bar grows.
    static mediakit::Canvas wheelSign(int size);
    // The garage's hint panel: which keys page the cars and walk the camera.
    static mediakit::Canvas garageHints(int width, int height);
};
