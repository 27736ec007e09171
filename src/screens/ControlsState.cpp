/*
 * Edits a private copy of the control bindings and puts it in force only on OK. A click on a row's
 * button calls wait, which records the action and the kind of input expected; the next key or
 * controller press is then taken by keyPressed or padButton instead of the menu, stored in mEdited
 * and shown. While mWaiting is Nothing, both pass their input to MenuScreen. Rows are tied to
 * actions by number alone, through window names such as Key3 and the DriveAction values.
 */
#include "screens/ControlsState.h"

#include "game/MyGame.h"
#include "render/GuiSystem.h"

#include <CEGUI/CEGUI.h>

#include <OIS/OISKeyboard.h>
#include <OgreLogManager.h>

#include <cctype>
#include <cstdlib>

namespace
{
const char* const kBackground = "ControlsBack";
const char* const kStatus = "Status";

// The row of a "Key3" or "Pad3" button.
int rowOf(const CEGUI::EventArgs& args)
{
    const CEGUI::String& name = static_cast<const CEGUI::WindowEventArgs&>(args).window->getName();
    // Both prefixes are three letters long, so "Pad12" leaves "12" and gives row 12.
    return std::atoi(name.c_str() + 3);
}
} // namespace

ControlsState::ControlsState() : MenuScreen("", "Controls.layout", kBackground)
{
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    if (!images.isDefined(kBackground))
        images.addFromImageFile(kBackground, "ControlsBack.jpg", "RS_RaceOption");
    CEGUI::FontManager& fonts = CEGUI::FontManager::getSingleton();
    if (!fonts.isDefined("DejaVuSans-14"))
        fonts.createFromFile("DejaVuSans-14.font", GuiSystem::kResourceGroup);
}

