#pragma once

#include "core/IGameService.h"
#include "core/Singleton.h"

#include <OgreMaterial.h>

#include <list>
#include <string>

namespace Ogre
{
class Overlay;
class OverlayElement;
} // namespace Ogre

// Short notices in the lower part of the screen ("Camera Mode: Free"): one line on the info
// overlay "Overlay/Info", shown for four seconds and then faded out over two. A new message
// replaces the one on screen at once. A per-frame service, created on first use.
class MyLittleHorn : public IGameService
{
public:
    static constexpr float kShowTime = 4.0f; // seconds a message stays at full strength
    static constexpr float kFadeTime = 2.0f; // seconds of its fade-out

    static MyLittleHorn* instance() { return Singleton<MyLittleHorn>::instance(); }

    // Drops whatever is shown or fading and shows this text from the next frame on.
    void showMessage(const std::string& text);
    void update(float frameTime) override;

    bool                          isFading() const { return mFading; }
    float                         fadeTime() const { return mFadeTime; }
    float                         showTime() const { return mShowTime; }
    const std::list<std::string>& messages() const { return mMessages; }

private:
    friend class Singleton<MyLittleHorn>;
    MyLittleHorn();
    ~MyLittleHorn() override;

    // Finds the overlay and its text; false when the info overlay is not loaded.
    bool findOverlay();
    // The text's opacity through its own material's alpha operation, 0..1.
    void setOpacity(float opacity);
    void hideText();

    std::list<std::string> mMessages;             // the message waiting or shown (at most one)
    float                  mFadeTime = kFadeTime; // seconds left in the fade-out
    float                  mShowTime = 0.0f;      // seconds the current message has been shown
    bool                   mFading = false;       // the fade-out runs
    bool                   mLogged = false;       // the current message went to the log
    Ogre::Overlay*         mOverlay = nullptr;    // "Overlay/Info", looked up every frame
    Ogre::OverlayElement*  mText = nullptr;       // "Info/Instruction"
    Ogre::MaterialPtr      mMaterial;             // the text's own copy of its font material
};
