#include "race/MultiPlayerPlayState.h"

#include "config/PlayerProfile.h"
#include "config/RaceSetup.h"
#include "driving/CarCommand.h"
#include "driving/DriverBot.h"
#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/RoadPointTracker.h"
#include "driving/Vehicle.h"
#include "driving/VehicleCatalogue.h"
#include "game/MyGame.h"
#include "net/MyClientNetworkSystem.h"
#include "net/MyServerNetworkSystem.h"
#include "net/ParticipantRegistry.h"
#include "net/PlayerState.h"
#include "race/MyCamera.h"
#include "race/RaceHud.h"
#include "render/GuiSystem.h"
#include "render/ReflectionBinder.h"
#include "screens/MyMessageBox.h"
#include "screens/Utf8Text.h"

#include <CEGUI/CEGUI.h>

#include <Ogre.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

bool  MultiPlayerPlayState::sDemoDriver = false;
float MultiPlayerPlayState::sDemoDriverDelay = 0.0f;
bool  MultiPlayerPlayState::sTrace = false;

// The server counts finishes on the lead-in the session's clock starts after.
static_assert(MyServerNetworkSystem::kLeadInS == RaceSession::kNetworkStartDelay,
              "the server's and the race's lead-in differ");

namespace
{
const float kTraceInterval = 0.25f; // seconds between two position traces
const float kSpeedScale = 5.0f;     // the speed meter's reading per unit of chassis speed
const float kTopReading = 400.0f;   // the needle goes no further
const char* kHostLeft = "The host has left the race";

void log(const std::string& line)
{
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(line);
}

// Traffic so far of this game's client, or of its server (the host runs both); zero without one.
NetPeer::Statistics clientTraffic()
{
    return MyClientNetworkSystem::exists() ? MyClientNetworkSystem::instance().peer().statistics()
                                           : NetPeer::Statistics();
}

NetPeer::Statistics serverTraffic()
{
    return MyServerNetworkSystem::exists() ? MyServerNetworkSystem::instance().peer().statistics()
                                           : NetPeer::Statistics();
}

// "sent S bytes/s, received R bytes/s" between two readings `seconds` apart.
std::string rates(const NetPeer::Statistics& before, const NetPeer::Statistics& now, float seconds)
{
    char text[96];
    std::snprintf(text, sizeof text, "%.0f bytes/s sent, %.0f bytes/s received",
                  (now.bytesSent - before.bytesSent) / seconds,
                  (now.bytesReceived - before.bytesReceived) / seconds);
    return text;
}
} // namespace

MultiPlayerPlayState::MultiPlayerPlayState()
{
    // The demonstration and the tests let the driver bot drive and follow the cars in the log.
    sDemoDriver = MyGame::instance().launchOptions().demoDriver;
    sTrace = MyGame::instance().launchOptions().netTrace;
    sDemoDriverDelay = MyGame::instance().launchOptions().demoDriverDelay;
}

MultiPlayerPlayState::~MultiPlayerPlayState() = default;

std::string MultiPlayerPlayState::uniqueCarName(const std::string& playerName, int carIndex)
{
    const std::string index = std::to_string(carIndex);
    const std::string name = Utf8Text::repaired(playerName);
    // Never keep half of a character.
    return name.substr(0, Utf8Text::wholePrefix(name, PlayerInfo::kTextField - 1 - index.size())) + index;
}

// A car the catalogue does not hold (another game's catalogue, a damaged record) would end the
// race for everyone: such a player drives this player's car, or the catalogue's first.
std::string MultiPlayerPlayState::drivableVehicle(const std::string& vehicleType)
{
    const VehicleCatalogue& catalogue = VehicleCatalogue::instance();
    if (catalogue.entries.count(vehicleType))
        return vehicleType;
    const std::string& own = RaceSetup::instance().carName;
    const std::string  stand_in =
        catalogue.entries.count(own) || catalogue.vehicleNames.size() < 2 ? own : catalogue.vehicleNames[1];
    log("Race car " + Utf8Text::repaired(vehicleType) + " is not in the catalogue: " + stand_in +
        " drives instead");
    return stand_in;
}

