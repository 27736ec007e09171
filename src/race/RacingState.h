#pragma once

#include "app/MyGameState.h"
#include "input/DriveAction.h"
#include "driving/physics/PhysicsCollisionListener.h"
#include "race/CarTrace.h"
#include "race/NitrousTank.h"
#include "race/RaceStateProgressBar.h"
#include "race/ReflectionTimer.h"
#include "race/TrackSceneLoader.h"

#include <OgreColourValue.h>
#include <OgreCommon.h>
#include <OgreRenderTargetListener.h>

#include <string>

namespace Ogre
{
class Root;
class OverlayManager;
class SceneManager;
class Viewport;
class Camera;
class RenderTarget;
class ParticleSystem;
} // namespace Ogre
class MyCamera;
class RaceCar;
class RaceHud;
class RaceSoundFeed;
class RaceWorld;

// What both race screens share: the track with its sky, fog, light and reflection cube map, the
// physics world, the race camera, the HUD, the nitrous, the race phase and the keys of a race.
// The single-player and LAN screens add the cars and decide when the race is over.
class RacingState : public MyGameState, public Ogre::RenderTargetListener, public PhysicsCollisionListener
{
public:
    // The race's phases, advanced here (0 -> 1) and by the screen that owns the race.
    enum Phase
    {
        BeforeStart = 0, // the first second after entering
        Racing      = 1, // countdown and race
        Finished    = 2, // decided for this player; the result follows
        Closed      = 3  // the result was shown and the screen left
    };

    void enter() override;
    void exit() override;
    void pause() override {}
    void resume() override {}
    void frameStarted(float dt) override;
    bool keyPressed(const OIS::KeyEvent& event) override;
    bool keyReleased(const OIS::KeyEvent& event) override;
    bool mouseMoved(const OIS::MouseEvent& event) override;
    bool mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID id) override;
    bool mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID id) override;
    // A controller drives through its bindings; the left stick steers by its amount.
    void padButton(PadButton button, bool down) override;
    void padStick(float x, float y) override;
    // A bound key or button went down or up.
    void driveAction(DriveAction action, bool down);

    void preRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;
    void postRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;
    bool collision(PhysicsContact* contact) override;

    int        phase() const { return mPhase; }
    RaceWorld* world() const { return mWorld; }
    RaceHud*   hud() const { return mHud; }
    RaceCar*   playerCar() const { return mPlayerCar; }
    float      nitrousEnergy() const { return mNitrous.energy(); }

protected:
    RacingState() = default;
    ~RacingState() override;

    // A command of the player's name to the player car, when there is one.
    void sendCommand(int code, float parameter = 0.0f);
    void setPhase(int phase) { mPhase = phase; }
    float timeSinceFinish() const { return mTimeSinceFinish; }
    void  setPlayerCar(RaceCar* car) { mPlayerCar = car; }
    // The track key of RaceSetup's track index.
    static std::string currentTrackKey();
    // The exit question: a race that others share does not stop for it (no pause), and may
    // keep itself running while the question is open.
    virtual bool pausesForQuestion() const { return true; }
    virtual void beforeQuestion() {}
    virtual void afterQuestion() {}

    Ogre::Root*           mRoot           = nullptr;
    Ogre::OverlayManager* mOverlayManager = nullptr;
    Ogre::SceneManager*   mSceneManager   = nullptr; // "MySceneManager"
    Ogre::Viewport*       mViewport       = nullptr; // the window's viewport 0
    Ogre::Camera*         mMainCamera     = nullptr; // "MainCam"
    Ogre::Camera*         mCubeCamera     = nullptr; // "CubeMapCamera", at the player car
    MyCamera*             mRaceCamera     = nullptr; // owned: follows the player car
    RaceHud*              mHud            = nullptr; // owned: from enter to exit
    RaceWorld*            mWorld          = nullptr; // owned: cars and physics
    RaceCar*              mPlayerCar      = nullptr; // the local player's car, not owned
    TrackSceneLoader::StartFlares mStartFlares;      // the two ends of the start line
    std::string           mTrackKey;                  // e.g. "1_1002"
    std::string           mTrackGroup;                // "RS_" + track key

private:
    void reloadSettings();
    void takeEngineObjects();
    void buildSkyFogAndLight();
    void prepareReflection();
    void placeStartCamera();
    void enableEffects();
    void updateReflection(float dt);
    void updateNitrous(float dt);
    void startNitrous();
    void stopNitrous();
    void setBlur(bool enabled);
    // Nitrous widens the view through the depth-of-field lens; the race's end narrows it back.
    void changeFieldOfView(float delta);
    void resetFieldOfView();
    void confirmExit();
    void takeScreenshot();
    void showCameraMode(int mode, const char* name);
    // Linear, spring, free, and round again.
    void nextCameraMode();
    void resetPlayerCar();

    int                  mPhase           = BeforeStart; // a Phase
    float                mTimeSinceEnter  = 0.0f;        // seconds
    float                mTimeSinceFinish = 0.0f;        // seconds, counted in phase Finished
    NitrousTank          mNitrous;                       // energy and boost state
    RaceStateProgressBar mProgressBar;                   // shown while the track loads
    Ogre::RenderTarget*  mCubeFaces[6]    = {};          // the faces of "dyncubemap"
    Ogre::ColourValue    mSavedAmbient    = Ogre::ColourValue::White;
    Ogre::ColourValue    mSavedBackground = Ogre::ColourValue::White;
    float                mSavedNearClip   = 1.0f;        // main camera's, put back on exit
    std::string          mBlurCompositor;                // shown while boosting
    bool                 mBlurAdded       = false;       // the blur compositor is on the viewport
    float                mPadSteer        = 0.0f;        // last stick amount sent, -1..1
    CarTrace             mCarTrace;                      // the player car in the log, when asked for
    Ogre::ParticleSystem* mRain           = nullptr;     // rain round the camera, null when dry
    struct Fog
    {
        Ogre::FogMode     mode = Ogre::FOG_NONE;
        Ogre::ColourValue colour;
        float             density = 0;
    } mSavedFog; // the scene manager's fog at race start, put back on exit
    RaceSoundFeed*       mSound           = nullptr;     // owned: the race's sounds, from enter to exit

    static ReflectionTimer sReflection;  // when the cube map is drawn; carries across races
    static bool            sMouseLook;   // left button held in the window
    static bool            sShowShapes;  // physics shapes drawn
};
