#include "race/SinglePlayerPlayState.h"

#include "app/MyGame.h"
#include "config/PlayerProfile.h"
#include "config/RaceSetup.h"
#include "driving/BotDifficulty.h"
#include "driving/CarCommand.h"
#include "driving/DriverBot.h"
#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/RoadPointTracker.h"
#include "driving/Vehicle.h"
#include "race/MyCamera.h"
#include "race/RaceHud.h"
#include "race/RaceResult.h"
#include "race/RaceResultsState.h"
#include "race/WeatherLook.h"
#include "race/WeatherPreset.h"
#include "race/ReflectionBinder.h"
#include "render/GuiSystem.h"
#include "screens/MainMenuState.h"
#include "screens/MyMessageBox.h"
#include "screens/ProfileNotice.h"

#include <CEGUI/CEGUI.h>

#include <Ogre.h>
#include <OgreOverlay.h>
#include <OgreOverlayManager.h>

#include <cstdlib>

bool SinglePlayerPlayState::sDemoDriver = false;

SinglePlayerPlayState::SinglePlayerPlayState()
{
    // The demonstration and the tests let the driver bot drive.
    sDemoDriver = MyGame::instance().launchOptions().demoDriver;
}

SinglePlayerPlayState::~SinglePlayerPlayState()
{
    delete mBot;
}

void SinglePlayerPlayState::enter()
{
    RacingState::enter();
    mResultTexts.clear();
    mPlayerName = RaceSetup::instance().playerName;
    RaceSetup::instance().carIndex = 0; // the player's dot on the small map is dot 0
    createPlayerCar();
    mHud->addCarName(mPlayerName);
    RoadPointTracker& tracker = RoadPointTracker::instance();
    tracker.load(0.1f, mTrackKey, RaceSetup::instance().laps, mStartFlares.first, mStartFlares.second);
    if (playerCar())
        tracker.registerCar(mPlayerName, playerCar());
    tracker.addListener(this);
    createOpponents();
    delete mBot;
    mBot = sDemoDriver && playerCar() ? new DriverBot(mPlayerName, tracker.getPoints()) : nullptr;
    if (mBot)
        mBot->setGrip(mWorld->getRoadGrip());
    mShownPosition.clear();
}

void SinglePlayerPlayState::createOpponents()
{
    const RaceSetup&                  setup = RaceSetup::instance();
    const PlayerProfile::TrackRecord& track = PlayerProfile::instance().track;
    const int                         count = std::max(0, std::min(setup.opponentCount, RaceSetup::kMostOpponents));
    std::vector<StartGrid::Slot>      grid;
    for (int i = 0; i < PlayerProfile::kStartSlots; ++i)
        grid.push_back({track.startPositions[i], track.startOrientations[i]});
    grid = StartGrid::extend(grid, RoadPointTracker::instance().getPoints(), size_t(count) + 1);
    mWorld->setRoadGrip(WeatherPreset::forName(setup.weather).grip);
    mOpponents.setUp(*mWorld, RoadPointTracker::instance(), *mHud, grid, count, BotDifficulty::pace(setup.level),
                     mWorld->getRoadGrip(), mPlayerName, setup.carName);
    int lit = 0;
    if (WeatherPreset::forName(setup.weather).headlights)
        for (const auto& car : mWorld->getCars())
            lit += WeatherLook::addHeadlights(mSceneManager, car.second->getVehicle()->getSceneNode(), car.first) ? 1 : 0;
    Ogre::LogManager::getSingleton().logMessage("Race opponents: " + std::to_string(mOpponents.size()) + " at " +
                                                setup.level + ", weather " + setup.weather + ", headlights on " +
                                                std::to_string(lit) + " cars");
}

void SinglePlayerPlayState::createPlayerCar()
{
    RaceCar* car = mWorld->createCar(mPlayerName, RaceSetup::instance().carName);
    setPlayerCar(car);
    if (!car)
        return;
    // The reflection is taken from the car.
    mCubeCamera->detachFromParent();
    car->getVehicle()->getSceneNode()->attachObject(mCubeCamera);
    ReflectionBinder::bindCarTo(car->getVehicle()->getSceneNode());
    const PlayerProfile::TrackRecord& track = PlayerProfile::instance().track;
    car->setPosition(track.startPositions[1] + Ogre::Vector3(0, 0.03f, 0));
    car->setOrientation(track.startOrientations[1]);
    // Held until the countdown is over.
    car->enqueueCommand(CarCommand(mPlayerName, CarCommand::Freeze, 5.0f));
}

void SinglePlayerPlayState::exit()
{
    if (mCubeCamera)
        mCubeCamera->detachFromParent();
    delete mBot;
    mBot = nullptr;
    mOpponents.clear();
    RacingState::exit();
}

void SinglePlayerPlayState::frameStarted(float dt)
{
    if (dt >= kLongFrame)
        return; // a loading hitch: no physics, no HUD, no timers this frame
    RacingState::frameStarted(dt);
    if (!mWorld->isPaused() && playerCar())
        followPlayerCar();
    driveBots(dt);
    if (phase() == Finished && timeSinceFinish() > 5.0f)
        showResultWhenDue();
}