void MultiPlayerPlayState::enter()
{
    RacingState::enter();
    mBegun = false;
    mTraceTimer = 0.0f;
    mStatesReceived.fill(0);
    mHostGone = false;
    mUnderQuestion = false;
    mQuestionFrames.race = this;
    mLink = NetworkCarLink();
    mSavedPlayerName = RaceSetup::instance().playerName;
    mWorld->setStateSender(&mLink);
    setUpCars();
    setUpTracker();
    mBot.reset();
    if (sDemoDriver && playerCar())
        mBot = std::make_unique<DriverBot>(RaceSetup::instance().playerName,
                                           RoadPointTracker::instance().getPoints());
    // Frozen until the server has heard this from every player.
    if (MyClientNetworkSystem::exists())
        MyClientNetworkSystem::instance().sendPlayerPrepared();
}

void MultiPlayerPlayState::setUpCars()
{
    ParticipantRegistry& registry = ParticipantRegistry::instance();
    registry.clearCars();
    std::string line = "Race cars:";
    // A copy: renaming changes the registry's list.
    const std::vector<PlayerInfo> participants = registry.participants();
    for (const PlayerInfo& info : participants)
    {
        const std::string name = uniqueCarName(info.nameText(), info.carIndex);
        RaceCar*          car = mWorld->createCar(name, drivableVehicle(info.carText()));
        registry.rename(info.carIndex, name);
        const int entry = mSession.addCar(name);
        if (info.carIndex == RaceSetup::instance().carIndex && car)
            mSession.setLocalCar(entry);
        registry.registerCar(name, car);
        line += " " + name;
        if (!car)
            continue;
        placeOnStartSlot(car, info.carIndex);
        // Every car shines with the live reflection, which is taken at the player's car.
        ReflectionBinder::bindCarTo(car->getVehicle()->getSceneNode());
        // Every game holds every car by itself: this command never goes over the network.
        car->enqueueCommand(CarCommand(name, CarCommand::FreezeLocalOnly, kStartFreeze));
        if (info.carIndex == RaceSetup::instance().carIndex)
            takeAsPlayerCar(car);
    }
    log(line + " (this player: " + RaceSetup::instance().playerName + ")");
}

void MultiPlayerPlayState::placeOnStartSlot(RaceCar* car, int carIndex) const
{
    if (carIndex < 0 || carIndex >= PlayerProfile::kStartSlots)
        return;
    const PlayerProfile::TrackRecord& track = PlayerProfile::instance().track;
    car->setPosition(track.startPositions[carIndex] + Ogre::Vector3(0, 0.03f, 0));
    car->setOrientation(track.startOrientations[carIndex]);
}

void MultiPlayerPlayState::takeAsPlayerCar(RaceCar* car)
{
    setPlayerCar(car);
    // The reflection is taken from the player's car.
    cubeCamera()->detachFromParent();
    car->getVehicle()->getSceneNode()->attachObject(cubeCamera());
    // The tracker, the HUD and the finish test know this player by the car's name.
    RaceSetup::instance().playerName = car->getName();
}

void MultiPlayerPlayState::setUpTracker()
{
    RoadPointTracker&          tracker = RoadPointTracker::instance();
    const ParticipantRegistry& registry = ParticipantRegistry::instance();
    tracker.load(0.1f, mTrackKey, RaceSetup::instance().laps, mStartFlares.first, mStartFlares.second);
    for (const PlayerInfo& info : registry.participants())
        if (RaceCar* car = registry.carByName(info.nameText()))
            tracker.registerCar(info.nameText(), car);
    tracker.addListener(this);
}

void MultiPlayerPlayState::exit()
{
    logTraffic();
    if (cubeCamera())
        cubeCamera()->detachFromParent();
    mBot.reset();
    // The world takes the cars with it.
    ParticipantRegistry::instance().clearCars();
    RacingState::exit();
    RaceSetup::instance().playerName = mSavedPlayerName;
    // The network game is over for this player; the host's server serves the players still
    // racing until they are done.
    MyServerNetworkSystem::closeWhenRaceIsOver();
    MyClientNetworkSystem::destroyInstance();
    mBegun = false;
    mHostGone = false;
}

void MultiPlayerPlayState::setBegun()
{
    if (mBegun)
        return;
    mBegun = true;
    const std::uint64_t arrival =
        MyClientNetworkSystem::exists() ? MyClientNetworkSystem::instance().beginArrivalMs() : 0;
    // From here the race runs on real time from the start's arrival, the same on every game.
    mSession.startNetworkClock([] { return NetPeer::getTime() / 1000.0; },
                               (arrival ? arrival : NetPeer::getTime()) / 1000.0);
    mClientAtBegin = clientTraffic();
    mServerAtBegin = serverTraffic();
    log("Race begins");
    if (mBot && sDemoDriverDelay > 0.0f)
        log("Driver bot sets off " + std::to_string(int(sDemoDriverDelay)) + " s into the race");
}

