#pragma once

#include "mediakit/Canvas.h"

// The track selection's pictures: its background (the night scene behind glass panels for the
// aerial view, the circuit outline and the track data, with the heading and captions) and the
// faces of its two paging arrows.
class ChooseMapArt
{
public:
    // "ChooseMapBackPic.jpg"; the panels sit where ChooseMap.layout puts its windows.
    static mediakit::Canvas background(int width, int height);
    // An arrow face, pointing left or right; `lit` for the mouse-over look.
    static mediakit::Canvas arrow(int width, int height, bool pointsRight, bool lit);
};
