#pragma once

#include "driving/TrackContactListener.h"
#include "game/MyGameState.h"
#include "input/DriveAction.h"
#include "platform/StepClock.h"
#include "race/CarTrace.h"
#include "race/NitrousTank.h"
#include "race/RaceKeyMap.h"
#include "race/RaceSession.h"
#include "race/ReflectionTimer.h"
#include "race/TrackSceneLoader.h"
#include "render/RaceStateProgressBar.h"

#include <memory>
#include <string>

namespace Ogre
{
class Root;
class SceneManager;
class Viewport;
class Camera;
} // namespace Ogre
class BoostEffects;
class MyCamera;
class RaceCar;
class RaceHud;
class RaceScene;
class RaceSoundFeed;
class RaceWorld;

// What both race screens share: the track and its scene, the physics world, the race camera,
// the HUD, the nitrous, the race session and the keys of a race. The single-player and LAN
// screens add the cars to the world and the session and report laps and finishes to the
// session, which decides when the race is over for this player.
class RacingState : public MyGameState
{
public:
    void enter() override;
    void exit() override;
    void pause() override {}
    void resume() override {}
    void frameStarted(float dt) override;
    // Logs how long the race took to load once its first frame is drawn.
    void frameEnded(float dt) override;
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

    const RaceSession& session() const { return mSession; }
    RaceWorld*         world() const { return mWorld.get(); }
    RaceHud*           hud() const { return mHud.get(); }
    RaceCar*           playerCar() const { return mPlayerCar; }
    float              nitrousEnergy() const { return mNitrous.energy(); }
    RaceKeyMap&        keyMap() { return mKeys; }

protected:
    RacingState();
    ~RacingState() override;

    // A command of the player's name to the player car, when there is one.
    void sendCommand(int code, float parameter = 0.0f);
    // The local player's car: the reflection is taken from it and the keys drive it.
    void          setPlayerCar(RaceCar* car);
    Ogre::Camera* cubeCamera() const;
    // The track key of RaceSetup's track index.
    static std::string currentTrackKey();
    // The exit question: a race that others share does not stop for it (no pause), and may
    // keep itself running while the question is open.
    virtual bool pausesForQuestion() const { return true; }
    virtual void beforeQuestion() {}
    virtual void afterQuestion() {}

    Ogre::Root*                   mRoot = nullptr;
    Ogre::SceneManager*           mSceneManager = nullptr; // "MySceneManager"
    Ogre::Viewport*               mViewport = nullptr;     // the window's viewport 0
    Ogre::Camera*                 mMainCamera = nullptr;   // "MainCam"
    RaceSession                   mSession;                // phase, clock, laps and finish of every car
    std::unique_ptr<RaceScene>    mScene;                  // sky, fog, sun, reflection: from enter to exit
    std::unique_ptr<MyCamera>     mRaceCamera;             // follows the player car: from enter to exit
    std::unique_ptr<RaceHud>      mHud;                    // from enter to exit
    TrackContactListener          mContacts;               // the surface of every contact of the world
    std::unique_ptr<RaceWorld>    mWorld;                  // cars and physics: from enter to exit
    RaceCar*                      mPlayerCar = nullptr;    // the local player's car, not owned
    TrackSceneLoader::StartFlares mStartFlares;            // the two ends of the start line
    std::string                   mTrackKey;               // e.g. "1_1002"
    std::string                   mTrackGroup;             // "RS_" + track key
    // Closes a step of loading the race, for the log line at the first frame.
    void markLoadStep(const char* name) { mLoadClock.mark(name); }

private:
    void reloadSettings();
    void takeEngineObjects();
    void placeStartCamera();
    void enableEffects();
    void updateNitrous(float dt);
    void startNitrous();
    void stopNitrous();
    void doAction(RaceAction action);
    void setCameraMove(RaceAction action, bool held);
    void resetPlayerCar();
    void confirmExit();
    void takeScreenshot();
    void showCameraMode(int mode, const char* name);
    // Linear, spring, free, and round again.
    void nextCameraMode();

    RaceKeyMap                     mKeys;               // key codes to race actions
    NitrousTank                    mNitrous;            // energy and boost state
    std::unique_ptr<RaceSoundFeed> mSound;              // the race's sounds: from enter to exit
    std::unique_ptr<BoostEffects>  mBoost;              // blur, field of view, exhaust: from enter to exit
    RaceStateProgressBar           mProgressBar;        // shown while the track loads
    ReflectionTimer                mReflection;         // when the cube map is drawn; carries across races
    std::string                    mBlurCompositor;     // GameSettings' "BlurMode", shown while boosting
    bool                           mMouseLook = false;  // left button held in the window
    bool                           mShowShapes = false; // physics shapes drawn
    float                          mPadSteer = 0.0f;    // last stick amount sent, -1..1
    CarTrace                       mCarTrace;           // the player car in the log, when asked for
    StepClock                      mLoadClock;          // the steps of loading, from enter to the first frame
    bool                           mFirstFrameDrawn = false; // the load was logged
};
