#pragma once

#include "core/Singleton.h"
#include "input/ControlBindings.h"
#include "screens/MenuScreen.h"

#include <string>

// The controls page, pushed by the options: a row for every race action with its key and its
// controller button. A click on one waits for the key (or button) that replaces it, Escape keeps
// the old one; Defaults puts the game's own back; OK saves them in the bindings file, Cancel
// leaves them as they were.
class ControlsState : public MenuScreen
{
public:
    static ControlsState* instance() { return Singleton<ControlsState>::instance(); }

    // What the page shows for a key: "Up arrow", "Left Ctrl", "W"; "-" for none. Keys without a
    // name of their own are asked of the keyboard, else shown by number.
    static std::string keyName(int key);

    void enter() override;
    void exit() override;
    bool keyPressed(const OIS::KeyEvent& event) override;
    void padButton(PadButton button, bool down) override;

    // The bindings as edited on the page (not yet saved).
    const ControlBindings& edited() const { return mEdited; }

protected:
    void subscribeEvents() override;

private:
    friend class Singleton<ControlsState>;
    ControlsState();
    ~ControlsState() = default;

    enum class Waiting
    {
        Nothing,
        Key,
        Pad
    };

    void showBindings();
    void showStatus(const std::string& text);
    void wait(Waiting what, int row);
    bool onKeyClicked(const CEGUI::EventArgs& args);
    bool onPadClicked(const CEGUI::EventArgs& args);
    bool onDefaults(const CEGUI::EventArgs&);
    bool onOk(const CEGUI::EventArgs&);
    bool onCancel(const CEGUI::EventArgs&);

    ControlBindings mEdited = ControlBindings::defaults(); // what OK saves
    Waiting         mWaiting = Waiting::Nothing;           // a click asked for a new key or button
    DriveAction     mAction = DriveAction::Count;          // the action of that click
};
