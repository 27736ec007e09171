#pragma once

#include "mediakit/Canvas.h"

// The race setup's imageset picture: the background (night scene, heading, one glass panel with
// the five row captions beside the places of the lists in MapSetting.layout) on top, and below
// it the brush that marks a list entry under the mouse, where MapSetting.imageset expects them.
class MapSettingArt
{
public:
    static const int kWidth = 1024; // picture size, pixels
    static const int kHeight = 800;

    static mediakit::Canvas imageset();

private:
    static mediakit::Canvas background(int width, int height);
    static void             selectionBrush(mediakit::Canvas& canvas, float x, float y, float w, float h);
};