std::string ControlsState::keyName(int key)
{
    switch (key)
    {
    case 0:
        return "-";
    case OIS::KC_UP:
        return "Up arrow";
    case OIS::KC_DOWN:
        return "Down arrow";
    case OIS::KC_LEFT:
        return "Left arrow";
    case OIS::KC_RIGHT:
        return "Right arrow";
    case OIS::KC_SPACE:
        return "Space";
    case OIS::KC_LSHIFT:
        return "Left Shift";
    case OIS::KC_RSHIFT:
        return "Right Shift";
    case OIS::KC_LCONTROL:
        return "Left Ctrl";
    case OIS::KC_RCONTROL:
        return "Right Ctrl";
    case OIS::KC_LMENU:
        return "Left Alt";
    case OIS::KC_RMENU:
        return "Right Alt";
    case OIS::KC_ESCAPE:
        return "Escape";
    case OIS::KC_RETURN:
        return "Return";
    case OIS::KC_TAB:
        return "Tab";
    case OIS::KC_BACK:
        return "Backspace";
    default:
        break;
    }
    std::string name;
    // Without a keyboard the name stays empty and the number is shown instead, as in "Key 86".
    if (OIS::Keyboard* keyboard = MyGame::instance().keyboard())
        name = keyboard->getAsString(OIS::KeyCode(key));
    if (name.empty())
        return "Key " + std::to_string(key);
    // A single letter is shown as on the key cap, "w" as "W". The cast is needed because toupper
    // is undefined for negative char values.
    if (name.size() == 1)
        name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

void ControlsState::enter()
{
    // Read before enterMenu, while a missing root window still marks a new visit. If the window is
    // already there, the edits and any pending wait are left alone.
    const bool fresh = !mRootWindow;
    enterMenu();
    if (!fresh)
        return;
    // Working on a copy is what lets Cancel simply leave.
    mEdited = ControlBindings::instance();
    mWaiting = Waiting::Nothing;
    showBindings();
}

void ControlsState::exit()
{
    exitMenu();
    // A wait must not outlive the page, or the first key of a later visit could be taken as a
    // binding.
    mWaiting = Waiting::Nothing;
}

void ControlsState::subscribeEvents()
{
    using PB = CEGUI::PushButton;
    // The layout needs a Key and a Pad button for every action, numbered from 0 in the order of
    // DriveAction.
    for (int row = 0; row < int(DriveAction::Count); ++row)
    {
        subscribe("Key" + std::to_string(row), PB::EventClicked, &ControlsState::onKeyClicked);
        subscribe("Pad" + std::to_string(row), PB::EventClicked, &ControlsState::onPadClicked);
    }
    subscribe("Defaults", PB::EventClicked, &ControlsState::onDefaults);
    subscribe("OK", PB::EventClicked, &ControlsState::onOk);
    subscribe("Cancel", PB::EventClicked, &ControlsState::onCancel);
}

void ControlsState::showBindings()
{
    for (int row = 0; row < int(DriveAction::Count); ++row)
    {
        const ControlBindings::Binding& b = mEdited.binding(DriveAction(row));
        std::string                     keys = keyName(b.key);
        // The second key is listed only when there is one: "W, Up arrow", but just "W" when altKey
        // is 0.
        if (b.altKey != 0)
            keys += ", " + keyName(b.altKey);
        child("Key" + std::to_string(row))->setText(keys);
        child("Pad" + std::to_string(row))->setText(PadButtons::displayName(b.pad));
    }
}

void ControlsState::showStatus(const std::string& text)
{
    child(kStatus)->setText(text);
    Ogre::LogManager::getSingleton().logMessage("Controls: " + text);
}

void ControlsState::wait(Waiting what, int row)
{
    // The row comes from a window's name, so it is checked before it becomes an action that
    // indexes the bindings.
    if (row < 0 || row >= int(DriveAction::Count))
        return;
    mWaiting = what;
    mAction = DriveAction(row);
    const std::string name = DriveActions::displayName(mAction);
    showStatus(what == Waiting::Key
                   ? "Press the new key for " + name + " (Escape keeps the old one)"
                   : "Press the new controller button for " + name + " (Escape keeps the old one)");
}

bool ControlsState::onKeyClicked(const CEGUI::EventArgs& args)
{
    wait(Waiting::Key, rowOf(args));
    return true;
}

bool ControlsState::onPadClicked(const CEGUI::EventArgs& args)
{
    wait(Waiting::Pad, rowOf(args));
    return true;
}

bool ControlsState::keyPressed(const OIS::KeyEvent& event)
{
    if (mWaiting == Waiting::Nothing)
        return MenuScreen::keyPressed(event);
    const std::string name = DriveActions::displayName(mAction);
    // Tested before the kind of wait, so Escape cancels a wait for a controller button as well. It
    // follows that Escape itself cannot be bound to an action here.
    if (event.key == OIS::KC_ESCAPE)
        showStatus(name + " keeps its binding");
    else if (mWaiting == Waiting::Key)
    {
        mEdited.setKey(mAction, event.key);
        showBindings();
        showStatus(name + ": " + keyName(event.key));
    }
    else
        return true; // a controller button is awaited: keys other than Escape do nothing
    mWaiting = Waiting::Nothing;
    return true;
}

void ControlsState::padButton(PadButton button, bool down)
{
    if (mWaiting != Waiting::Pad)
    {
        MenuScreen::padButton(button, down);
        return;
    }
    // Only a press binds: letting go of a button that was already held when the wait began is
    // ignored. The release after the binding press goes to MenuScreen, because mWaiting is Nothing
    // by then.
    if (!down)
        return;
    mEdited.setPad(mAction, button);
    mWaiting = Waiting::Nothing;
    showBindings();
    showStatus(std::string(DriveActions::displayName(mAction)) + ": " + PadButtons::displayName(button));
}

bool ControlsState::onDefaults(const CEGUI::EventArgs&)
{
    // Only the copy is reset, so Cancel still brings back the bindings in force before.
    mEdited = ControlBindings::defaults();
    mWaiting = Waiting::Nothing;
    showBindings();
    showStatus("The game's own keys and buttons are back (OK keeps them)");
    return true;
}

bool ControlsState::onOk(const CEGUI::EventArgs&)
{
    // The live bindings are replaced before the file is written, so the new controls apply for
    // this session even if saving fails. The page closes either way, and only a successful save is
    // logged.
    ControlBindings::instance() = mEdited;
    const std::string file = ControlBindings::file();
    if (mEdited.save(file))
        Ogre::LogManager::getSingleton().logMessage("Controls saved: " + file);
    MyGame::instance().popState();
    return true;
}

bool ControlsState::onCancel(const CEGUI::EventArgs&)
{
    // The live bindings were never touched, so there is nothing to undo.
    MyGame::instance().popState();
    return true;
}
