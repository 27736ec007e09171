/*
 * Shows the credits text over an overlay and moves it up frame by frame until a key or mouse
 * button ends the screen. enter finds the scene and overlay objects, fills the caption and
 * restarts the scroll; frameStarted then moves the text only when the scroll has advanced. Both
 * input handlers end in leave, while exit brings back the menu music and the mouse cursor and
 * clears the scene.
 */
#include "screens/ShowCreditState.h"

#include "audio/SoundManager.h"
#include "config/PlayerProfile.h"
#include "game/MyGame.h"
#include "render/GuiSystem.h"
#include "screens/CreditText.h"

#include <CEGUI/GUIContext.h>
#include <CEGUI/MouseCursor.h>

#include <Ogre.h>
#include <OgreFont.h>
#include <OgreOverlay.h>
#include <OgreOverlayManager.h>
#include <OgreTextAreaOverlayElement.h>

const char* const ShowCreditState::kMusicFile = "bc05.ogg";

namespace
{
const char* const kOverlayName = "ZVCreditOverlay/Credit";
const char* const kTextName = "ZVCreditOverlay/Credit/Text";

// Whether the text element's font has a glyph for c: OGRE refuses to draw a caption that
// holds any other character.
bool fontDraws(const Ogre::Font* font, char32_t c)
{
    // With no font or no declared ranges, only visible ASCII, 0x21 to 0x7E, counts as drawable;
    // the space is not included.
    if (!font || font->getCodePointRangeList().empty())
        return c > 0x20 && c < 0x7F;
    for (const Ogre::Font::CodePointRange& range : font->getCodePointRangeList())
        if (c >= range.first && c <= range.second)
            return true;
    return false;
}
} // namespace

bool ShowCreditState::Scroll::advance(float frameTime)
{
    // The limit is tested before the step is added, so the last step may end slightly above 5. A
    // frame of 0.1 s adds 0.002.
    if (frameTime >= 0.25f || risen > 5.0f)
        return false;
    risen += frameTime / 50.0f;
    return true;
}

void ShowCreditState::enter()
{
    MyRenderSystem& render = MyGame::instance().renderSystem();
    mOverlayManager = Ogre::OverlayManager::getSingletonPtr();
    mSceneManager = render.sceneManager();
    mCamera = render.camera();
    mViewport = render.viewport();
    mText = mOverlayManager->getOverlayElement(kTextName);
    mOverlay = mOverlayManager->getByName(kOverlayName);

    showCredits();
    mOverlay->show();
    GuiSystem::showMouseCursor(false); // nothing to point at over the credits
    // The same instance serves every visit, so without this reset the text would go on from where
    // the last visit stopped. The fresh top of 1.0 places it just below the screen.
    mScroll = Scroll();
    mText->setTop(mScroll.top());
    if (PlayerProfile::instance().musicOn)
        SoundManager::instance().playMusic(kMusicFile);
}

void ShowCreditState::showCredits()
{
    const CreditText::Lines lines = CreditText::readFile();
    const Ogre::Font*       font = nullptr;
    // An element that is not a text area leaves font null, and fontDraws then falls back to its
    // ASCII rule.
    if (auto* textArea = dynamic_cast<Ogre::TextAreaOverlayElement*>(mText))
        font = textArea->getFont().get();
    mText->setCaption(CreditText::caption(lines, [font](char32_t c) { return fontDraws(font, c); }));
    Ogre::LogManager::getSingleton().logMessage("Credits: " + std::to_string(lines.size()) + " lines");
}

void ShowCreditState::exit()
{
    // Back to the menus' music (or silence with music off).
    SoundManager::instance().playMenuMusic();
    mSceneManager->clearScene();
    GuiSystem::showMouseCursor(true);
}

void ShowCreditState::frameStarted(float frameTime)
{
    if (mScroll.advance(frameTime))
        mText->setTop(mScroll.top());
}

void ShowCreditState::leave()
{
    // The overlay is hidden here and not in exit, so a way out of this screen has to pass through
    // leave for the credits to disappear.
    mOverlay->hide();
    MyGame::instance().popState();
}

bool ShowCreditState::keyPressed(const OIS::KeyEvent&)
{
    leave();
    return true;
}

bool ShowCreditState::mousePressed(const OIS::MouseEvent&, OIS::MouseButtonID)
{
    leave();
    return true;
}
