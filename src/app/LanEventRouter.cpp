#include "app/LanEventRouter.h"

#include "config/RaceSetup.h"
#include "core/Singleton.h"
#include "driving/VehicleCatalogue.h"
#include "game/MyGame.h"
#include "net/MyClientNetworkSystem.h"
#include "net/MyServerNetworkSystem.h"
#include "net/NetworkBindings.h"
#include "platform/Thread.h"
#include "race/MultiPlayerPlayState.h"
#include "screens/ChooseCarState.h"
#include "screens/SearchServerState.h"
#include "screens/TrackInfoText.h"
#include "screens/TrackTitles.h"
#include "screens/WaitingRoomState.h"

#include <Ogre.h>

namespace
{
const int         kLoopbackSettleMs = 100; // the host's own connection gets under way before the room opens
const std::size_t kTitleBytes = 32;        // a track title in the server list, UTF-8 bytes

void log(const std::string& line)
{
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(line);
}

// The race is showing: on top, or under its exit question, which it keeps running under.
MultiPlayerPlayState* raceOnTop()
{
    if (!MultiPlayerPlayState::exists())
        return nullptr;
    MultiPlayerPlayState* race = MultiPlayerPlayState::instance();
    return MyGame::instance().isTopState(race) || race->underQuestion() ? race : nullptr;
}

WaitingRoomState* waitingRoomOnTop()
{
    return WaitingRoomState::exists() && MyGame::instance().isTopState(WaitingRoomState::instance())
               ? WaitingRoomState::instance()
               : nullptr;
}
} // namespace

LanEventRouter& LanEventRouter::instance()
{
    // Deleted after the network objects that call it.
    return *Singleton<LanEventRouter, Shutdown::Stage::Application>::instance();
}

LanEventRouter::~LanEventRouter()
{
    if (NetworkBindings::listener() == this)
        NetworkBindings::setListener(nullptr);
}

void LanEventRouter::install()
{
    NetworkBindings::setListener(&instance());
    NetworkBindings::setTrackNames(VehicleCatalogue::instance().trackNames);
    ChooseCarState::setNetworkStart(&LanEventRouter::startFromGarage);
}

void LanEventRouter::startFromGarage()
{
    MyClientNetworkSystem& client = MyClientNetworkSystem::instance();
    if (RaceSetup::instance().host)
    {
        MyServerNetworkSystem::startNew();
        client.connectToServer("127.0.0.1");
        Thread::sleepMs(kLoopbackSettleMs);
        MyGame::instance().pushState(WaitingRoomState::instance());
        return;
    }
    // The garage stays on top until the server lets us in.
    const std::string ip = SearchServerState::instance()->chosenServerIp();
    log("Connecting to the server at " + ip);
    client.connectToServer(ip);
}

bool LanEventRouter::isWaitingRoomOnTop() const
{
    return waitingRoomOnTop() != nullptr;
}

bool LanEventRouter::isRaceOnTop() const
{
    return raceOnTop() != nullptr;
}

bool LanEventRouter::hasRaceHud() const
{
    const MultiPlayerPlayState* race = raceOnTop();
    return race && race->hud();
}

// An answer that comes in while another screen is on top (the garage, just after Join) must not
// make its server the one Join connects to: the list is refilled when the search screen is back.
void LanEventRouter::onServerFound(const std::string& trackName, const std::string& ip, int ping,
                                   int trackIndex)
{
    if (SearchServerState::exists() && MyGame::instance().isTopState(SearchServerState::instance()))
        SearchServerState::instance()->addServer(
            TrackInfoText::clip(TrackTitles::titleOf(trackName), kTitleBytes), ip, ping, trackIndex);
}

void LanEventRouter::onServerHost(const std::string& ip, const std::string& hostName, int players)
{
    if (SearchServerState::exists())
        SearchServerState::instance()->setServerHost(ip, hostName, players);
}

void LanEventRouter::onServerRules(const std::string& ip, int laps, int nitrous, int weather)
{
    if (SearchServerState::exists())
        SearchServerState::instance()->setServerRules(ip, laps, nitrous, weather);
}

void LanEventRouter::onEnterWaitingRoom()
{
    // A second welcome (a repeated connection) must not stack a second room.
    if (!waitingRoomOnTop())
        MyGame::instance().pushState(WaitingRoomState::instance());
}

void LanEventRouter::onPlayerList(const std::vector<PlayerInfo>& players)
{
    if (WaitingRoomState* room = waitingRoomOnTop())
        room->showPlayerList(players);
}

void LanEventRouter::onStartAllowed(bool allowed)
{
    if (WaitingRoomState* room = waitingRoomOnTop())
        room->setStartVisible(allowed);
}

void LanEventRouter::onEnterMultiPlayerPlay()
{
    if (waitingRoomOnTop())
        MyGame::instance().pushState(MultiPlayerPlayState::instance());
}

void LanEventRouter::onLetUsBegin()
{
    if (MultiPlayerPlayState* race = raceOnTop())
        race->setBegun();
}

void LanEventRouter::onOperate(const PlayerOperate& operate)
{
    if (MultiPlayerPlayState* race = raceOnTop())
        race->onRemoteOperate(operate.carIndex, operate.command, operate.argument);
}

void LanEventRouter::onState(const PlayerState& state, float ageSeconds)
{
    if (MultiPlayerPlayState* race = raceOnTop())
        race->onRemoteState(state, ageSeconds);
}

void LanEventRouter::onWin()
{
    if (MultiPlayerPlayState* race = raceOnTop())
        race->showResult(true);
}

void LanEventRouter::onLose()
{
    if (MultiPlayerPlayState* race = raceOnTop())
        race->showResult(false);
}

// The player is told nothing: a joining player stays in the garage and can go back.
void LanEventRouter::onConnectionFailed()
{
    log("Network: the connection attempt failed");
}

// In a race the race screen tells the player that the host has left; a waiting room stays
// until the player leaves it.
void LanEventRouter::onConnectionLost()
{
    log("Network: the connection to the server ended");
    if (MultiPlayerPlayState* race = raceOnTop())
        race->onConnectionLost();
}
