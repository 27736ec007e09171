/*
 * Gives a menu screen its life cycle: the media group is loaded in the constructor and unloaded in
 * the destructor, while the window tree is built by enterMenu and destroyed by exitMenu. In
 * between, pause and resume only hide and show the tree, so its widgets and subscriptions stay as
 * they are. child goes straight through the root window, so it may be called only while the layout
 * exists.
 */
#include "screens/MenuScreen.h"

#include "audio/SoundManager.h"
#include "game/MyGame.h"
#include "render/GuiSystem.h"
#include "screens/SliderTrack.h"

#include <CEGUI/ImageManager.h>
#include <CEGUI/Renderer.h>
#include <CEGUI/System.h>
#include <CEGUI/WindowManager.h>

#include <Ogre.h>
#include <OgreOverlayManager.h>

void MenuScreen::playClick()
{
    SoundManager::instance().playClick();
}

MenuScreen::MenuScreen(const std::string& folder, const std::string& layout, const std::string& background)
    : mGroup(folder.empty() ? std::string() : "RS_" + folder), mLayout(layout), mBackground(background)
{
    if (!folder.empty())
        loadResources("Media/" + folder, "FileSystem", mGroup, false);
}

MenuScreen::~MenuScreen()
{
    if (!mGroup.empty())
        unloadResources(mGroup);
}

void MenuScreen::takeEngineObjects()
{
    MyRenderSystem& render = MyGame::instance().renderSystem();
    mRoot = Ogre::Root::getSingletonPtr();
    mOverlayManager = Ogre::OverlayManager::getSingletonPtr();
    mSceneManager = render.sceneManager();
    mCamera = render.camera();
    mViewport = render.viewport();
}

void MenuScreen::enterMenu()
{
    takeEngineObjects();
    GuiSystem& gui = GuiSystem::instance();
    if (!mRootWindow)
    {
        mRootWindow = gui.loadLayout(mLayout);
        if (!mBackground.empty())
            mRootWindow->setProperty("Image", mBackground);
        // This branch is for a fresh tree only: one that survived still has its handlers, and
        // subscribing again would run each of them twice per event.
        SliderTrack::attachAll(mRootWindow);
        subscribeEvents();
    }
    else
        gui.setSheet(mRootWindow);
    mRootWindow->show();
}

void MenuScreen::exitMenu()
{
    if (mRootWindow)
        CEGUI::WindowManager::getSingleton().destroyWindow(mRootWindow);
    // Cleared so that the next enterMenu loads the layout again instead of using a destroyed
    // window.
    mRootWindow = nullptr;
    mSceneManager->clearScene();
}

void MenuScreen::pause()
{
    if (mRootWindow)
        mRootWindow->hide();
}

void MenuScreen::resume()
{
    takeEngineObjects();
    if (!mRootWindow)
        return;
    GuiSystem::instance().setSheet(mRootWindow);
    mRootWindow->show();
}

CEGUI::Window* MenuScreen::child(const std::string& path) const
{
    return mRootWindow->getChild(path);
}

void MenuScreen::addImageFromFile(const std::string& imageName, const std::string& fileName) const
{
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    // The first file registered under a name stays: a later call with another file changes nothing
    // until removeImage is called.
    if (!images.isDefined(imageName))
        images.addFromImageFile(imageName, fileName, mGroup);
}

void MenuScreen::removeImage(const std::string& imageName) const
{
    CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
    if (!images.isDefined(imageName))
        return;
    // The image goes before its texture because it refers to it.
    images.destroy(imageName);
    // An image made from a file has a texture of its own name.
    CEGUI::Renderer* renderer = CEGUI::System::getSingleton().getRenderer();
    if (renderer->isTextureDefined(imageName))
        renderer->destroyTexture(imageName);
}
