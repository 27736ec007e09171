#pragma once

#include "mediakit/Canvas.h"

// The waiting room's background: the night city, the heading, the glass of the player table,
// and the starting grid panel with its four numbered slots under the Ready and Start buttons.
class WaitingRoomArt
{
public:
    static mediakit::Canvas background(int width, int height);
};
