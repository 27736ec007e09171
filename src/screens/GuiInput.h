#pragma once

#include <CEGUI/InputEvent.h>
#include <OIS/OISKeyboard.h>
#include <OIS/OISMouse.h>

// Passes keyboard and mouse events on to the GUI; shared by the menu screens and the message box.
class GuiInput
{
public:
    static bool keyPressed(const OIS::KeyEvent& event);
    static bool keyReleased(const OIS::KeyEvent& event);
    // Absolute position only: relative motion and the wheel are not passed on.
    static bool mouseMoved(const OIS::MouseEvent& event);
    // A button event first moves the GUI's pointer to where the click happened.
    static bool mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID id);
    static bool mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID id);
    // Left, right, middle and the first extra button; any other button counts as left.
    static CEGUI::MouseButton toGuiButton(OIS::MouseButtonID id);
};
