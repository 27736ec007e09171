#pragma once

// Size of the primary screen, as the X server reports it.
class ScreenInfo
{
public:
    // Width and height in pixels of the default screen; false when no display can be opened.
    static bool primaryScreenSize(int& width, int& height);
};
