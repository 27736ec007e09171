/*
 * Loads a race, runs it frame by frame and takes it down again, turning input into car commands,
 * camera moves and screen actions. Loading goes in order of need: settings, engine objects, scene,
 * start camera, physics world, HUD, effects, sound. Each frame moves the world, then the session,
 * the HUD and the nitrous, and feeds the sound last, so that it gets the frame's results. Keys,
 * pad buttons and the stick share the same helpers, and driving input ends as commands queued on
 * the player car. The session's phase decides whether a reset, a boost or the exit question is
 * allowed.
 */
#include "race/RacingState.h"

#include "config/GameSettings.h"
#include "config/PlayerProfile.h"
#include "config/RaceSetup.h"
#include "core/GameError.h"
#include "driving/CarCommand.h"
#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/RoadPointTracker.h"
#include "driving/Vehicle.h"
#include "driving/VehicleCatalogue.h"
#include "game/MyGame.h"
#include "input/ControlBindings.h"
#include "platform/Console.h"
#include "platform/GamePaths.h"
#include "platform/TimeOfDay.h"
#include "race/BoostEffects.h"
#include "race/MyCamera.h"
#include "race/RaceHud.h"
#include "race/RaceScene.h"
#include "race/RaceSoundFeed.h"
#include "race/TrackPreparation.h"
#include "race/WeatherPreset.h"
#include "render/GuiSystem.h"
#include "render/ScreenCapture.h"
#include "render/ShadowReceivers.h"
#include "screens/MyLittleHorn.h"
#include "screens/MyMessageBox.h"

#include <CEGUI/CEGUI.h>

#include <Ogre.h>
#include <OgreOverlay.h>

#include <cstdio>

RacingState::RacingState() = default;
RacingState::~RacingState() = default;

std::string RacingState::currentTrackKey()
{
    return TrackPreparation::chosenTrack();
}

void RacingState::reloadSettings()
{
    // Both singletons are dropped so that the next instance() calls build them anew for this race.
    // The catalogue is asked for at once, just to have it made; its result is not used here.
    VehicleCatalogue::destroyInstance();
    GameSettings::destroyInstance();
    VehicleCatalogue::instance();
    mBlurCompositor = GameSettings::instance().blurMode;
}

void RacingState::takeEngineObjects()
{
    // These pointers are borrowed from the render system and never deleted here. They must be set
    // before the scene is cleared and before RaceScene is made, since both use them.
    MyRenderSystem& render = MyGame::instance().renderSystem();
    mRoot = render.root();
    mSceneManager = render.sceneManager();
    mMainCamera = render.camera();
    mViewport = render.viewport();
}

