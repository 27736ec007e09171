#include "race/RacingState.h"

#include "app/GameError.h"
#include "app/MyGame.h"
#include "config/GameSettings.h"
#include "config/PlayerProfile.h"
#include "config/RaceSetup.h"
#include "driving/CarCommand.h"
#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/RoadPointTracker.h"
#include "driving/TrackContactListener.h"
#include "driving/Vehicle.h"
#include "driving/VehicleCatalogue.h"
#include "input/ControlBindings.h"
#include "platform/Console.h"
#include "platform/GamePaths.h"
#include "platform/TimeOfDay.h"
#include "postfx/DOFManager.h"
#include "race/MyCamera.h"
#include "race/RaceHud.h"
#include "race/RaceSoundFeed.h"
#include "race/ReflectionBinder.h"
#include "race/WeatherLook.h"
#include "render/GuiSystem.h"
#include "render/ScreenCapture.h"
#include "screens/MainMenuState.h"
#include "screens/MyLittleHorn.h"
#include "screens/MyMessageBox.h"

#include <CEGUI/CEGUI.h>

#include <Ogre.h>
#include <OgreOverlay.h>
#include <OgreOverlayManager.h>


ReflectionTimer RacingState::sReflection;
bool            RacingState::sMouseLook  = false;
bool            RacingState::sShowShapes = false;

namespace
{
} // namespace

RacingState::~RacingState() = default;

std::string RacingState::currentTrackKey()
{
    const std::vector<std::string>& names = VehicleCatalogue::instance().trackNames;
    const int                       index = RaceSetup::instance().trackIndex;
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : names.at(1);
}

void RacingState::reloadSettings()
{
    VehicleCatalogue::destroyInstance();
    GameSettings::destroyInstance();
    VehicleCatalogue::instance();
    mBlurCompositor = GameSettings::instance().blurMode;
}

void RacingState::takeEngineObjects()
{
    MyRenderSystem& render = MyGame::instance().renderSystem();
    mRoot                  = render.root();
    mOverlayManager        = Ogre::OverlayManager::getSingletonPtr();
    mSceneManager          = render.sceneManager();
    mMainCamera            = render.camera();
    mViewport              = render.viewport();
}

void RacingState::enter()
{
    reloadSettings();
    mHud             = nullptr;
    mPlayerCar       = nullptr;
    mPhase           = BeforeStart;
    mTimeSinceEnter  = 0.0f;
    mPadSteer        = 0.0f;
    mCarTrace.setEnabled(MyGame::instance().launchOptions().carTrace);
    mTimeSinceFinish = 0.0f;
    mNitrous.reset();
    sReflection.startRace();

    takeEngineObjects();
    mSceneManager->clearScene();
    mSavedAmbient    = mSceneManager->getAmbientLight();
    mSavedFog        = {mSceneManager->getFogMode(), mSceneManager->getFogColour(), mSceneManager->getFogDensity()};
    mSavedBackground = mViewport->getBackgroundColour();
    mSavedNearClip   = mMainCamera->getNearClipDistance();
    mMainCamera->setNearClipDistance(1);
    GuiSystem::showMouseCursor(false);

    mTrackKey = currentTrackKey();
    // Without the track's record there is no start grid to put the cars on.
    if (!PlayerProfile::instance().selectTrack(mTrackKey))
        throw GameError(std::string("Can not find the track in the player script file! (") + PlayerProfile::kFileName +
                        ": no Track with Key \"" + mTrackKey + "\")");
    mTrackGroup = TrackSceneLoader::trackGroup(mTrackKey);
    TrackSceneLoader::loadTrackResources(mTrackKey, *this, mSceneManager, MyGame::instance().renderSystem().renderWindow(),
                                         mProgressBar);

    buildSkyFogAndLight();
    TrackSceneLoader::buildTrackScene(TrackSceneLoader::readSceneText(mTrackKey), mSceneManager, mStartFlares);
    placeStartCamera();

    mWorld = new RaceWorld(mSceneManager, this);
    mWorld->loadTrackMesh(mTrackKey);
    mWorld->setSteeringAssist(GameSettings::instance().steeringAssist);
    mHud = new RaceHud(mSceneManager, mTrackKey + "roadinfo.mesh", RaceSetup::instance().laps);
    mHud->setAlpha(PlayerProfile::instance().raceAlpha);
    mHud->setStartFlares(mStartFlares.first, mStartFlares.second);
    enableEffects();
    mSound = new RaceSoundFeed(mStartFlares.first, mStartFlares.second);
}

