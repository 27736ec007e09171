#pragma once

#include "input/PadButton.h"

// Receives what the game controllers do, once the frame's controller events are read.
class GamepadListener
{
public:
    virtual ~GamepadListener() = default;
    // A button, or a trigger past half way, went down (or up again).
    virtual void padButton(PadButton button, bool down) = 0;
    // The left stick moved: x and y -1..1 after the dead zone (right and down positive).
    virtual void padStick(float x, float y) = 0;
};
