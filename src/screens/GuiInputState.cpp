#include "screens/GuiInputState.h"

#include "render/GuiSystem.h"
#include "screens/GuiInput.h"
#include "screens/MenuNavigator.h"

bool GuiInputState::keyPressed(const OIS::KeyEvent& event)
{
    return GuiInput::keyPressed(event);
}

bool GuiInputState::keyReleased(const OIS::KeyEvent& event)
{
    return GuiInput::keyReleased(event);
}

bool GuiInputState::mouseMoved(const OIS::MouseEvent& event)
{
    return GuiInput::mouseMoved(event);
}

bool GuiInputState::mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID id)
{
    return GuiInput::mousePressed(event, id);
}

bool GuiInputState::mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID id)
{
    return GuiInput::mouseReleased(event, id);
}

void GuiInputState::padButton(PadButton button, bool down)
{
    if (down)
        MenuNavigator::padPressed(GuiSystem::instance().context(), button);
}

void GuiInputState::padStick(float x, float y)
{
    MenuNavigator::padStick(GuiSystem::instance().context(), x, y);
}
