#pragma once

#include "mediakit/Canvas.h"

// The server search screen's background: the night city, the heading, the glass of the server
// table, the panel for finding a host by its address with a radar sweeping under it, and the
// bays of the buttons.
class SearchServerArt
{
public:
    static mediakit::Canvas background(int width, int height);
};