void RacingState::enter()
{
    // Restarted before any other work, so that the marks below cover the whole load.
    mLoadClock.restart();
    mFirstFrameDrawn = false;
    reloadSettings();
    // The HUD is made with mSession, so an old one goes before the session is assigned anew.
    mHud.reset();
    mPlayerCar = nullptr;
    mSession = RaceSession(RaceSetup::instance().laps);
    // padStick sends changes only, so the remembered amount starts at the centre again; a stick at
    // rest then sends nothing to the new car.
    mPadSteer = 0.0f;
    mCarTrace.setEnabled(MyGame::instance().launchOptions().carTrace);
    mNitrous.reset();
    mReflection.startRace();

    takeEngineObjects();
    mSceneManager->clearScene();
    mScene = std::make_unique<RaceScene>(mSceneManager, mViewport, mMainCamera);
    GuiSystem::showMouseCursor(false);

    mTrackKey = currentTrackKey();
    // Without the track's record there is no start grid to put the cars on.
    if (!PlayerProfile::instance().selectTrack(mTrackKey))
        throw GameError(std::string("Can not find the track in the player script file! (") +
                        PlayerProfile::kFileName + ": no Track with Key \"" + mTrackKey + "\")");
    // The group name is needed twice later: when the scene is built and when the track's meshes
    // are set to receive shadows.
    mTrackGroup = TrackSceneLoader::trackGroup(mTrackKey);
    // The track stays loaded after the race, and is often loaded already while the garage was shown.
    TrackPreparation::instance().finish(mTrackKey, *this, mSceneManager,
                                        MyGame::instance().renderSystem().renderWindow(), mProgressBar);
    mLoadClock.mark("track resources");

    // The weather of the race setup; the track's own until the player picks one. The quality
    // preset thins its rain.
    RaceSetup::instance().takeTrackWeather(mTrackKey);
    // Setting the quality also returns its switches, so this comes before the weather is built
    // from them.
    const GraphicsQuality::Switches& quality =
        MyGame::instance().renderSystem().setQuality(PlayerProfile::instance().quality);
    WeatherPreset weather = WeatherPreset::forName(RaceSetup::instance().weather);
    // The product is cut to a whole number: 1000 drops at a share of 0.5 give 500, and 5 drops at
    // 0.5 give 2.
    weather.rainDrops = static_cast<int>(static_cast<float>(weather.rainDrops) * quality.rainShare);
    // The last argument looks at the track's own weather, not the picked one, so a night track
    // still counts as one when the player chooses other weather.
    mScene->build(weather, mTrackGroup, mTrackKey, RaceSetup::trackWeather(mTrackKey) == "Night");
    // The ends of the start line come out of this call in mStartFlares. The start camera, the HUD
    // and the sound all read them, so it has to run before those are set up.
    TrackSceneLoader::buildTrackScene(TrackSceneLoader::readSceneText(mTrackKey), mSceneManager,
                                      mStartFlares);
    placeStartCamera();
    mLoadClock.mark("scene");

    // The world gets the address of mContacts, a member of this state, which therefore outlives
    // the world that exit() destroys.
    mWorld = std::make_unique<RaceWorld>(mSceneManager, &mContacts);
    mWorld->loadTrackMesh(mTrackKey);
    mWorld->setSteeringAssist(GameSettings::instance().steeringAssist);
    mLoadClock.mark("physics");
    mHud = std::make_unique<RaceHud>(mSceneManager, mTrackKey + "roadinfo.mesh", mSession);
    mHud->setAlpha(PlayerProfile::instance().raceAlpha);
    mHud->setStartFlares(mStartFlares.first, mStartFlares.second);
    mLoadClock.mark("hud");
    enableEffects();
    mLoadClock.mark("effects");
    // Made after the track scene is read, because the sound feed takes the width of the road from
    // the two ends of the start line.
    mSound = std::make_unique<RaceSoundFeed>(mStartFlares.first, mStartFlares.second);
    mLoadClock.mark("sound");
}

void RacingState::frameEnded(float)
{
    // Only the first frame after enter() gets past this test, so the load is logged once per race.
    if (mFirstFrameDrawn)
        return;
    mFirstFrameDrawn = true;
    mLoadClock.mark("first frame");
    char total[64];
    // The buffer holds only the fixed text and the number; the marks, which can be of any length,
    // are added as a string below.
    std::snprintf(total, sizeof total,
                  "Race first frame drawn %.0f ms after the start: ", mLoadClock.elapsedMs());
    Ogre::LogManager::getSingleton().logMessage(total + mLoadClock.text());
}

void RacingState::placeStartCamera()
{
    // Halfway between the two ends of the start line, raised by 5 units.
    const Ogre::Vector3 middle = (mStartFlares.first + mStartFlares.second) * 0.5f + Ogre::Vector3(0, 5, 0);
    const Ogre::Vector3 d = mStartFlares.first - mStartFlares.second;
    mMainCamera->setPosition(middle);
    // On the ground plane (d.z, -d.x) is at right angles to d, so the camera looks along the road.
    // Ends at x 10 and x -10 give d = (20, 0, 0) and a view towards (0, 0, -20). Swapping the two
    // ends would turn the camera round.
    mMainCamera->setDirection(Ogre::Vector3(d.z, 1.6f * d.y, -d.x));
    mRaceCamera = std::make_unique<MyCamera>(mMainCamera);
    mRaceCamera->setTarget(middle, Ogre::Quaternion::IDENTITY);
}