void MultiPlayerPlayState::frameStarted(float dt)
{
    if (mHostGone)
    {
        leaveForHostGone();
        return;
    }
    raceFrame(dt);
    if (mSession.phase() == RacePhase::Finished && mSession.timeSinceFinish() > kReturnDelay)
    {
        mSession.close();
        MyGame::instance().flow().leaveRace();
    }
}

// One frame of the race; also run under the exit question, which does not stop a shared race.
void MultiPlayerPlayState::raceFrame(float dt)
{
    if (!mBegun)
        return; // the start scene stands still until every game has loaded
    RacingState::frameStarted(dt);
    mLastFrameTime = dt;
    if (!mWorld->isPaused())
        followCars();
    driveWithBot(dt);
    tracePositions(dt);
}

void MultiPlayerPlayState::onConnectionLost()
{
    // After this car's finish the game goes back by itself; the host may well close first.
    if (mSession.phase() != RacePhase::Finished && mSession.phase() != RacePhase::Closed)
        mHostGone = true;
}

void MultiPlayerPlayState::leaveForHostGone()
{
    mHostGone = false;
    log(kHostLeft);
    mSession.close();
    MyGame::instance().flow().leaveRace();
    MyMessageBox::instance()->showNotice(kHostLeft, "Remind");
}

void MultiPlayerPlayState::beforeQuestion()
{
    mUnderQuestion = true;
    // The keys' releases go to the question: the car must not drive on with a key held.
    // (The bot keeps its own keys.)
    if (!mBot)
        for (const int code : {CarCommand::ThrottleOff, CarCommand::LeftOff, CarCommand::RightOff,
                               CarCommand::ReverseOff, CarCommand::BrakeOff, CarCommand::HandbrakeOff})
            sendCommand(code);
    MyGame::instance().addService(&mQuestionFrames);
    log("Race goes on under the exit question");
}

void MultiPlayerPlayState::afterQuestion()
{
    MyGame::instance().removeService(&mQuestionFrames);
    mUnderQuestion = false;
}

void MultiPlayerPlayState::followCars()
{
    if (RaceCar* car = playerCar())
    {
        const float reading = car->getVehicle()->getSpeed() * kSpeedScale;
        if (mSession.showsReadings() && reading <= kTopReading)
            mHud->setTargetSpeed(reading);
    }
    const ParticipantRegistry& registry = ParticipantRegistry::instance();
    RoadPointTracker&          tracker = RoadPointTracker::instance();
    for (const PlayerInfo& info : registry.participants())
    {
        const std::string name = info.nameText();
        if (RaceCar* car = registry.carByName(name))
            mHud->setCarSign(info.carIndex, car->getVehicle()->getPosition(),
                             car->getVehicle()->getOrientation());
        mSession.setProgress(mSession.indexOf(name), tracker.progress(name));
    }
    if (mSession.phase() != RacePhase::Finished && mRaceCamera && playerCar())
        mRaceCamera->setTarget(playerCar()->getPosition(), playerCar()->getOrientation());
}

// The bot presses the player's keys through the same commands, which the car sends on. It
// keeps driving after a loss picture: the race ends at the own finish.
void MultiPlayerPlayState::driveWithBot(float dt)
{
    if (!mBot || !playerCar() || !mSession.running() || mSession.clockNow() < sDemoDriverDelay)
        return;
    const DriverBot::Decision decision = mBot->drive(dt, *playerCar());
    for (const CarCommand& command : decision.commands)
        playerCar()->enqueueCommand(command);
    if (decision.resetToRoad)
    {
        log("Driver bot puts its car back on the road");
        RoadPointTracker::instance().resetCarToRoad(RaceSetup::instance().playerName);
        sendCommand(CarCommand::Freeze, 0.5f);
        mBot->notifyReset();
    }
}

bool MultiPlayerPlayState::mouseMoved(const OIS::MouseEvent& event)
{
    RacingState::mouseMoved(event);
    // The GUI cursor follows the mouse for the exit confirmation.
    GuiSystem::instance().context().injectMousePosition(static_cast<float>(event.state.X.abs),
                                                        static_cast<float>(event.state.Y.abs));
    return true;
}

