#pragma once

#include <string>
#include <vector>

// The game's icon for the window manager: the generated Media/Icons/zentravoxel-<size>.png pictures
// packed as _NET_WM_ICON wants them (width, height, then one ARGB value per pixel, for each size).
class WindowIcon
{
public:
    // The sizes put on the window, pixels.
    static const std::vector<int>& sizes();
    // The packed icon from the pictures that can be read; empty when none can.
    static std::vector<unsigned long> load(const std::string& iconFolder);
    // Appends one picture of RGBA bytes (rows top first) to a packed icon.
    static void append(std::vector<unsigned long>& icon, int width, int height, const unsigned char* rgba);
};