void RacingState::enableEffects()
{
    MyRenderSystem& render = MyGame::instance().renderSystem();
    render.enableHDR();
    render.enableShadows();
    // Asked after enableShadows(), so the track is marked as a receiver only when shadows are
    // really on.
    if (render.shadowsOn())
        ShadowReceivers::receiveInGroup(mTrackGroup, mTrackKey + "/");
    // Comes before BoostEffects is made, which is handed the depth of field manager.
    render.enableDepthOfField();
    mBoost = std::make_unique<BoostEffects>(mViewport, mBlurCompositor, RaceSetup::instance().nitrousEnabled,
                                            render.depthOfFieldManager());
}

void RacingState::setPlayerCar(RaceCar* car)
{
    // Null is allowed and means no player car: commands are then dropped and the reflection has no
    // vehicle. Without a scene only the pointer is stored.
    mPlayerCar = car;
    if (mScene)
        mScene->setReflectedFrom(car ? car->getVehicle() : nullptr);
}

Ogre::Camera* RacingState::cubeCamera() const
{
    // Null before the scene is made in enter() and after exit(), so callers must check.
    return mScene ? mScene->cubeCamera() : nullptr;
}

void RacingState::frameStarted(float dt)
{
    mScene->updateReflection(mReflection, RaceSetup::instance().reflectionFrequency, dt);
    // The derived position is the camera's place in the world, with the movement of any parent
    // node included.
    mScene->moveRain(mMainCamera->getDerivedPosition());
    mWorld->update(dt);
    mCarTrace.update(dt, mPlayerCar);
    // Kept from before advance(), so that each change of phase is logged once, in the frame in
    // which it happens.
    const RacePhase before = mSession.phase();
    mSession.advance(dt);
    if (before == RacePhase::Waiting && mSession.phase() == RacePhase::Countdown)
        Ogre::LogManager::getSingleton().logMessage("Race countdown started");
    if (before == RacePhase::Countdown && mSession.phase() == RacePhase::Racing)
        Ogre::LogManager::getSingleton().logMessage("Race started");
    if (mHud)
        mHud->update(dt);
    RoadPointTracker::instance().update(dt);
    updateNitrous(dt);
    // Both phases after the player's finish count as finished for the sound, so closing the race
    // does not switch it back.
    if (mSound)
        mSound->update(dt, *mWorld, *mMainCamera, mHud.get(),
                       mSession.phase() == RacePhase::Finished || mSession.phase() == RacePhase::Closed);
}

void RacingState::updateNitrous(float dt)
{
    const GameSettings&             settings = GameSettings::instance();
    const bool                      running = mSession.running();
    const bool                      burning = mPlayerCar && mPlayerCar->isExhaustBurning();
    // The tank decides from the race's state and the settings; the returned actions are carried
    // out below on the view, the exhaust, the blur and the car.
    const NitrousTank::FrameActions actions = mNitrous.update(
        dt, running, mSession.phase() == RacePhase::Finished, RaceSetup::instance().nitrousEnabled, burning,
        settings.nitrousGrowthRate, settings.nitrousDecreaseRate);
    // The step is dt while widening and a quarter of it the other way otherwise: at 0.02 s a
    // frame, +0.02 or -0.005. Outside the running race the view is left as it is.
    if (running)
        mBoost->changeFieldOfView(actions.widenView ? dt : -dt * 0.25f);
    BoostEffects::showExhaust(actions, mPlayerCar);
    // The tank and the gauge on the screen must both be full, so the sign does not come up before
    // the gauge has got there. A hidden HUD does not show it either.
    if (mHud && mNitrous.full() && mHud->gaugeValue() > 0.998f && mHud->isVisible())
        mHud->energyReadyOverlay()->show();
    if (running)
        mHud->setGaugeTarget(mNitrous.energy());
    // Here the tank ends the boost by itself, without a key release, so the blur and the car are
    // switched off just as in stopNitrous().
    if (actions.stopBoost)
    {
        mBoost->setBlur(false);
        sendCommand(CarCommand::NitrousOff);
    }
}