void MultiPlayerPlayState::onFinish(const std::string& carName)
{
    // Each game reports only its own car, once.
    // Every car's finish goes into the session; each game reports only its own car, once.
    const int car = mSession.indexOf(carName);
    if (!mHud || !mSession.finish(car) || car != mSession.localCar())
        return;
    const float time = mSession.car(car).finishTime;
    char        text[32];
    std::snprintf(text, sizeof text, "%.2f", time);
    std::string ranking;
    for (const RankBoard::Entry& entry : mHud->rankBoard().entries())
        ranking += " [" + entry.label + "]";
    log("Race finished: " + carName + " in " + text + " s; HUD ranking:" + ranking);
    if (MyClientNetworkSystem::exists())
        MyClientNetworkSystem::instance().sendRaceCompleted(RaceSetup::instance().carIndex, time);
}

void MultiPlayerPlayState::onLap(const std::string& carName, int lap)
{
    log("Lap " + std::to_string(lap) + ": " + carName);
    mSession.startLap(mSession.indexOf(carName), lap);
}

void MultiPlayerPlayState::onRemoteOperate(int carIndex, int command, float argument)
{
    // Only this game drives its own car.
    if (!mWorld || carIndex == RaceSetup::instance().carIndex)
        return;
    mWorld->routeCommand(CarCommand(ParticipantRegistry::instance().nameOf(carIndex), command, argument));
}

bool MultiPlayerPlayState::onRemoteState(const PlayerState& state, float ageSeconds)
{
    if (!mWorld)
        return false;
    // Only this game moves its own car; a state no car can be in is not applied to any.
    if (state.carIndex != RaceSetup::instance().carIndex && NetworkCarLink::isPlausible(state))
    {
        // The owner took the state before its frame's physics steps, which carried its car on by
        // about a frame more (its frame time is taken to be like ours).
        mWorld->routeState(ParticipantRegistry::instance().nameOf(state.carIndex),
                           NetworkCarLink::fromRecord(state), ageSeconds + mLastFrameTime);
        if (state.carIndex >= 0 && state.carIndex < kMaxCars)
            ++mStatesReceived[state.carIndex];
    }
    return true;
}

void MultiPlayerPlayState::showResult(bool won)
{
    if (!mHud)
        return;
    mHud->showResult(won);
    log(std::string("Race result shown: ") + (won ? "win" : "loss"));
}

void MultiPlayerPlayState::tracePositions(float dt)
{
    mTraceTimer += dt;
    if (!sTrace || mTraceTimer < kTraceInterval)
        return;
    mTraceTimer = 0.0f;
    const auto wallMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // The race clock beside the wall clock: games on one machine can be compared.
    char head[96];
    std::snprintf(head, sizeof head, "Remote states received at %lld (race clock %.3f s):", (long long)wallMs,
                  mSession.clockNow());
    std::string states = head;
    for (int slot = 0; slot < kMaxCars; ++slot)
        states += " " + std::to_string(slot) + ":" + std::to_string(mStatesReceived[slot]);
    log(states);
    std::string                line = "Car positions at " + std::to_string(wallMs) + ":";
    const ParticipantRegistry& registry = ParticipantRegistry::instance();
    for (const PlayerInfo& info : registry.participants())
        if (RaceCar* car = registry.carByName(info.nameText()))
        {
            const Ogre::Vector3 p = car->getVehicle()->getPosition();
            char                coordinates[64];
            std::snprintf(coordinates, sizeof coordinates, " %.2f %.2f %.2f", p.x, p.y, p.z);
            line += " " + info.nameText() + coordinates;
        }
    log(line);
}

// The figures of the race's traffic, from its begin to now: the whole game's, then its client's
// and its server's (the host's loopback traffic between the two counts on both sides).
void MultiPlayerPlayState::logTraffic() const
{
    const float seconds = static_cast<float>(mSession.elapsed());
    if (!mBegun || seconds <= 0.0f)
        return;
    const NetPeer::Statistics client = clientTraffic(), server = serverTraffic();
    NetPeer::Statistics       before, now;
    before.bytesSent = mClientAtBegin.bytesSent + mServerAtBegin.bytesSent;
    before.bytesReceived = mClientAtBegin.bytesReceived + mServerAtBegin.bytesReceived;
    now.bytesSent = client.bytesSent + server.bytesSent;
    now.bytesReceived = client.bytesReceived + server.bytesReceived;
    char head[96];
    std::snprintf(head, sizeof head, "Network traffic over %.1f s: ", seconds);
    std::string line =
        head + rates(before, now, seconds) + "; client " + rates(mClientAtBegin, client, seconds);
    if (MyServerNetworkSystem::exists())
        line += "; server " + rates(mServerAtBegin, server, seconds);
    log(line + "; " + std::to_string(mLink.operatesSent()) + " commands, " +
        std::to_string(mLink.statesSent()) + " states sent");
}
