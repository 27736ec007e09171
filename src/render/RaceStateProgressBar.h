#pragma once

#include <OgreResourceGroupManager.h>

#include <cstdint>
#include <string>

namespace Ogre
{
class RenderWindow;
class Overlay;
class OverlayElement;
class TextureUnitState;
} // namespace Ogre

// The loading screen: a background picture, a bar that grows from the left with a turning sign
// on its end, and a random tip. The main loop is blocked while groups load, so the bar redraws
// the window itself after every parsed script and every loaded resource.
class RaceStateProgressBar : public Ogre::ResourceGroupListener
{
public:
    static constexpr float kFullWidth = 0.76f;     // the bar's full width in overlay units
    static constexpr int   kRedrawsPerSecond = 10; // at most, while the groups load

    // Shows the bar and listens to resource-group events. Throws Ogre::ItemIdentityException
    // "Cannot find progress overlay" when the overlay script is missing.
    void start(Ogre::RenderWindow* window, int groupsToInitialise, int groupsToLoad,
               float initialisationShare, const std::string& backgroundImage);
    // Hides the overlay and stops listening.
    void  finish();
    float progress() const { return mProgress; }

    // Counting without a window: the same arithmetic, nothing drawn (used by tests).
    void startCounting(int groupsToInitialise, int groupsToLoad, float initialisationShare);

    void resourceGroupScriptingStarted(const Ogre::String& group, size_t scriptCount) override;
    void scriptParseStarted(const Ogre::String&, bool&) override {}
    void scriptParseEnded(const Ogre::String& script, bool skipped) override;
    void resourceGroupScriptingEnded(const Ogre::String&) override {}
    void resourceGroupLoadStarted(const Ogre::String& group, size_t resourceCount) override;
    void resourceLoadStarted(const Ogre::ResourcePtr&) override {}
    void resourceLoadEnded() override;
    void worldGeometryStageStarted(const Ogre::String&) override {}
    void worldGeometryStageEnded() override {}
    void resourceGroupLoadEnded(const Ogre::String&) override {}

private:
    void advance();
    void showTip();

    Ogre::RenderWindow*     mWindow = nullptr;           // redrawn after every step
    int                     mGroupsToInitialise = 0;     // groups whose scripts are parsed
    int                     mGroupsToLoad = 0;           // groups whose resources are loaded
    float                   mInitialisationShare = 0.0f; // part of the bar for script parsing
    float                   mStep = 0.0f;                // growth per script or resource
    float                   mProgress = 0.0f;            // bar width, 0..kFullWidth
    Ogre::TextureUnitState* mSignTexture = nullptr;      // the sign's picture, turned as it moves
    Ogre::Overlay*          mOverlay = nullptr;          // "ZVStateOverlay/ProgressBar"
    Ogre::OverlayElement*   mFace = nullptr;             // the growing bar
    Ogre::OverlayElement*   mSign = nullptr;             // the sign on the bar's end
    std::int64_t            mLastDraw = 0; // PerformanceClock count of the last redraw, 0: none yet
};