void RacingState::sendCommand(int code, float parameter)
{
    // Without a player car the command is dropped, so callers need no check of their own.
    if (mPlayerCar)
        mPlayerCar->enqueueCommand(CarCommand(RaceSetup::instance().playerName, code, parameter));
}

void RacingState::startNitrous()
{
    // When the tank refuses the press nothing else happens, which keeps the blur and the car's
    // boost in step with the tank.
    if (!mNitrous.press(mSession.running()))
        return;
    mBoost->setBlur(true);
    sendCommand(CarCommand::NitrousOn);
    mHud->energyReadyOverlay()->hide();
}

void RacingState::stopNitrous()
{
    // A release that the tank does not take, such as one that ends no boost, must not send the car
    // another command.
    if (!mNitrous.release(mSession.running()))
        return;
    mBoost->setBlur(false);
    sendCommand(CarCommand::NitrousOff);
}

bool RacingState::keyPressed(const OIS::KeyEvent& event)
{
    // Rebound keys (Options -> Controls) read as the game's own keys of their actions.
    const RaceAction action = mKeys.actionOf(ControlBindings::instance().gameKeyFor(event.key));
    // A negative code means that the key does not drive; it is then handled by the screen itself.
    const int        command = RaceKeyMap::carCommands(action).press;
    if (command >= 0)
        sendCommand(command);
    else
        doAction(action);
    return true;
}

bool RacingState::keyReleased(const OIS::KeyEvent& event)
{
    const RaceAction action = mKeys.actionOf(ControlBindings::instance().gameKeyFor(event.key));
    const int        command = RaceKeyMap::carCommands(action).release;
    // The nitrous has no car command of its own in the key map, since the tank must agree first.
    // Other actions reach setCameraMove(), which ignores all but the four camera moves.
    if (command >= 0)
        sendCommand(command);
    else if (action == RaceAction::Nitrous)
        stopNitrous();
    else
        setCameraMove(action, false);
    return true;
}

// What a key that does not drive does when it goes down.
void RacingState::doAction(RaceAction action)
{
    const RacePhase phase = mSession.phase();
    switch (action)
    {
    case RaceAction::Nitrous:
        startNitrous();
        break;
    case RaceAction::ResetToRoad:
        resetPlayerCar();
        break;
    case RaceAction::Leave:
        // In the other phases the key does nothing, so the question cannot come up before the
        // countdown or after the race has closed.
        if (phase == RacePhase::Countdown || phase == RacePhase::Racing || phase == RacePhase::Finished)
            confirmExit();
        break;
    case RaceAction::CameraLinear:
        showCameraMode(MyCamera::LinearFollow, "LinearFollow");
        break;
    case RaceAction::CameraSpring:
        showCameraMode(MyCamera::SpringFollow, "SpringFollow");
        break;
    case RaceAction::CameraNext:
        nextCameraMode();
        break;
    case RaceAction::CameraFree:
        showCameraMode(MyCamera::Free, "Free");
        break;
    case RaceAction::ShowShapes:
        mShowShapes = !mShowShapes;
        mWorld->setShowDebugGeometry(mShowShapes);
        break;
    case RaceAction::ToggleFps:
        mHud->toggleFps();
        break;
    case RaceAction::ToggleHud:
        mHud->toggleVisible();
        break;
    case RaceAction::Screenshot:
        takeScreenshot();
        break;
    default:
        // What is left is a camera move, held until keyReleased() clears its flag; anything else
        // is ignored there.
        setCameraMove(action, true);
        break;
    }
}

