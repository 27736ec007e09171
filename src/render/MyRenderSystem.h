#pragma once

#include "config/GraphicsQuality.h"

#include <OgreMath.h>
#include <OgreRenderQueueListener.h>

#include <functional>
#include <string>

namespace Ogre
{
class Root;
class RenderSystem;
class RenderWindow;
class SceneManager;
class Camera;
class Viewport;
class OverlaySystem;
} // namespace Ogre
class GameWindow;
class DOFManager;
class HDRLogic;

// OGRE for the game: root, plugins, the render window, the shared scene manager
// "MySceneManager" with its camera "MainCam" and viewport, and the switches for shadows,
// HDR bloom and depth of field.
class MyRenderSystem : public Ogre::RenderQueueListener
{
public:
    static const char* const kSceneManagerName;
    static const char* const kCameraName;

    MyRenderSystem();
    ~MyRenderSystem() override;

    // Starts OGRE, creates the window (titled, centred, at the profile's size) and hands it
    // to the game window, calls `windowReady` (the input devices listen from then on), then
    // makes the scene manager, camera and viewport.
    void init(GameWindow& window, const std::string& title, const std::function<void()>& windowReady = {});
    // The effects for a quality level (Options): the settings file's switches as the level takes
    // them down, with a log line "Graphics quality: Low (..)". An effect that is on and no longer
    // wanted (or wanted otherwise) goes off now; the enable calls below switch on what is wanted.
    // Sets the race's reflection frequency too.
    const GraphicsQuality::Switches& setQuality(GraphicsQuality::Level level);
    // Switches texture shadows on once, if the settings ask for them.
    void enableShadows();
    // Side of the square shadow texture for a window of that size, texels.
    static int shadowTextureSize(int windowWidth, int windowHeight);
    // Adds the bloom compositor "HDR" first in the viewport's chain once, if the settings ask for it.
    void enableHDR();
    // Creates the depth-of-field manager if there is none; its compositor is on only if the
    // settings ask for depth of field.
    void enableDepthOfField();
    // Deletes the depth-of-field manager, if there is one.
    void disableDepthOfField();
    // Takes the effects down before the process ends; the root and window stay.
    void shutdown();
    void renderOneFrame();

    void renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& skip) override;
    void renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat) override;

    Ogre::Root*         root() const { return mRoot; }
    Ogre::RenderWindow* renderWindow() const { return mRenderWindow; }
    Ogre::SceneManager* sceneManager() const { return mSceneManager; }
    Ogre::Camera*       camera() const { return mCamera; }
    Ogre::Viewport*     viewport() const { return mViewport; }
    bool                shadowsOn() const { return mShadowsOn; }
    bool                useHDR() const { return mUseHDR; }
    bool                hdrOn() const { return mHDROn; }
    bool                useDepthOfField() const { return mUseDepthOfField; }
    bool                depthOfFieldOn() const { return mDepthOfFieldOn; }
    DOFManager*         depthOfFieldManager() const { return mDOFManager; }
    bool                started() const { return mRoot != nullptr; }

private:
    void loadPlugins();
    void disableShadows();
    void disableHDR();
    // Hands the bloom to the depth of field's compositor while both exist.
    void mergeBloomIntoDepthOfField();
    void createWindow(GameWindow& window, const std::string& title);
    void createScene();

    Ogre::Root*          mRoot = nullptr;          // created here, never deleted
    Ogre::RenderSystem*  mRenderSystem = nullptr;  // OpenGL render system
    Ogre::RenderWindow*  mRenderWindow = nullptr;  // the game window
    Ogre::SceneManager*  mSceneManager = nullptr;  // "MySceneManager", shared by every screen
    Ogre::Camera*        mCamera = nullptr;        // "MainCam"
    Ogre::Viewport*      mViewport = nullptr;      // the one viewport, whole window
    Ogre::OverlaySystem* mOverlaySystem = nullptr; // renders the overlays in the overlay queue
    bool                 mUseShadows = false;      // wish from the settings
    bool                 mShadowsOn = false;       // shadows were switched on
    bool                 mUseHDR = false;          // wish from the settings
    bool                 mHDROn = false;           // the "HDR" compositor was added
    bool                 mUseDepthOfField = false; // wish from the settings
    bool                 mDepthOfFieldOn = false;  // the depth-of-field manager exists
    DOFManager*          mDOFManager = nullptr;    // owned; null until a race switches it on
    HDRLogic*            mHDRLogic = nullptr; // owned; the compositor logic "HDR" from the first enableHDR
    Ogre::Radian         mSavedFovY;          // camera field of view kept while overlays render

    // The quality preset: the wishes above are the settings file's as the level takes them down.
    GraphicsQuality::Switches mSettingsSwitches; // the settings file's, read at start (High)
    GraphicsQuality::Switches mQuality;          // those of the quality level set last
};
