#pragma once

#include "game/MyGameState.h"

// A screen whose keyboard and mouse go to the GUI: the menu screens and the message box.
class GuiInputState : public MyGameState
{
public:
    bool keyPressed(const OIS::KeyEvent& event) override;
    bool keyReleased(const OIS::KeyEvent& event) override;
    bool mouseMoved(const OIS::MouseEvent& event) override;
    bool mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID id) override;
    bool mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID id) override;
    // The d-pad and A/B walk the GUI (MenuNavigator).
    void padButton(PadButton button, bool down) override;
    void padStick(float x, float y) override;
};
