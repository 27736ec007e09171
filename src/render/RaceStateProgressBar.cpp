/*
 * Turns OGRE's resource-group events into growth of the loading bar. The start of a group's
 * parsing or loading sets the step for its items, and the end of each item adds that step to the
 * progress, moves the bar and sign, and redraws the window at a limited rate. start() has to come
 * before the groups are initialised or loaded, since earlier events are not counted, and finish()
 * ends the listening. On a new object, startCounting() alone leaves the overlay pointers null, so
 * just the numbers change.
 */
#include "render/RaceStateProgressBar.h"

#include "platform/PerformanceClock.h"
#include "render/LoadingTips.h"

#include <Ogre.h>
#include <OgreOverlay.h>
#include <OgreOverlayManager.h>
#include <OgrePanelOverlayElement.h>

#include <cstdlib>
#include <ctime>

void RaceStateProgressBar::startCounting(int groupsToInitialise, int groupsToLoad, float initialisationShare)
{
    mGroupsToInitialise = groupsToInitialise;
    mGroupsToLoad = groupsToLoad;
    mInitialisationShare = initialisationShare;
    mProgress = 0.0f;
    mStep = 0.0f;
}

void RaceStateProgressBar::start(Ogre::RenderWindow* window, int groupsToInitialise, int groupsToLoad,
                                 float initialisationShare, const std::string& backgroundImage)
{
    mWindow = window;
    startCounting(groupsToInitialise, groupsToLoad, initialisationShare);
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    mOverlay = overlays.getByName("ZVStateOverlay/ProgressBar");
    if (!mOverlay)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "Cannot find progress overlay",
                    "ExampleLoadingBar::start");
    mFace = overlays.getOverlayElement("ZVStateOverlay/ProgressBar/ProgressFace");
    mSign = overlays.getOverlayElement("ZVStateOverlay/ProgressBar/ProgressSign");
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    mSignTexture = materials.getByName("SPStateMaterial/ProgressBar/ProgressSign")
                       ->getTechnique(0)
                       ->getPass(0)
                       ->getTextureUnitState(0);
    materials.getByName("SPStateMaterial/ProgressBar/BigBack")
        ->getTechnique(0)
        ->getPass(0)
        ->getTextureUnitState(0)
        ->setTextureName(backgroundImage);
    mFace->setWidth(0.0f);
    mSign->setLeft(0.0f);
    mOverlay->show();
    // Zero lets the first step redraw at once, whatever the clock says.
    mLastDraw = 0;
    showTip();
    // Registered last, so that no event arrives before the elements are looked up, and a missing
    // overlay leaves no listener behind.
    Ogre::ResourceGroupManager::getSingleton().addResourceGroupListener(this);
}

void RaceStateProgressBar::showTip()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const std::string     tip = LoadingTips::pick(LoadingTips::kFileName, static_cast<unsigned>(std::rand()));
    Ogre::OverlayElement* note =
        Ogre::OverlayManager::getSingleton().getOverlayElement("ZVStateOverlay/ProgressBar/NoteText");
    const Ogre::DisplayString text(tip);
    // Each unit of text.size() is taken as 0.018 wide, half of it left of the middle: a size of 20
    // starts at 0.5 - 0.18 = 0.32.
    note->setLeft(0.5f - static_cast<float>(text.size()) * 0.009f);
    note->setCaption(text);
}

void RaceStateProgressBar::finish()
{
    if (mOverlay)
        mOverlay->hide();
    Ogre::ResourceGroupManager::getSingleton().removeResourceGroupListener(this);
    mWindow = nullptr;
}

// With a share of 0.5, two groups and 19 scripts in this one, a step is 0.5 * 0.76 / 19 / 2 =
// 0.01.
void RaceStateProgressBar::resourceGroupScriptingStarted(const Ogre::String&, size_t scriptCount)
{
    // A group without scripts, or no groups to initialise, takes no step.
    mStep = scriptCount > 0 && mGroupsToInitialise > 0
                ? mInitialisationShare * kFullWidth / static_cast<float>(scriptCount) /
                      static_cast<float>(mGroupsToInitialise)
                : 0.0f;
}

void RaceStateProgressBar::resourceGroupLoadStarted(const Ogre::String&, size_t resourceCount)
{
    if (mGroupsToInitialise <= 0)
        mProgress += mInitialisationShare * kFullWidth; // no scripts: their share at once
    mStep = resourceCount > 0 && mGroupsToLoad > 0
                ? (1.0f - mInitialisationShare) * kFullWidth / static_cast<float>(resourceCount) /
                      static_cast<float>(mGroupsToLoad)
                : 0.0f;
}

// A skipped script moves the bar as well, because the step was worked out from the count of all
// scripts.
void RaceStateProgressBar::scriptParseEnded(const Ogre::String&, bool)
{
    advance();
}

void RaceStateProgressBar::resourceLoadEnded()
{
    advance();
}

void RaceStateProgressBar::advance()
{
    mProgress += mStep;
    if (!mFace)
        return;
    // The bar's picture is revealed, not stretched.
    mFace->setWidth(mProgress);
    // At a progress of 0.38 the right edge is at u = 0.5, so half the width carries half the
    // picture.
    static_cast<Ogre::PanelOverlayElement*>(mFace)->setUV(0, 0, mProgress / kFullWidth, 1);
    mSign->setLeft(mProgress);
    mSignTexture->setTextureRotate(Ogre::Radian(-30.0f * mProgress));
    if (!mWindow)
        return;
    // Every redraw passes the window's effects over the whole picture: a bar that moves ten
    // times a second looks the same as one redrawn after each of a hundred resources.
    const std::int64_t now = PerformanceClock::count();
    // The elements have already moved by now, so the next redraw shows the steps skipped here too.
    if (mLastDraw != 0 && now - mLastDraw < PerformanceClock::frequency() / kRedrawsPerSecond)
        return;
    mLastDraw = now;
    mWindow->update(true);
}