void RacingState::setCameraMove(RaceAction action, bool held)
{
    switch (action)
    {
    case RaceAction::CameraForward:
        mRaceCamera->setMoveFlag(MyCamera::Forward, held);
        break;
    case RaceAction::CameraBackward:
        mRaceCamera->setMoveFlag(MyCamera::Backward, held);
        break;
    case RaceAction::CameraLeft:
        mRaceCamera->setMoveFlag(MyCamera::Left, held);
        break;
    case RaceAction::CameraRight:
        mRaceCamera->setMoveFlag(MyCamera::Right, held);
        break;
    default:
        break;
    }
}

void RacingState::resetPlayerCar()
{
    // Not in the countdown: the reset's short hold would let the car go before the start.
    if (mSession.phase() != RacePhase::Racing)
        return;
    RoadPointTracker::instance().resetCarToRoad(RaceSetup::instance().playerName);
    sendCommand(CarCommand::Freeze, 0.5f);
    // Where the car stands now, for the tests that check it went back to the road.
    const Ogre::Vector3 at = mPlayerCar ? mPlayerCar->getPosition() : Ogre::Vector3::ZERO;
    // Without a player car the position logged is 0, 0.
    char                where[64];
    std::snprintf(where, sizeof where, " at x %.2f z %.2f", at.x, at.z);
    Ogre::LogManager::getSingleton().logMessage(std::string("Car put back on the road") + where);
}

void RacingState::padButton(PadButton button, bool down)
{
    const DriveAction action = ControlBindings::instance().actionForPad(button);
    // Count stands for a button with no action bound to it.
    if (action != DriveAction::Count)
        driveAction(action, down);
}

void RacingState::padStick(float x, float)
{
    // Only changes are sent: readings of 0.3, 0.3 and 0.4 queue two commands, not three. The exact
    // comparison is enough, as it only filters out repeats.
    if (x == mPadSteer)
        return;
    mPadSteer = x;
    sendCommand(CarCommand::Steer, x);
}

void RacingState::driveAction(DriveAction action, bool down)
{
    using C = CarCommand;
    // Held actions send one command on the way down and its counterpart on the way up. Reset,
    // camera and pause act on the way down only, or one press would trigger them twice.
    switch (action)
    {
    case DriveAction::Throttle:
        sendCommand(down ? C::ThrottleOn : C::ThrottleOff);
        break;
    case DriveAction::Reverse:
        sendCommand(down ? C::ReverseOn : C::ReverseOff);
        break;
    case DriveAction::SteerLeft:
        sendCommand(down ? C::LeftOn : C::LeftOff);
        break;
    case DriveAction::SteerRight:
        sendCommand(down ? C::RightOn : C::RightOff);
        break;
    case DriveAction::Brake:
        sendCommand(down ? C::BrakeOn : C::BrakeOff);
        break;
    case DriveAction::Handbrake:
        sendCommand(down ? C::HandbrakeOn : C::HandbrakeOff);
        break;
    case DriveAction::Nitrous:
        down ? startNitrous() : stopNitrous();
        break;
    case DriveAction::Reset:
        if (down)
            resetPlayerCar();
        break;
    case DriveAction::Camera:
        if (down)
            nextCameraMode();
        break;
    case DriveAction::Pause:
        // Goes through doAction(), so the pad obeys the same phase check as the key.
        if (down)
            doAction(RaceAction::Leave);
        break;
    default:
        break;
    }
}

void RacingState::nextCameraMode()
{
    switch (mRaceCamera->mode())
    {
    case MyCamera::LinearFollow:
        showCameraMode(MyCamera::SpringFollow, "SpringFollow");
        break;
    case MyCamera::SpringFollow:
        showCameraMode(MyCamera::Free, "Free");
        break;
    // Free, and any mode not named above, leads back to the first one.
    default:
        showCameraMode(MyCamera::LinearFollow, "LinearFollow");
        break;
    }
}

