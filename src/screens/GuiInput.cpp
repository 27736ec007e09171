#include "screens/GuiInput.h"

#include "render/GuiSystem.h"

#include <CEGUI/GUIContext.h>

bool GuiInput::keyPressed(const OIS::KeyEvent& event)
{
    CEGUI::GUIContext& gui = GuiSystem::instance().context();
    const bool         handled = gui.injectKeyDown(static_cast<CEGUI::Key::Scan>(event.key));
    return gui.injectChar(static_cast<CEGUI::String::value_type>(event.text)) || handled;
}

bool GuiInput::keyReleased(const OIS::KeyEvent& event)
{
    return GuiSystem::instance().context().injectKeyUp(static_cast<CEGUI::Key::Scan>(event.key));
}

bool GuiInput::mouseMoved(const OIS::MouseEvent& event)
{
    return GuiSystem::instance().context().injectMousePosition(static_cast<float>(event.state.X.abs),
                                                               static_cast<float>(event.state.Y.abs));
}

// OIS reports a frame's pointer motion once, after the frame's button events: a button event
// carries the pointer where it was at the click, so the GUI is moved there first.
bool GuiInput::mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID id)
{
    mouseMoved(event);
    return GuiSystem::instance().context().injectMouseButtonDown(toGuiButton(id));
}

bool GuiInput::mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID id)
{
    mouseMoved(event);
    return GuiSystem::instance().context().injectMouseButtonUp(toGuiButton(id));
}

CEGUI::MouseButton GuiInput::toGuiButton(OIS::MouseButtonID id)
{
    switch (id)
    {
    case OIS::MB_Left:
        return CEGUI::LeftButton;
    case OIS::MB_Right:
        return CEGUI::RightButton;
    case OIS::MB_Middle:
        return CEGUI::MiddleButton;
    case OIS::MB_Button3:
        return CEGUI::X1Button;
    default:
        return CEGUI::LeftButton;
    }
}
