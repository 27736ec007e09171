#pragma once

#include "core/Singleton.h"
#include "game/MyGameState.h"

namespace Ogre
{
class Camera;
class Overlay;
class OverlayElement;
class OverlayManager;
class SceneManager;
class Viewport;
} // namespace Ogre

// The credits: our credits text rises slowly from the bottom of the screen over the credits
// overlay while the credits music plays (when the profile has music on). Any key or mouse
// button returns to the screen below.
class ShowCreditState : public MyGameState
{
public:
    static ShowCreditState* instance() { return Singleton<ShowCreditState>::instance(); }

    static const char* const kMusicFile; // "bc05.ogg"

    // How far the text has risen, in screen heights. A frame of 0.25 s or more is skipped, so
    // the text does not jump after a stall; it rises 1/50 of the screen a second and stops
    // once it has risen 5 screens (after 250 s), its top 4 screens above the top edge.
    struct Scroll
    {
        float risen = 0.0f; // screen heights
        // Adds a frame; true when the text moved.
        bool advance(float frameTime);
        // Top of the text, as a fraction of the screen height from the top edge.
        float top() const { return 1.0f - risen; }
    };

    void enter() override;
    void exit() override;
    void pause() override {}
    void resume() override {}
    void frameStarted(float frameTime) override;
    bool keyPressed(const OIS::KeyEvent& event) override;
    bool keyReleased(const OIS::KeyEvent&) override { return true; }
    bool mouseMoved(const OIS::MouseEvent&) override { return true; }
    bool mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID id) override;
    bool mouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID) override { return true; }

private:
    friend class Singleton<ShowCreditState>;
    ShowCreditState() = default;
    ~ShowCreditState() = default;
    // Reads the credits file into the text element's caption.
    void showCredits();
    void leave();

    Ogre::Camera*         mCamera = nullptr;       // "MainCam"
    Ogre::SceneManager*   mSceneManager = nullptr; // "MySceneManager"
    Ogre::Viewport*       mViewport = nullptr;     // viewport 0 of the game window
    Ogre::OverlayManager* mOverlayManager = nullptr;
    Ogre::Overlay*        mOverlay = nullptr; // "ZVCreditOverlay/Credit"
    Ogre::OverlayElement* mText = nullptr;    // "ZVCreditOverlay/Credit/Text", relative metrics
    Scroll                mScroll;            // the text's rise since enter
};
