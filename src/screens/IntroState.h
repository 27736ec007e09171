#pragma once

#include "core/Singleton.h"
#include "screens/MenuScreen.h"

namespace Ogre
{
class Overlay;
class TextureUnitState;
} // namespace Ogre

// The first screen: the title picture pulsing in brightness and tint, "Press Any Key To
// Continue" blinking, the title music playing. Any key leads to the main menu.
class IntroState : public MenuScreen
{
public:
    static IntroState* instance() { return Singleton<IntroState>::instance(); }

    void enter() override;
    void exit() override;
    void pause() override;
    void resume() override;
    void frameStarted(float frameTime) override;
    // Logs the start-up's steps once the first picture is drawn.
    void frameEnded(float frameTime) override;
    // The intro is drawn before the shared groups exist: its first picture comes at once.
    bool needsSharedResources() const override { return false; }
    bool keyPressed(const OIS::KeyEvent& event) override;
    // Any controller button does what any key does.
    void padButton(PadButton button, bool down) override;
    bool keyReleased(const OIS::KeyEvent&) override { return true; }
    bool mouseMoved(const OIS::MouseEvent&) override { return true; }
    bool mousePressed(const OIS::MouseEvent&, OIS::MouseButtonID) override { return true; }
    bool mouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID) override { return true; }

    // Brightness of the title picture after `elapsed` seconds: between about 0.23 and 1.
    static float pulse(float elapsed);

    // The blink of the prompt, advanced by frame times; shared by every use of the intro.
    struct Blink
    {
        float elapsed = 0.0f;  // sum of all frame times, seconds
        float nextBase = 0.0f; // the blink happens when elapsed exceeds this plus 1 s
        bool  hides = true;    // whether the next blink hides the prompt
        // Adds a frame; returns +1 to show the prompt, -1 to hide it, 0 for no change.
        int advance(float frameTime);
    };

protected:
    void subscribeEvents() override {}

private:
    friend class Singleton<IntroState>;
    IntroState();
    ~IntroState() = default;
    void applyPulse(float brightness);
    // Goes on to the main menu.
    void openMainMenu();
    // Looks up the prompt's overlay once the shared groups are there; false while they are not.
    bool findInfo();
    void hideInfo();

    Ogre::Overlay*          mIntroOverlay = nullptr;   // "Overlay/IntroState"
    Ogre::Overlay*          mInfoOverlay = nullptr;    // "Overlay/Info": the blinking prompt
    Ogre::TextureUnitState* mPicture = nullptr;        // unit 0 of the material "IntroState"
    Blink                   mBlink;                    // the prompt's blink state
    bool                    mFirstFrameLogged = false; // the start-up steps are in the log
};
