#pragma once

#include "core/Singleton.h"
#include "screens/GuiInputState.h"

#include <CEGUI/EventArgs.h>
#include <CEGUI/String.h>

#include <string>

namespace CEGUI
{
class Window;
class Editbox;
class PushButton;
} // namespace CEGUI

// The game's one modal dialog: a notice ("OK"), a question ("OKCANCEL") or a one-line text
// entry ("EDIT"). It sits on top of the stack while open and runs its own loop: input to the
// GUI, window messages, one render per pass; the screen underneath is frozen but drawn.
class MyMessageBox : public GuiInputState
{
public:
    static MyMessageBox* instance() { return Singleton<MyMessageBox>::instance(); }

    // Shows the dialog (attached to parent, or as the GUI sheet when parent is null) and
    // returns "OK", "CANCEL" or the entered text once a button closes it. Throws GameError
    // "Can not find this MessageBox type!" for another type. Closing the game window ends
    // the dialog too, answering "CANCEL" (the entered text for "EDIT").
    CEGUI::String showModal(CEGUI::Window* parent, CEGUI::String text, CEGUI::String caption,
                            CEGUI::String type);
    // An "OK" notice over the current GUI sheet.
    CEGUI::String showNotice(std::string text, std::string caption);

    // Sets up the windows for a type without showing or waiting.
    void configure(const CEGUI::String& text, const CEGUI::String& caption, const CEGUI::String& type);
    bool isOpen() const { return !mDone; }
    // Presses a button as a click would.
    void pressOk() { onOk(CEGUI::EventArgs()); }
    void pressCancel() { onCancel(CEGUI::EventArgs()); }

    CEGUI::Window*     root() const { return mRoot; }
    CEGUI::Window*     caption() const { return mCaption; }
    CEGUI::Window*     text() const { return mText; }
    CEGUI::Editbox*    edit() const { return mEdit; }
    CEGUI::PushButton* okButton() const { return mOkButton; }
    CEGUI::PushButton* cancelButton() const { return mCancelButton; }

    void enter() override {}
    void exit() override {}
    void pause() override {}
    void resume() override {}
    void frameStarted(float) override {}

private:
    friend class Singleton<MyMessageBox>;
    MyMessageBox();
    ~MyMessageBox();

    bool onOk(const CEGUI::EventArgs&);
    bool onCancel(const CEGUI::EventArgs&);
    void placeOkButton(float horizontalScale);
    void runModalLoop();

    bool               mDone = true;            // set by either button; ends the modal loop
    CEGUI::String      mAnswer;                 // "OK", "CANCEL" or the entered text
    float              mOkHomeX = 0.0f;         // OK button's x (scale) as the layout placed it
    float              mOkWidth = 0.0f;         // OK button's width (scale) as the layout sized it
    CEGUI::Window*     mRoot = nullptr;         // the dialog layout's root
    CEGUI::Window*     mCaption = nullptr;      // "BoxBack/Caption": the title
    CEGUI::Window*     mText = nullptr;         // "BoxBack/Text": the message
    CEGUI::Editbox*    mEdit = nullptr;         // "BoxBack/Edit": the entry field
    CEGUI::PushButton* mOkButton = nullptr;     // "BoxBack/ButtonOK"
    CEGUI::PushButton* mCancelButton = nullptr; // "BoxBack/ButtonCancel"
};
