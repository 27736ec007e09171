/*
 * Runs a race for one player, from placing the cars to showing the result. enter() builds the
 * player's car, the road tracker, the opponents, the ghost and the demonstration's bot in that
 * order, because later steps use what earlier ones made. In each frame the base class goes first,
 * then the player's readings, the bots and the ghost are brought up to date from the session and
 * the tracker. onFinish() and onLap() feed the session, and the texts onFinish() leaves behind are
 * shown by the frame loop five seconds after the finish, before the race is left.
 */
#include "race/SinglePlayerPlayState.h"

#include "config/PlayerProfile.h"
#include "config/RaceSetup.h"
#include "driving/BotDifficulty.h"
#include "driving/CarCommand.h"
#include "driving/DriverBot.h"
#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/RoadPointTracker.h"
#include "driving/Vehicle.h"
#include "driving/physics/PhysicsStepHandler.h"
#include "game/MyGame.h"
#include "platform/GamePaths.h"
#include "race/MyCamera.h"
#include "race/RaceHud.h"
#include "race/RaceResult.h"
#include "race/RaceResultsState.h"
#include "race/WeatherLook.h"
#include "race/WeatherPreset.h"
#include "render/GuiSystem.h"
#include "render/ReflectionBinder.h"
#include "screens/MyMessageBox.h"
#include "screens/ProfileNotice.h"

#include <CEGUI/CEGUI.h>

#include <Ogre.h>
#include <OgreOverlay.h>
#include <OgreOverlayManager.h>

#include <cstdlib>

bool SinglePlayerPlayState::sDemoDriver = false;

// The launch option is copied once, when the single instance is made. A later setDemoDriver()
// takes effect at the next enter(), which reads the flag.
SinglePlayerPlayState::SinglePlayerPlayState()
{
    // The demonstration and the tests let the driver bot drive.
    sDemoDriver = MyGame::instance().launchOptions().demoDriver;
}

// Defined here, where DriverBot is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
SinglePlayerPlayState::~SinglePlayerPlayState() = default;

void SinglePlayerPlayState::enter()
{
    RacingState::enter();
    mResultTexts.clear();
    mPlayerName = RaceSetup::instance().playerName;
    RaceSetup::instance().carIndex = 0; // the player's dot on the small map is dot 0
    createPlayerCar();
    markLoadStep("player car");
    mSession.setLocalCar(mSession.addCar(mPlayerName));
    RoadPointTracker& tracker = RoadPointTracker::instance();
    tracker.load(0.1f, mTrackKey, RaceSetup::instance().laps, mStartFlares.first, mStartFlares.second);
    if (playerCar())
        tracker.registerCar(mPlayerName, playerCar());
    tracker.addListener(this);
    markLoadStep("road points");
    createOpponents();
    markLoadStep("opponents");
    const RaceSetup& setup = RaceSetup::instance();
    // Comes after createOpponents(), because a ghost is asked for only when the field is empty.
    mGhost.start(mSceneManager, GamePaths::instance().dataDir(), mTrackKey, setup.laps, setup.carName,
                 setup.ghost && mOpponents.size() == 0);
    // The ghost records on the physics steps: at a low frame rate a frame holds several.
    mWorld->getStepHandler()->setStepListener([this] { mGhost.physicsStep(playerCar()); });
    mBot.reset();
    if (sDemoDriver && playerCar())
        mBot = std::make_unique<DriverBot>(mPlayerName, tracker.getPoints());
    // The road grip is set from the weather in createOpponents(), so the bot must be given it
    // after that call.
    if (mBot)
        mBot->setGrip(mWorld->getRoadGrip());
    // Cleared so that the first position of this race is logged even when it equals the last one
    // of the race before.
    mShownPosition.clear();
    markLoadStep("ghost and bot");
}

