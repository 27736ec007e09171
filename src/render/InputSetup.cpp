/*
 * Builds the text pairs OIS reads when opening its devices on an X11 window; keyboard and mouse
 * are grabbed only in full screen, so a windowed game leaves them usable elsewhere.
 */
#include "render/InputSetup.h"

#include <string>

OIS::ParamList InputSetup::parameters(unsigned long windowHandle, bool fullScreen)
{
    OIS::ParamList params;
    params.insert(std::make_pair(std::string("WINDOW"), std::to_string(windowHandle)));
    const std::string grab = fullScreen ? "true" : "false";
    params.insert(std::make_pair(std::string("x11_keyboard_grab"), grab));
    params.insert(std::make_pair(std::string("x11_mouse_grab"), grab));
    // The game hides the X cursor itself and draws the GUI's.
    params.insert(std::make_pair(std::string("x11_mouse_hide"), std::string("false")));
    return params;
}
