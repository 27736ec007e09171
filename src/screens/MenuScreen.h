#pragma once

#include "screens/GuiInputState.h"

#include <CEGUI/Event.h>
#include <CEGUI/SubscriberSlot.h>
#include <CEGUI/Window.h>
#include <CEGUI/widgets/PushButton.h>

#include <string>

namespace Ogre
{
class Root;
class OverlayManager;
class SceneManager;
class Camera;
class Viewport;
} // namespace Ogre

// The common way of a menu screen: its resource group loaded once at construction, its
// layout loaded on enter (unless its window survived) with a background image, its event
// handlers subscribed, hidden on pause, shown on resume, destroyed on exit; input goes to the GUI.
class MenuScreen : public GuiInputState
{
public:
    void           pause() override;
    void           resume() override;
    void           frameStarted(float) override {}
    CEGUI::Window* rootWindow() const { return mRootWindow; }

protected:
    // folder: the screen's media folder under Media/ (group "RS_" + folder); empty for none.
    MenuScreen(const std::string& folder, const std::string& layout, const std::string& background);
    ~MenuScreen();

    // Takes the engine objects, then shows the layout (loading it and subscribing if needed).
    void enterMenu();
    // Destroys the layout's windows and clears the scene.
    void exitMenu();
    // Subscribes the screen's handlers once a fresh layout is loaded.
    virtual void subscribeEvents() = 0;
    // The child window at a path below the root window, e.g. "SinglePlayer".
    CEGUI::Window* child(const std::string& path) const;
    // Adds an image made from a picture file of the screen's group.
    void addImageFromFile(const std::string& imageName, const std::string& fileName) const;
    // Destroys such an image and its texture; nothing when it is not there.
    void removeImage(const std::string& imageName) const;

    template <class T>
    void subscribe(const std::string& path, const CEGUI::String& event,
                   bool (T::*handler)(const CEGUI::EventArgs&))
    {
        child(path)->subscribeEvent(event, CEGUI::Event::Subscriber(handler, static_cast<T*>(this)));
    }
    // A button's click: the click sound every button makes, then the handler.
    template <class T>
    void subscribeClick(const std::string& path, bool (T::*handler)(const CEGUI::EventArgs&))
    {
        T*   screen = static_cast<T*>(this);
        auto click = [screen, handler](const CEGUI::EventArgs& args)
        {
            playClick();
            return (screen->*handler)(args);
        };
        child(path)->subscribeEvent(CEGUI::PushButton::EventClicked, CEGUI::Event::Subscriber(click));
    }
    static void playClick();

    const std::string     mGroup;      // "RS_" + folder, empty when the screen has none
    const std::string     mLayout;     // layout file
    const std::string     mBackground; // "Image" of the root window, empty for none
    Ogre::Root*           mRoot = nullptr;
    Ogre::OverlayManager* mOverlayManager = nullptr;
    Ogre::SceneManager*   mSceneManager = nullptr; // "MySceneManager"
    Ogre::Camera*         mCamera = nullptr;       // "MainCam"
    Ogre::Viewport*       mViewport = nullptr;     // viewport 0 of the game window
    CEGUI::Window*        mRootWindow = nullptr;   // the layout's root while it exists

private:
    void takeEngineObjects();
};