void SinglePlayerPlayState::createOpponents()
{
    const RaceSetup&                  setup = RaceSetup::instance();
    const PlayerProfile::TrackRecord& track = PlayerProfile::instance().track;
    // Held between 0 and kMostOpponents, so the cast to size_t below never sees a negative number.
    const int count = std::max(0, std::min(setup.opponentCount, RaceSetup::kMostOpponents));
    std::vector<StartGrid::Slot> grid;
    for (int i = 0; i < PlayerProfile::kStartSlots; ++i)
        grid.push_back({track.startPositions[i], track.startOrientations[i]});
    // One slot more than there are opponents, to count the player's car: 5 opponents ask for 6
    // slots.
    grid = StartGrid::extend(grid, RoadPointTracker::instance().getPoints(), size_t(count) + 1);
    // Set before setUp(), which is handed the grip read back from the world.
    mWorld->setRoadGrip(WeatherPreset::forName(setup.weather).grip);
    mOpponents.setUp(*mWorld, RoadPointTracker::instance(), *mHud, mSession, grid, count,
                     BotDifficulty::pace(setup.level), mWorld->getRoadGrip(), mPlayerName, setup.carName);
    int lit = 0;
    // Goes through the world's cars, the player's included, so it has to wait until the opponents
    // are set up.
    if (WeatherPreset::forName(setup.weather).headlights)
        for (const auto& car : mWorld->getCars())
        {
            car.second->getLamps().setLit(true);
            lit +=
                WeatherLook::addHeadlights(mSceneManager, car.second->getVehicle()->getSceneNode(), car.first)
                    ? 1
                    : 0;
        }
    Ogre::LogManager::getSingleton().logMessage("Race opponents: " + std::to_string(mOpponents.size()) +
                                                " at " + setup.level + ", weather " + setup.weather +
                                                ", headlights on " + std::to_string(lit) + " cars");
}

void SinglePlayerPlayState::createPlayerCar()
{
    RaceCar* car = mWorld->createCar(mPlayerName, RaceSetup::instance().carName);
    setPlayerCar(car);
    // Without a car nothing is placed and the reflection camera stays where it was; enter() tests
    // playerCar() before it registers the car or makes a bot for it.
    if (!car)
        return;
    // The reflection is taken from the car.
    cubeCamera()->detachFromParent();
    // Ogre throws when an object that already has a parent is attached, hence the detach just
    // before.
    car->getVehicle()->getSceneNode()->attachObject(cubeCamera());
    ReflectionBinder::bindCarTo(car->getVehicle()->getSceneNode());
    const PlayerProfile::TrackRecord& track = PlayerProfile::instance().track;
    // The player starts from index 1, the second of the stored slots, lifted by 0.03 along y.
    car->setPosition(track.startPositions[1] + Ogre::Vector3(0, 0.03f, 0));
    car->setOrientation(track.startOrientations[1]);
    // Held until the countdown is over.
    car->enqueueCommand(CarCommand(mPlayerName, CarCommand::Freeze, 5.0f));
}

// Lets go of what enter() added on top of the base class before RacingState::exit() runs, the
// reverse of the order in which it was set up.
void SinglePlayerPlayState::exit()
{
    if (cubeCamera())
        cubeCamera()->detachFromParent();
    mBot.reset();
    mOpponents.clear();
    mGhost.stop();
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
    mGhost.frame(mSession.raceTime(), mSession.running(), playerCar(),
                 RoadPointTracker::instance().progress(mPlayerName), mMainCamera);
    mGhost.setHudVisible(mHud->isVisible()); // F12 hides the gap line with the HUD
    if (mSession.phase() == RacePhase::Finished && mSession.timeSinceFinish() > 5.0f)
        showResultWhenDue();
}