void RacingState::buildSkyFogAndLight()
{
    // The weather of the race setup; the track's own until the player picks one.
    RaceSetup::instance().takeTrackWeather(mTrackKey);
    const WeatherPreset& weather = WeatherPreset::forName(RaceSetup::instance().weather);
    mSceneManager->setSkyDome(true, WeatherLook::skyMaterial(weather), 5, 8, 4000, true, Ogre::Quaternion::IDENTITY,
                              16, 16, -1, Ogre::RGN_AUTODETECT);
    mSceneManager->setFog(weather.fogMode, weather.fogColour, weather.fogDensity, 0.3f, 0.8f);
    mSceneManager->setAmbientLight(weather.ambient);
    mViewport->setBackgroundColour(weather.fogColour);
    const int tinted =
        WeatherLook::tintTrack(mTrackGroup, mTrackKey, weather, RaceSetup::trackWeather(mTrackKey) == "Night");
    Ogre::LogManager::getSingleton().logMessage("Race weather " + weather.name + ": " + std::to_string(tinted) +
                                                " track materials tinted, sky " + WeatherLook::skyMaterial(weather));
    mRain = WeatherLook::makeRain(mSceneManager, weather);
    prepareReflection();
    Ogre::Light* sun = mSceneManager->createLight("spSingleRaceLight");
    sun->setType(Ogre::Light::LT_DIRECTIONAL);
    sun->setDiffuseColour(weather.sunDiffuse);
    sun->setSpecularColour(weather.sunSpecular);
    Ogre::SceneNode* node = mSceneManager->getRootSceneNode()->createChildSceneNode("spSingleRaceLightNode");
    node->attachObject(sun);
    node->setDirection(Ogre::Vector3(1.01f, -1.0f, -0.01f).normalisedCopy(), Ogre::Node::TS_WORLD);
}

void RacingState::prepareReflection()
{
    mCubeCamera = mSceneManager->hasCamera("CubeMapCamera") ? mSceneManager->getCamera("CubeMapCamera")
                                                            : mSceneManager->createCamera("CubeMapCamera");
    mCubeCamera->setFOVy(Ogre::Degree(90));
    mCubeCamera->setAspectRatio(1);
    mCubeCamera->setFixedYawAxis(false);
    mCubeCamera->setNearClipDistance(1);
    const Ogre::TexturePtr cube = ReflectionBinder::cubeMap();
    for (size_t face = 0; face < 6; ++face)
    {
        Ogre::RenderTarget* target = cube->getBuffer(face)->getRenderTarget();
        target->removeAllViewports();
        target->removeAllListeners();
        Ogre::Viewport* view = target->addViewport(mCubeCamera);
        view->setOverlaysEnabled(false);
        // A 128-pixel reflection shows no shadows: drawing them would add a shadow pass per face.
        view->setShadowsEnabled(false);
        target->addListener(this);
        target->setAutoUpdated(false);
        mCubeFaces[face] = target;
    }
}

void RacingState::placeStartCamera()
{
    const Ogre::Vector3 middle = (mStartFlares.first + mStartFlares.second) * 0.5f + Ogre::Vector3(0, 5, 0);
    const Ogre::Vector3 d      = mStartFlares.first - mStartFlares.second;
    mMainCamera->setPosition(middle);
    mMainCamera->setDirection(Ogre::Vector3(d.z, 1.6f * d.y, -d.x));
    mRaceCamera = new MyCamera(mMainCamera);
    mRaceCamera->setTarget(middle, Ogre::Quaternion::IDENTITY);
}

void RacingState::enableEffects()
{
    MyRenderSystem& render = MyGame::instance().renderSystem();
    render.enableHDR();
    render.enableShadows();
    render.enableDepthOfField();
    mBlurAdded = false;
    if (RaceSetup::instance().nitrousEnabled && !mBlurCompositor.empty())
    {
        mBlurAdded = Ogre::CompositorManager::getSingleton().addCompositor(mViewport, mBlurCompositor) != nullptr;
        setBlur(false);
    }
}

void RacingState::setBlur(bool enabled)
{
    if (mBlurAdded)
        Ogre::CompositorManager::getSingleton().setCompositorEnabled(mViewport, mBlurCompositor, enabled);
}

