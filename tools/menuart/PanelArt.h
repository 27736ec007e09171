#pragma once

#include "mediakit/Canvas.h"

// Dialog and button faces of the front-end GUI: dark glass with bright edges; no text (the GUI draws it).
class PanelArt
{
public:
    // The message box's panel.
    static mediakit::Canvas messageBox(int width, int height);
    // A menu button face; `lit` for the mouse-over look.
    static mediakit::Canvas menuButton(int width, int height, bool lit);
};
