/*
 * Turns a CEGUI dialog into a blocking call: showModal pushes the box as a game state, attaches
 * its windows and runs frames until a button handler sets mDone or the game is quitting. The
 * handlers only record an answer; showModal then takes the windows down, pops the state and
 * returns the result. One layout serves every type, with configure choosing which controls are
 * visible, so the same windows are reused from one dialog to the next.
 */
#include "screens/MyMessageBox.h"

#include "config/PlayerProfile.h"
#include "core/GameError.h"
#include "game/MyGame.h"
#include "render/GuiSystem.h"

#include <CEGUI/CEGUI.h>
#include <OgreLogManager.h>

namespace
{
// "Message box open: <caption>" and "... closed: ..." in the log: when the box takes input.
void log(const std::string& line)
{
    if (Ogre::LogManager* manager = Ogre::LogManager::getSingletonPtr())
        manager->logMessage(line);
}
} // namespace

MyMessageBox::MyMessageBox()
{
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    if (!images.isDefined("MessageBoxBack"))
        images.addFromImageFile("MessageBoxBack", "MessageBoxBack.png", GuiSystem::kResourceGroup);
    mRoot = CEGUI::WindowManager::getSingleton().loadLayoutFromFile("MessageBox.layout",
                                                                    GuiSystem::kResourceGroup);
    mRoot->setAlpha(0.8f);
    mCaption = mRoot->getChild("BoxBack/Caption");
    mText = mRoot->getChild("BoxBack/Text");
    mEdit = static_cast<CEGUI::Editbox*>(mRoot->getChild("BoxBack/Edit"));
    mOkButton = static_cast<CEGUI::PushButton*>(mRoot->getChild("BoxBack/ButtonOK"));
    mCancelButton = static_cast<CEGUI::PushButton*>(mRoot->getChild("BoxBack/ButtonCancel"));
    // Kept because placeOkButton overwrites the position for the one-button types, and a later
    // question needs the original place back.
    mOkHomeX = mOkButton->getPosition().d_x.d_scale;
    mOkWidth = mOkButton->getSize().d_width.d_scale;
    mOkButton->subscribeEvent(CEGUI::PushButton::EventClicked,
                              CEGUI::Event::Subscriber(&MyMessageBox::onOk, this));
    mCancelButton->subscribeEvent(CEGUI::PushButton::EventClicked,
                                  CEGUI::Event::Subscriber(&MyMessageBox::onCancel, this));
    // Return in the entry field answers like OK.
    mEdit->subscribeEvent(CEGUI::Editbox::EventTextAccepted,
                          CEGUI::Event::Subscriber(&MyMessageBox::onOk, this));
}

MyMessageBox::~MyMessageBox()
{
    // When the window manager is already gone at shutdown, it has destroyed its windows itself.
    if (CEGUI::WindowManager::getSingletonPtr())
        CEGUI::WindowManager::getSingleton().destroyWindow(mRoot);
}

bool MyMessageBox::onOk(const CEGUI::EventArgs&)
{
    mAnswer = "OK";
    mDone = true;
    return true;
}

bool MyMessageBox::onCancel(const CEGUI::EventArgs&)
{
    mAnswer = "CANCEL";
    mDone = true;
    return true;
}

void MyMessageBox::placeOkButton(float horizontalScale)
{
    CEGUI::UVector2 position = mOkButton->getPosition();
    // Only the relative part of x changes; the pixel offset and y stay as the layout set them.
    position.d_x.d_scale = horizontalScale;
    mOkButton->setPosition(position);
}

void MyMessageBox::configure(const CEGUI::String& text, const CEGUI::String& caption,
                             const CEGUI::String& type)
{
    // An OK button 0.3 wide gets its left edge at (1 - 0.3) * 0.5 = 0.35, which leaves equal
    // margins on both sides.
    const float centred = (1.0f - mOkWidth) * 0.5f;
    if (type == "OK" || type == "OKCANCEL")
    {
        // Each type sets the visibility of all the controls that vary, since the previous dialog
        // may have left them in another state.
        const bool question = type == "OKCANCEL";
        placeOkButton(question ? mOkHomeX : centred);
        mCancelButton->setVisible(question);
        mEdit->hide();
        mText->show();
        mCaption->setText(caption);
        mText->setText(text);
    }
    else if (type == "EDIT")
    {
        placeOkButton(centred);
        mCancelButton->hide();
        mEdit->show();
        mText->hide();
        mCaption->setText(caption);
        // The text argument plays no part in this type; the field starts with the player's name.
        mEdit->setText(PlayerProfile::instance().name);
        // Selected and focused, so typing replaces the name at once.
        mEdit->setSelection(0, 50);
        mEdit->activate();
    }
    else
        throw GameError("Can not find this MessageBox type!");
}

CEGUI::String MyMessageBox::showModal(CEGUI::Window* parent, CEGUI::String text, CEGUI::String caption,
                                      CEGUI::String type)
{
    MyGame& game = MyGame::instance();
    game.pushStateQuietly(this);
    if (parent)
        parent->addChild(mRoot);
    else
        GuiSystem::instance().context().setRootWindow(mRoot);
    // Needed after a dialog without a parent, which ends by hiding the root.
    mRoot->show();
    mRoot->setModalState(true);
    configure(text, caption, type);
    // mDone is still true from the last dialog, or from its initial value, and would end the loop
    // before its first frame.
    mDone = false;
    mAnswer = "";
    log("Message box open: " + std::string(caption.c_str()));
    runModalLoop();
    log("Message box closed: " + std::string(caption.c_str()));

    mRoot->setModalState(false);
    // Detached so that the parent does not destroy the dialog's windows along with its own
    // children; the next call attaches them again.
    if (parent)
        parent->removeChild(mRoot);
    else
        mRoot->hide();
    // For a text entry the field's content replaces the "OK" that the handler stored.
    if (type == "EDIT")
        mAnswer = mEdit->getText();
    else if (!mDone)
        mAnswer = "CANCEL"; // the window was closed
    // Matters when the loop ended because the game is quitting: isOpen would otherwise go on
    // reporting an open dialog.
    mDone = true;
    game.popStateQuietly();
    return mAnswer;
}

void MyMessageBox::runModalLoop()
{
    MyGame& game = MyGame::instance();
    // A closed game window ends the dialog as well as the game.
    while (!mDone && !game.quitRequested())
        game.runModalFrame();
}

CEGUI::String MyMessageBox::showNotice(std::string text, std::string caption)
{
    return showModal(GuiSystem::instance().sheet(), text, caption, "OK");
}