void RacingState::frameStarted(float dt)
{
    updateReflection(dt);
    WeatherLook::moveRain(mRain, mMainCamera->getDerivedPosition());
    mWorld->update(dt);
    mCarTrace.update(dt, mPlayerCar);
    if (mHud)
        mHud->update(dt);
    mTimeSinceEnter += dt;
    if (mPhase == BeforeStart && mTimeSinceEnter > 1.0f)
    {
        mHud->startCountdown();
        mPhase = Racing;
        Ogre::LogManager::getSingleton().logMessage("Race countdown started");
    }
    RoadPointTracker::instance().update(dt);
    updateNitrous(dt);
    if (mPhase == Finished)
        mTimeSinceFinish += dt;
    if (mSound)
        mSound->update(dt, *mWorld, *mMainCamera, mHud, mPhase >= Finished);
}

void RacingState::updateReflection(float dt)
{
    const ReflectionTimer::Faces faces = sReflection.facesDue(RaceSetup::instance().reflectionFrequency, dt);
    for (int face = faces.first; face < faces.first + faces.count; ++face)
        if (mCubeFaces[face])
            mCubeFaces[face]->update(true);
}

void RacingState::updateNitrous(float dt)
{
    const GameSettings& settings = GameSettings::instance();
    const bool          running  = mHud && mHud->mode() == RaceHud::Racing;
    const bool          burning  = mPlayerCar && mPlayerCar->isExhaustBurning();
    const NitrousTank::FrameActions actions =
        mNitrous.update(dt, running, mPhase == Finished, RaceSetup::instance().nitrousEnabled, burning,
                        settings.nitrousGrowthRate, settings.nitrousDecreaseRate);
    if (running)
        changeFieldOfView(actions.widenView ? dt : -dt * 0.25f);
    if (actions.startExhaust && mPlayerCar)
        mPlayerCar->startExhaust();
    if (actions.stopExhaust && mPlayerCar)
        mPlayerCar->stopExhaust();
    if (mHud && mNitrous.full() && mHud->gaugeValue() > 0.998f && mHud->isVisible())
        mHud->energyReadyOverlay()->show();
    if (running)
        mHud->setGaugeTarget(mNitrous.energy());
    if (actions.stopBoost)
    {
        setBlur(false);
        sendCommand(CarCommand::NitrousOff);
    }
}

void RacingState::sendCommand(int code, float parameter)
{
    if (mPlayerCar)
        mPlayerCar->enqueueCommand(CarCommand(RaceSetup::instance().playerName, code, parameter));
}

void RacingState::startNitrous()
{
    const bool running = mHud && mHud->mode() == RaceHud::Racing;
    if (!mNitrous.press(running))
        return;
    setBlur(true);
    sendCommand(CarCommand::NitrousOn);
    mHud->energyReadyOverlay()->hide();
}

void RacingState::stopNitrous()
{
    const bool running = mHud && mHud->mode() == RaceHud::Racing;
    if (!mNitrous.release(running))
        return;
    setBlur(false);
    sendCommand(CarCommand::NitrousOff);
}

bool RacingState::keyPressed(const OIS::KeyEvent& event)
{
    // Rebound keys (Options -> Controls) read as the game's own keys of their actions.
    switch (ControlBindings::instance().gameKeyFor(event.key))
    {
    case OIS::KC_UP: sendCommand(CarCommand::ThrottleOn); break;
    case OIS::KC_LEFT: sendCommand(CarCommand::LeftOn); break;
    case OIS::KC_RIGHT: sendCommand(CarCommand::RightOn); break;
    case OIS::KC_DOWN: sendCommand(CarCommand::ReverseOn); break;
    case OIS::KC_SPACE: sendCommand(CarCommand::BrakeOn); break;
    case OIS::KC_LCONTROL:
    case OIS::KC_RCONTROL: startNitrous(); break;
    case OIS::KC_LSHIFT:
    case OIS::KC_RSHIFT: sendCommand(CarCommand::HandbrakeOn); break;
    case OIS::KC_R: resetPlayerCar(); break;
    case OIS::KC_ESCAPE:
        if (mPhase == Racing || mPhase == Finished)
            confirmExit();
        break;
    case OIS::KC_1: showCameraMode(1, "LinearFollow"); break;
    case OIS::KC_2: showCameraMode(0, "SpringFollow"); break;
    case OIS::KC_3: showCameraMode(3, "Free"); break;
    case OIS::KC_C: nextCameraMode(); break;
    case OIS::KC_W: mRaceCamera->setMoveFlag(MyCamera::Forward, true); break;
    case OIS::KC_S: mRaceCamera->setMoveFlag(MyCamera::Backward, true); break;
    case OIS::KC_A: mRaceCamera->setMoveFlag(MyCamera::Left, true); break;
    case OIS::KC_D: mRaceCamera->setMoveFlag(MyCamera::Right, true); break;
    case OIS::KC_E:
        sShowShapes = !sShowShapes;
        mWorld->setShowDebugGeometry(sShowShapes);
        break;
    case OIS::KC_F: mHud->toggleFps(); break;
    case OIS::KC_F12: mHud->toggleVisible(); break;
    case OIS::KC_SYSRQ: takeScreenshot(); break;
    default: break;
    }
    return true;
}