void SinglePlayerPlayState::driveBots(float dt)
{
    if (mWorld->isPaused())
        return;
    const int mode = mHud->mode();
    if ((mode == RaceHud::Racing || mode == RaceHud::Result) && phase() != Closed)
        mOpponents.drive(dt, *mWorld, RoadPointTracker::instance());
    mOpponents.showOnHud(*mHud, *mWorld, RoadPointTracker::instance());
    logPosition();
    if (mBot && playerCar() && mode == RaceHud::Racing && phase() == Racing)
    {
        const DriverBot::Decision decision = mBot->drive(dt, *playerCar());
        for (const CarCommand& command : decision.commands)
            playerCar()->enqueueCommand(command);
        if (decision.resetToRoad)
        {
            RoadPointTracker::instance().resetCarToRoad(mPlayerName);
            sendCommand(CarCommand::Freeze, 0.5f);
            mBot->notifyReset();
        }
    }
}

void SinglePlayerPlayState::logPosition()
{
    // The HUD's place of the player among all cars, logged when it changes.
    const RankBoard&  ranks = mHud->rankBoard();
    const std::string shown = std::to_string(ranks.localRank()) + "/" + std::to_string(ranks.carCount());
    if (shown != mShownPosition && mHud->mode() == RaceHud::Racing)
    {
        mShownPosition = shown;
        Ogre::LogManager::getSingleton().logMessage("Race position: " + shown);
    }
}

void SinglePlayerPlayState::followPlayerCar()
{
    RaceCar*       car     = playerCar();
    const Vehicle* vehicle = car->getVehicle();
    mHud->setCarSign(0, vehicle->getPosition(), vehicle->getOrientation());
    const float reading = 5.0f * vehicle->getSpeed();
    const int   mode    = mHud->mode();
    if ((mode == RaceHud::Racing || mode == RaceHud::Result) && reading <= 400.0f)
        mHud->setTargetSpeed(reading);
    mHud->setProgress(mPlayerName, RoadPointTracker::instance().progress(mPlayerName));
    if (phase() != Finished && mRaceCamera)
        mRaceCamera->setTarget(car->getPosition(), car->getOrientation());
}

void SinglePlayerPlayState::showResultWhenDue()
{
    if (Ogre::Overlay* inform = mHud->gameInformOverlay())
        inform->hide();
    const std::string title   = mResultTexts.size() >= 2 ? mResultTexts[1] : "";
    const std::string message = mResultTexts.empty() ? "" : mResultTexts[0];
    GuiSystem::showMouseCursor(true);
    setPhase(Closed);
    MyMessageBox::instance()->showModal(nullptr, message, title, "OK");
    if (mOpponents.size() > 0)
    {
        // The table is taken now: leaving the race clears the tracker.
        RaceResultsState::instance()->setRows(
            mOpponents.results(RoadPointTracker::instance(), mPlayerName, RaceSetup::instance().carName));
        MyGame::instance().changeState(RaceResultsState::instance());
        return;
    }
    MyGame::instance().changeState(MainMenuState::instance());
}

bool SinglePlayerPlayState::mouseMoved(const OIS::MouseEvent& event)
{
    RacingState::mouseMoved(event);
    // The GUI cursor follows the mouse for the exit confirmation.
    GuiSystem::instance().context().injectMousePosition(static_cast<float>(event.state.X.abs),
                                                        static_cast<float>(event.state.Y.abs));
    return true;
}

void SinglePlayerPlayState::onFinish(const std::string& carName)
{
    if (!mHud)
        return;
    const bool aheadOfPlayer = mOpponents.finishedCount() == 0;
    if (phase() != Closed)
        mOpponents.noteFinish(carName, mHud->raceTime());
    if (carName != RaceSetup::instance().playerName)
    {
        if (phase() != Closed)
            Ogre::LogManager::getSingleton().logMessage("Opponent finished: " + carName + " in " +
                                                        std::to_string(mHud->raceTime()) + " s");
        return;
    }
    PlayerProfile&   profile = PlayerProfile::instance();
    const int        laps    = RaceSetup::instance().laps;
    const float      limit   = laps * profile.track.targetLapTime;
    const float      record  = laps >= 1 && laps <= PlayerProfile::kLapCounts ? profile.track.lapRecords[laps - 1] : 0.0f;
    const RaceResult result  = mOpponents.size() > 0
                                   ? RaceResult::decideAgainst(aheadOfPlayer, mHud->raceTime(), limit, record)
                                   : RaceResult::decide(mHud->raceTime(), limit, record);
    setPhase(Finished);
    mHud->showResult(result.won);
    if (mBot)
    {
        // The bot lifts off after the line, as a driver would.
        for (int code : {CarCommand::ThrottleOff, CarCommand::LeftOff, CarCommand::RightOff, CarCommand::BrakeOn})
            sendCommand(code);
    }
    if (result.newRecord)
    {
        profile.setLapRecord(laps, mHud->raceTime());
        ProfileNotice::saveInRace(); // now, not only at exit: a crash later in the session keeps the record
    }
    mResultTexts.push_back(result.message);
    mResultTexts.push_back(result.title);
    Ogre::LogManager::getSingleton().logMessage("Race finished in " + std::to_string(mHud->raceTime()) + " s: " +
                                                result.title + (result.newRecord ? ", new record" : ""));
}

void SinglePlayerPlayState::onLap(const std::string& carName, int lap)
{
    if (mHud && phase() != Closed)
        mOpponents.noteLap(carName, mHud->raceTime());
    if (mHud && carName == RaceSetup::instance().playerName)
        mHud->setLap(lap);
}
