#pragma once

#include <OIS/OISPrereqs.h>

// The OIS parameters for the game window: windowed mode shares keyboard and mouse with the
// desktop (no grab, cursor left alone); full screen grabs both.
class InputSetup
{
public:
    static OIS::ParamList parameters(unsigned long windowHandle, bool fullScreen);
};