bool RacingState::keyReleased(const OIS::KeyEvent& event)
{
    switch (ControlBindings::instance().gameKeyFor(event.key))
    {
    case OIS::KC_UP: sendCommand(CarCommand::ThrottleOff); break;
    case OIS::KC_LEFT: sendCommand(CarCommand::LeftOff); break;
    case OIS::KC_RIGHT: sendCommand(CarCommand::RightOff); break;
    case OIS::KC_DOWN: sendCommand(CarCommand::ReverseOff); break;
    case OIS::KC_SPACE: sendCommand(CarCommand::BrakeOff); break;
    case OIS::KC_LCONTROL:
    case OIS::KC_RCONTROL: stopNitrous(); break;
    case OIS::KC_LSHIFT:
    case OIS::KC_RSHIFT: sendCommand(CarCommand::HandbrakeOff); break;
    case OIS::KC_W: mRaceCamera->setMoveFlag(MyCamera::Forward, false); break;
    case OIS::KC_S: mRaceCamera->setMoveFlag(MyCamera::Backward, false); break;
    case OIS::KC_A: mRaceCamera->setMoveFlag(MyCamera::Left, false); break;
    case OIS::KC_D: mRaceCamera->setMoveFlag(MyCamera::Right, false); break;
    default: break;
    }
    return true;
}

void RacingState::resetPlayerCar()
{
    if (mPhase != Racing)
        return;
    RoadPointTracker::instance().resetCarToRoad(RaceSetup::instance().playerName);
    sendCommand(CarCommand::Freeze, 0.5f);
    Ogre::LogManager::getSingleton().logMessage("Car put back on the road");
}

void RacingState::padButton(PadButton button, bool down)
{
    const DriveAction action = ControlBindings::instance().actionForPad(button);
    if (action != DriveAction::Count)
        driveAction(action, down);
}

void RacingState::padStick(float x, float)
{
    if (x == mPadSteer)
        return;
    mPadSteer = x;
    sendCommand(CarCommand::Steer, x);
}

void RacingState::driveAction(DriveAction action, bool down)
{
    using C = CarCommand;
    switch (action)
    {
    case DriveAction::Throttle: sendCommand(down ? C::ThrottleOn : C::ThrottleOff); break;
    case DriveAction::Reverse: sendCommand(down ? C::ReverseOn : C::ReverseOff); break;
    case DriveAction::SteerLeft: sendCommand(down ? C::LeftOn : C::LeftOff); break;
    case DriveAction::SteerRight: sendCommand(down ? C::RightOn : C::RightOff); break;
    case DriveAction::Brake: sendCommand(down ? C::BrakeOn : C::BrakeOff); break;
    case DriveAction::Handbrake: sendCommand(down ? C::HandbrakeOn : C::HandbrakeOff); break;
    case DriveAction::Nitrous: down ? startNitrous() : stopNitrous(); break;
    case DriveAction::Reset:
        if (down)
            resetPlayerCar();
        break;
    case DriveAction::Camera:
        if (down)
            nextCameraMode();
        break;
    case DriveAction::Pause:
        if (down && (mPhase == Racing || mPhase == Finished))
            confirmExit();
        break;
    default: break;
    }
}

void RacingState::nextCameraMode()
{
    switch (mRaceCamera->mode())
    {
    case MyCamera::LinearFollow: showCameraMode(MyCamera::SpringFollow, "SpringFollow"); break;
    case MyCamera::SpringFollow: showCameraMode(MyCamera::Free, "Free"); break;
    default: showCameraMode(MyCamera::LinearFollow, "LinearFollow"); break;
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
        sMouseLook = true;
    return true;
}

bool RacingState::mouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID id)
{
    if (id == OIS::MB_Left)
        sMouseLook = false;
    return true;
}

