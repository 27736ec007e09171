/*
 * Reads the screen size over a short-lived X connection; on failure width and height keep the
 * caller's values.
 */
#include "platform/ScreenInfo.h"

#include <X11/Xlib.h>

bool ScreenInfo::primaryScreenSize(int& width, int& height)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const int screen = DefaultScreen(display);
    width = DisplayWidth(display, screen);
    height = DisplayHeight(display, screen);
    XCloseDisplay(display);
    return true;
}
