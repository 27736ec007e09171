/*
 * Runs a notice through its phases from update: shown while mShowTime counts up, then fading while
 * mFadeTime counts down. Both timers run whether or not the overlay can be found, so a notice also
 * expires when nothing can be drawn. findOverlay refreshes the overlay, text and material
 * pointers, and setOpacity and hideText may be called only after it has returned true.
 */
#include "screens/MyLittleHorn.h"

#include "game/MyGame.h"

#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace
{
const char* const kOverlayName = "Overlay/Info";
const char* const kTextName = "Info/Instruction";
// The font's material is shared by every text in that font: the notice fades a copy of it.
const char* const kFadeMaterial = "Info/Instruction/Fade";
} // namespace

MyLittleHorn::MyLittleHorn()
{
    MyGame::instance().addService(this);
}

MyLittleHorn::~MyLittleHorn()
{
    MyGame::instance().removeService(this);
    mMessages.clear();
}

void MyLittleHorn::showMessage(const std::string& text)
{
    mMessages.clear();
    mShowTime = 0.0f;
    mFadeTime = kFadeTime;
    mFading = false;
    mLogged = false;
    if (findOverlay())
    {
        mOverlay->hide();
        mText->setCaption("");
        setOpacity(1.0f);
    }
    // Stored even without the overlay: update still logs it, and draws it if the overlay turns up
    // within its time.
    mMessages.push_back(text);
}

void MyLittleHorn::update(float frameTime)
{
    const bool shown = findOverlay();
    if (mFading)
    {
        // Half a second into the fade 1.5 seconds are left, which gives an opacity of 1.5 / 2 =
        // 0.75.
        mFadeTime -= frameTime;
        if (mFadeTime < 0.0f)
        {
            mFading = false;
            mFadeTime = kFadeTime;
            if (shown)
                hideText();
        }
        else if (shown)
            setOpacity(mFadeTime / kFadeTime);
    }
    if (mFading)
        return;
    if (!mMessages.empty())
    {
        if (!mLogged && Ogre::LogManager::getSingletonPtr())
            Ogre::LogManager::getSingleton().logMessage("Notice: " + mMessages.front());
        mLogged = true;
        if (shown)
        {
            mOverlay->show();
            // Compared first, so an unchanged caption is not set again every frame.
            if (mText->getCaption() != mMessages.front())
                mText->setCaption(mMessages.front());
        }
        mShowTime += frameTime;
    }
    if (mShowTime > kShowTime)
    {
        // The message leaves the list before its fade starts, but the caption stays on the text
        // element, so there is still something to fade; hideText clears it.
        mShowTime = 0.0f;
        if (!mMessages.empty())
            mMessages.pop_front();
        mFading = true;
    }
}

bool MyLittleHorn::findOverlay()
{
    Ogre::OverlayManager* manager = Ogre::OverlayManager::getSingletonPtr();
    mOverlay = manager ? manager->getByName(kOverlayName) : nullptr;
    mText =
        mOverlay && manager->hasOverlayElement(kTextName) ? manager->getOverlayElement(kTextName) : nullptr;
    if (!mText)
        return false;
    if (!mMaterial || mText->getMaterial() != mMaterial)
    {
        Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
        // Looked up by name first, because cloning to a name already taken would throw.
        mMaterial = materials.getByName(kFadeMaterial);
        if (!mMaterial && mText->getMaterial())
            mMaterial = mText->getMaterial()->clone(kFadeMaterial);
        if (mMaterial)
            mText->setMaterialName(kFadeMaterial, mMaterial->getGroup());
    }
    return mMaterial != nullptr;
}

void MyLittleHorn::setOpacity(float opacity)
{
    Ogre::Technique* technique = mMaterial->getTechnique(0);
    if (!technique || technique->getNumPasses() == 0 || technique->getPass(0)->getNumTextureUnitStates() == 0)
        return;
    // Multiplies the texture's alpha by the manual value, so 0.5 halves it and 1 leaves it alone.
    // The 1.0 belongs to the first source and goes unread, as that source is the texture.
    technique->getPass(0)->getTextureUnitState(0)->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE,
                                                                     Ogre::LBS_MANUAL, 1.0f, opacity, 0.0f);
}

void MyLittleHorn::hideText()
{
    mOverlay->hide();
    mText->setCaption("");
    // Full strength again for whoever shows the overlay next (the intro's prompt).
    setOpacity(1.0f);
}