// Opponents drive whenever the session shows its readings, the player's bot only while the race is
// running. logPosition() follows showOnHud() so that it reads the HUD after this frame's update.
void SinglePlayerPlayState::driveBots(float dt)
{
    if (mWorld->isPaused())
        return;
    if (mSession.showsReadings())
        mOpponents.drive(dt, *mWorld, RoadPointTracker::instance(), mSession);
    mOpponents.showOnHud(*mHud, mSession, *mWorld, RoadPointTracker::instance());
    logPosition();
    if (mBot && playerCar() && mSession.running())
    {
        const DriverBot::Decision decision = mBot->drive(dt, *playerCar());
        for (const CarCommand& command : decision.commands)
            playerCar()->enqueueCommand(command);
        // The bot asks for a reset but does not carry it out: the tracker moves the car, a Freeze
        // of 0.5 holds it, and notifyReset() tells the bot that it has happened.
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
    // The text holds place and car count, such as 3/6, so a change of either is logged. Outside
    // the running phase a change is neither stored nor logged.
    if (shown != mShownPosition && mSession.running())
    {
        mShownPosition = shown;
        Ogre::LogManager::getSingleton().logMessage("Race position: " + shown);
    }
}

void SinglePlayerPlayState::followPlayerCar()
{
    RaceCar*       car = playerCar();
    const Vehicle* vehicle = car->getVehicle();
    mHud->setCarSign(0, vehicle->getPosition(), vehicle->getOrientation());
    // The reading is five times the vehicle's speed: 40 gives 200. One above 400 is not passed on,
    // so the HUD keeps the target it had.
    const float reading = 5.0f * vehicle->getSpeed();
    if (mSession.showsReadings() && reading <= 400.0f)
        mHud->setTargetSpeed(reading);
    mSession.setProgress(mSession.localCar(), RoadPointTracker::instance().progress(mPlayerName));
    // After the finish the camera keeps the last target it was given here, even though the car
    // moves on.
    if (mSession.phase() != RacePhase::Finished && mRaceCamera)
        mRaceCamera->setTarget(car->getPosition(), car->getOrientation());
}

void SinglePlayerPlayState::showResultWhenDue()
{
    if (Ogre::Overlay* inform = mHud->gameInformOverlay())
        inform->hide();
    // Title at index 1, message at index 0: the order in which onFinish() pushes them.
    const std::string title = mResultTexts.size() >= 2 ? mResultTexts[1] : "";
    const std::string message = mResultTexts.empty() ? "" : mResultTexts[0];
    GuiSystem::showMouseCursor(true);
    // Closing moves the phase on from Finished, so a later frame does not come here and open a
    // second box.
    mSession.close();
    Ogre::LogManager::getSingleton().logMessage("Race result box: " + title);
    MyMessageBox::instance()->showModal(nullptr, message, title, "OK");
    if (mOpponents.size() > 0)
    {
        // The table is taken now: leaving the race clears the tracker.
        RaceResultsState::instance()->setRows(mOpponents.results(mSession, RoadPointTracker::instance(),
                                                                 mPlayerName, RaceSetup::instance().carName));
        // With opponents the results table comes next, hence the return before leaveRace().
        MyGame::instance().changeState(RaceResultsState::instance());
        return;
    }
    MyGame::instance().flow().leaveRace();
}

bool SinglePlayerPlayState::mouseMoved(const OIS::MouseEvent& event)
{
    RacingState::mouseMoved(event);
    // The GUI cursor follows the mouse for the exit confirmation.
    GuiSystem::instance().context().injectMousePosition(static_cast<float>(event.state.X.abs),
                                                        static_cast<float>(event.state.Y.abs));
    return true;
}

// Handles the player and the opponents alike. An opponent's finish is only timed and logged; the
// player's also decides the result, shows it, saves a new record and leaves the texts for the
// result box.
void SinglePlayerPlayState::onFinish(const std::string& carName)
{
    if (!mHud)
        return;
    // True while no opponent has finished, so for the player it means being first across the line.
    const bool aheadOfPlayer = mOpponents.finishedCount(mSession) == 0;
    const bool open = mSession.phase() != RacePhase::Closed;
    const int  car = mSession.indexOf(carName);
    if (carName != RaceSetup::instance().playerName)
    {
        // Once the session is closed an opponent's finish is dropped: the results table is taken
        // right after the closing.
        if (open && mSession.finish(car))
            Ogre::LogManager::getSingleton().logMessage("Opponent finished: " + carName + " in " +
                                                        std::to_string(mSession.car(car).finishTime) + " s");
        return;
    }
    // A finish the session does not accept ends here, so the texts are not pushed and the record
    // is not saved for it.
    if (!mSession.finish(car))
        return;
    const float    time = mSession.car(car).finishTime;
    PlayerProfile& profile = PlayerProfile::instance();
    const int      laps = RaceSetup::instance().laps;
    // For 3 laps with a target of 60 s the limit is 180 s, and the record is read from index 2. A
    // lap count outside 1 to kLapCounts reads no record and passes 0.
    const float    limit = laps * profile.track.targetLapTime;
    const float    record =
        laps >= 1 && laps <= PlayerProfile::kLapCounts ? profile.track.lapRecords[laps - 1] : 0.0f;
    const RaceResult result = mOpponents.size() > 0
                                  ? RaceResult::decideAgainst(aheadOfPlayer, time, limit, record)
                                  : RaceResult::decide(time, limit, record);
    mHud->showResult(result.won);
    if (mBot)
    {
        // The bot lifts off after the line, as a driver would.
        for (int code :
             {CarCommand::ThrottleOff, CarCommand::LeftOff, CarCommand::RightOff, CarCommand::BrakeOn})
            sendCommand(code);
    }
    mGhost.finish(time, result.newRecord);
    if (result.newRecord)
    {
        profile.setLapRecord(laps, time);
        ProfileNotice::saveInRace(); // now, not only at exit: a crash later in the session keeps the record
    }
    mResultTexts.push_back(result.message);
    mResultTexts.push_back(result.title);
    Ogre::LogManager::getSingleton().logMessage("Race finished in " + std::to_string(time) + " s: " +
                                                result.title + (result.newRecord ? ", new record" : ""));
}

// Laps are reported by car name, while the session keeps its cars by index.
void SinglePlayerPlayState::onLap(const std::string& carName, int lap)
{
    mSession.startLap(mSession.indexOf(carName), lap);
}