void RacingState::showCameraMode(int mode, const char* name)
{
    mRaceCamera->setMode(mode);
    MyLittleHorn::instance()->showMessage(std::string("Camera Mode: ") + name);
}

bool RacingState::mousePressed(const OIS::MouseEvent&, OIS::MouseButtonID id)
{
    if (id == OIS::MB_Left)
        mMouseLook = true;
    return true;
}

bool RacingState::mouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID id)
{
    if (id == OIS::MB_Left)
        mMouseLook = false;
    return true;
}

bool RacingState::mouseMoved(const OIS::MouseEvent& event)
{
    const OIS::MouseState& s = event.state;
    // The signs are turned round: 10 units of mouse movement to the right give a look input of
    // -1.3. The camera is tested because it exists only between enter() and exit().
    if (mRaceCamera && mMouseLook)
        mRaceCamera->setLookInput(-s.X.rel * 0.13f, -s.Y.rel * 0.13f);
    // Looking around stops at the window's edge.
    if (s.X.abs < 10 || s.X.abs > s.width - 10 || s.Y.abs < 10 || s.Y.abs > s.height - 10)
        mMouseLook = false;
    return true;
}

void RacingState::confirmExit()
{
    GuiSystem::showMouseCursor(true);
    // Asked once and kept, so that the resume below always matches the pause made here.
    const bool pauses = pausesForQuestion();
    if (pauses)
    {
        // Session, physics and sound stop together; if one went on, the clock, the cars and what
        // is heard would drift apart while the question is open.
        mSession.setPaused(true);
        mWorld->setPaused(true);
        if (mSound)
            mSound->setPaused(true);
        if (Ogre::Overlay* inform = mHud->gameInformOverlay())
            inform->hide();
    }
    // The two hooks enclose the modal question, so a race that does not pause can keep itself
    // running in between.
    beforeQuestion();
    const CEGUI::String answer = MyMessageBox::instance()->showModal(
        nullptr, "Are you really want to exit this race?", "Remind", "OKCANCEL");
    afterQuestion();
    Ogre::LogManager::getSingleton().logMessage("Leave the race? " + std::string(answer.c_str()));
    if (answer == "OK")
    {
        // Returns at once: the steps below would hide the cursor and set going a race that is
        // being left.
        MyGame::instance().flow().leaveRace();
        return;
    }
    GuiSystem::showMouseCursor(false);
    if (pauses)
    {
        mSession.setPaused(false);
        mWorld->setPaused(false);
        if (mSound)
            mSound->setPaused(false);
    }
}

void RacingState::takeScreenshot()
{
    // The picture is taken before the flash, which is shown afterwards; a flash still fading from
    // the shot before is taken off first.
    mHud->hideFlash();
    const std::string file = ScreenCapture::save(*MyGame::instance().renderSystem().renderWindow(),
                                                 GamePaths::instance().picturesDir(), TimeOfDay::nowUtc());
    mHud->flashScreenshot();
    const std::string notice = "Screenshot saved: " + file;
    Ogre::LogManager::getSingleton().logMessage(notice);
    Console::print(notice + "\n");
    MyLittleHorn::instance()->showMessage(notice);
}

void RacingState::exit()
{
    // The order matters: the tracker, the sound and the HUD, which work with the cars, go before
    // the world that holds them.
    RoadPointTracker::instance().clear();
    mSound.reset();
    mHud.reset();
    // Done while the scene still exists, so that the reflection lets go of the vehicle before the
    // world is destroyed.
    setPlayerCar(nullptr);
    mWorld.reset();
    mRaceCamera.reset(); // it leaves the game's services itself
    mBoost.reset();      // the normal view back, the blur off the viewport
    mScene.reset();      // the shared scene as the menus had it, emptied
    GuiSystem::showMouseCursor(true);
    // The track's group is kept for the next race (TrackPreparation).
}