bool RacingState::mouseMoved(const OIS::MouseEvent& event)
{
    const OIS::MouseState& s = event.state;
    if (mRaceCamera && sMouseLook)
        mRaceCamera->setLookInput(-s.X.rel * 0.13f, -s.Y.rel * 0.13f);
    // Looking around stops at the window's edge.
    if (s.X.abs < 10 || s.X.abs > s.width - 10 || s.Y.abs < 10 || s.Y.abs > s.height - 10)
        sMouseLook = false;
    return true;
}

void RacingState::confirmExit()
{
    GuiSystem::showMouseCursor(true);
    const bool pauses = pausesForQuestion();
    if (pauses)
    {
        mHud->pause();
        mWorld->setPaused(true);
        if (mSound)
            mSound->setPaused(true);
        if (Ogre::Overlay* inform = mHud->gameInformOverlay())
            inform->hide();
    }
    beforeQuestion();
    const CEGUI::String answer =
        MyMessageBox::instance()->showModal(nullptr, "Are you really want to exit this race?", "Remind", "OKCANCEL");
    afterQuestion();
    Ogre::LogManager::getSingleton().logMessage("Leave the race? " + std::string(answer.c_str()));
    if (answer == "OK")
    {
        MyGame::instance().changeState(MainMenuState::instance());
        return;
    }
    GuiSystem::showMouseCursor(false);
    if (pauses)
    {
        mHud->resume();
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
    Ogre::LogManager::getSingleton().logMessage("Screenshot saved: " + file);
    Console::print("Screenshot saved: " + file + "\n");
}

void RacingState::preRenderTargetUpdate(const Ogre::RenderTargetEvent& event)
{
    if (mPlayerCar)
        mPlayerCar->getVehicle()->getSceneNode()->setVisible(false);
    mCubeCamera->setOrientation(Ogre::Quaternion::IDENTITY);
    // Which face is being drawn decides where the camera looks.
    for (size_t face = 0; face < 6; ++face)
    {
        if (event.source != mCubeFaces[face])
            continue;
        switch (face)
        {
        case 0: mCubeCamera->yaw(Ogre::Degree(-90)); break;
        case 1: mCubeCamera->yaw(Ogre::Degree(90)); break;
        case 2: mCubeCamera->pitch(Ogre::Degree(90)); break;
        case 3: mCubeCamera->pitch(Ogre::Degree(-90)); break;
        case 5: mCubeCamera->yaw(Ogre::Degree(180)); break;
        default: break;
        }
    }
}

void RacingState::postRenderTargetUpdate(const Ogre::RenderTargetEvent&)
{
    if (mPlayerCar)
        mPlayerCar->getVehicle()->getSceneNode()->setVisible(true);
}

bool RacingState::collision(PhysicsContact* contact)
{
    return TrackContactListener::applyRaceSurface(contact);
}

void RacingState::changeFieldOfView(float delta)
{
    if (DOFManager* lens = MyGame::instance().renderSystem().depthOfFieldManager())
        lens->changeFieldOfView(delta);
}

void RacingState::resetFieldOfView()
{
    if (DOFManager* lens = MyGame::instance().renderSystem().depthOfFieldManager())
        lens->setFieldOfViewDegrees(0);
}

void RacingState::exit()
{
    resetFieldOfView();
    RoadPointTracker::instance().clear();
    delete mSound;
    mSound = nullptr;
    delete mHud;
    delete mWorld;
    MyGame::instance().removeService(mRaceCamera);
    delete mRaceCamera;
    mHud        = nullptr;
    mWorld      = nullptr;
    mRaceCamera = nullptr;
    mPlayerCar  = nullptr;
    if (mBlurAdded)
        Ogre::CompositorManager::getSingleton().removeCompositor(mViewport, mBlurCompositor);
    mBlurAdded = false;
    mSceneManager->setAmbientLight(mSavedAmbient);
    // The menus' 3D scenes (the garage) see no race weather.
    mSceneManager->setFog(mSavedFog.mode, mSavedFog.colour, mSavedFog.density);
    mViewport->setBackgroundColour(mSavedBackground);
    mMainCamera->setNearClipDistance(mSavedNearClip);
    mSceneManager->clearScene();
    mRain = nullptr;
    mSceneManager->setSkyDome(false, "CloudySky");
    GuiSystem::showMouseCursor(true);
    unloadResources(mTrackGroup);
}
