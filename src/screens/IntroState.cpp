#include "screens/IntroState.h"

#include "audio/SoundManager.h"
#include "game/MyGame.h"
#include "platform/StepClock.h"
#include "screens/MainMenuState.h"

#include <Ogre.h>
#include <OgreOverlay.h>
#include <OgreOverlayElement.h>
#include <OgreOverlayManager.h>

#include <cmath>
#include <cstdio>

namespace
{
const char* const kGroup = "RS_IntroState";
}

// The intro's group is loaded in enter, not here: the intro is left for good.
IntroState::IntroState() : MenuScreen("", "", "")
{
}

float IntroState::pulse(float elapsed)
{
    return (std::sin(elapsed) + 1.6f) / 2.6f;
}

int IntroState::Blink::advance(float frameTime)
{
    elapsed += frameTime;
    if (elapsed <= nextBase + 1.0f)
        return 0;
    const int change = hides ? -1 : +1;
    nextBase += 0.68f;
    hides = !hides;
    return change;
}

void IntroState::enter()
{
    mRoot = Ogre::Root::getSingletonPtr();
    mOverlayManager = Ogre::OverlayManager::getSingletonPtr();
    mSceneManager = MyGame::instance().renderSystem().sceneManager();
    mCamera = MyGame::instance().renderSystem().camera();
    mViewport = MyGame::instance().renderSystem().viewport();
    loadResources("Media/IntroState", "FileSystem", kGroup, false);
    StepClock::startup().mark("intro picture");

    mIntroOverlay = mOverlayManager->getByName("Overlay/IntroState");
    mInfoOverlay = nullptr; // the prompt's overlay comes with the shared groups, after the first frame
    mIntroOverlay->show();
    SoundManager::instance().playMusic();
    StepClock::startup().mark("sound");
}

void IntroState::frameEnded(float)
{
    if (mFirstFrameLogged)
        return;
    mFirstFrameLogged = true;
    StepClock& clock = StepClock::startup();
    clock.mark("first frame");
    char total[64];
    std::snprintf(total, sizeof total,
                  "Intro first frame drawn %.0f ms after the start: ", clock.elapsedMs());
    Ogre::LogManager::getSingleton().logMessage(total + clock.text());
}

void IntroState::exit()
{
    mIntroOverlay->hide();
    hideInfo();
    mSceneManager->clearScene();
    mPicture = nullptr;
    unloadResources(kGroup);
    // The menus keep the title music while the profile has music on.
    SoundManager::instance().playMenuMusic();
}

void IntroState::pause()
{
    mIntroOverlay->hide();
    hideInfo();
}

void IntroState::resume()
{
    mIntroOverlay->show();
    hideInfo();
}

void IntroState::frameStarted(float frameTime)
{
    const int blink = mBlink.advance(frameTime);
    if (!mPicture)
    {
        Ogre::LogManager::getSingleton().logMessage("Intro first frame");
        Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName("IntroState");
        mPicture = material->getTechnique(0)->getPass(0)->getTextureUnitState(0);
    }
    applyPulse(pulse(mBlink.elapsed));
    if (blink < 0)
        hideInfo();
    else if (blink > 0 && findInfo())
        mInfoOverlay->show();
}

bool IntroState::findInfo()
{
    if (!mInfoOverlay && (mInfoOverlay = mOverlayManager->getByName("Overlay/Info")))
        mOverlayManager->getOverlayElement("Info/Instruction")->setCaption("Press Any Key To Continue");
    return mInfoOverlay != nullptr;
}

void IntroState::hideInfo()
{
    if (mInfoOverlay)
        mInfoOverlay->hide();
}

void IntroState::applyPulse(float b)
{
    // Alpha becomes b; the colour is the picture tinted towards blue as it dims.
    mPicture->setAlphaOperation(Ogre::LBX_BLEND_MANUAL, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL, 1.0f, b, 0.0f);
    mPicture->setColourOperationEx(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL,
                                   Ogre::ColourValue::White, Ogre::ColourValue(b, b, 1.0f - b, 1.0f), 0.0f);
}

bool IntroState::keyPressed(const OIS::KeyEvent&)
{
    openMainMenu();
    return true;
}

void IntroState::padButton(PadButton, bool down)
{
    if (down)
        openMainMenu();
}

void IntroState::openMainMenu()
{
    // The menu builds its GUI when it is first made, from the shared groups: a key pressed before
    // they are in (one already waiting at the intro's first frame) loads them first.
    MyGame::instance().loadSharedResources();
    MyGame::instance().changeState(MainMenuState::instance());
}
