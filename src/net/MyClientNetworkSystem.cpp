/*
 * Runs the client's side of a network race: finding servers, connecting to one, sending the
 * player's calls and passing the server's calls on to the game's screens. Connection events and
 * discovery answers come in through update(), while remote calls reach the on... handlers set up
 * at construction. Handlers check payload size, values or the screen on top where these matter
 * before they touch shared state or the listener. Senders all go to mServerAddress, so
 * connectToServer() has to come before them.
 */
#include "net/MyClientNetworkSystem.h"

#include "config/RaceSetup.h"
#include "core/GameError.h"
#include "net/ByteOrder.h"
#include "net/DiscoveryAnswer.h"
#include "net/GameCalls.h"
#include "net/IServiceHost.h"
#include "net/MessageId.h"
#include "net/NetworkBindings.h"
#include "net/NetworkEventListener.h"
#include "net/ParticipantRegistry.h"
#include "net/PlayerInfo.h"
#include "net/PlayerNames.h"
#include "net/PlayerOperate.h"

namespace
{
const unsigned kMaxConnections = 1;      // the one server
const int      kThreadSleepMs = 30;      // network thread wake interval
// With the interval below, the last attempt starts 5.5 seconds after the first (11 gaps of 500
// ms).
const int      kConnectAttempts = 12;    // connection attempts ...
const int      kConnectIntervalMs = 500; // ... this far apart
const int      kConnectTimeoutMs = 0;    // the transport's default for a lost connection
const int      kCarSlots = 4;            // car indices 0..3

// Rounds down, so a payload of 15 bits counts as one byte and one of 7 bits as none.
std::size_t bytesOf(const RemoteCallParameters& call)
{
    return call.numberOfBitsOfData / 8;
}

NetworkEventListener* listener()
{
    return NetworkBindings::listener();
}

// True only with a listener present, so callers may use listener() afterwards without a null test.
// The same holds for the two checks below.
bool waitingRoomOnTop()
{
    return listener() && listener()->isWaitingRoomOnTop();
}

bool raceOnTop()
{
    return listener() && listener()->isRaceOnTop();
}

bool raceHudShown()
{
    return raceOnTop() && listener()->hasRaceHud();
}
} // namespace

MyClientNetworkSystem& MyClientNetworkSystem::instance()
{
    return *Singleton<MyClientNetworkSystem, Shutdown::Stage::Manual>::instance();
}

void MyClientNetworkSystem::destroyInstance()
{
    Singleton<MyClientNetworkSystem, Shutdown::Stage::Manual>::destroyInstance();
}

bool MyClientNetworkSystem::exists()
{
    return Singleton<MyClientNetworkSystem, Shutdown::Stage::Manual>::exists();
}

MyClientNetworkSystem::MyClientNetworkSystem()
    : mPeer(std::make_unique<NetPeer>()), mLocalPort(0), mServerPort(NetworkBindings::gamePort()),
      mServerAddress(UNASSIGNED_SYSTEM_ADDRESS)
{
    // Throws before the object joins the service list, so the host never holds a pointer to a
    // client that failed to start.
    if (!mPeer->startup(kMaxConnections, kThreadSleepMs, mLocalPort))
        throw GameError("Can't init the NetworkSystem,Check the port whether be occupied");
    registerHandlers();
    if (IServiceHost* host = NetworkBindings::serviceHost())
        host->addService(this);
}

MyClientNetworkSystem::~MyClientNetworkSystem()
{
    // The host keeps a plain pointer to this object, so it has to be taken off the list before the
    // object goes.
    if (IServiceHost* host = NetworkBindings::serviceHost())
        host->removeService(this);
}

// Ties each call name the server may use to a member function. A new server call needs its row
// here, or its handler is never reached.
void MyClientNetworkSystem::registerHandlers()
{
    using Handler = void (MyClientNetworkSystem::*)(const RemoteCallParameters&);
    const std::pair<const char*, Handler> handlers[] = {
        {GameCalls::kEnterWaitingRoom, &MyClientNetworkSystem::onEnterWaitingRoom},
        {GameCalls::kRefreshPlayerInfoLists, &MyClientNetworkSystem::onRefreshPlayerInfoLists},
        {GameCalls::kStartRacingAllow, &MyClientNetworkSystem::onStartRacingAllow},
        {GameCalls::kEnterMultiPlayerPlay, &MyClientNetworkSystem::onEnterMultiPlayerPlay},
        {GameCalls::kLetUsBegin, &MyClientNetworkSystem::onLetUsBegin},
        {GameCalls::kNotifyCarIndex, &MyClientNetworkSystem::onNotifyCarIndex},
        {GameCalls::kPlayerOperateResponse, &MyClientNetworkSystem::onPlayerOperateResponse},
        {GameCalls::kPlayerStateSyncResponse, &MyClientNetworkSystem::onPlayerStateSyncResponse},
        {GameCalls::kPlayerWinedResponse, &MyClientNetworkSystem::onPlayerWinedResponse},
        {GameCalls::kPlayerLosedResponse, &MyClientNetworkSystem::onPlayerLosedResponse},
    };
    for (const auto& entry : handlers)
    {
        const Handler handler = entry.second;
        // The handler is captured by value because the table is local and gone after this method;
        // this stays valid as long as the peer it is registered with, which this object owns.
        mPeer->registerRemoteCall(entry.first, [this, handler](const RemoteCallParameters& call)
                                  { (this->*handler)(call); });
    }
}

// Starts a new search pass. The answers arrive later through update(), and forgetting the earlier
// servers lets them be listed again.
void MyClientNetworkSystem::discoverServers()
{
    mPeer->ping("255.255.255.255", mServerPort, true); // every server on the segment
    mPeer->ping("127.0.0.1", mServerPort, true);       // a server on this machine
    mDiscovered.clear();
}

void MyClientNetworkSystem::connectToServer(const std::string& host)
{
    // A true result means only that the attempt has begun; whether the server accepts is learnt
    // from a packet in update().
    const bool ok =
        mPeer->connect(host, mServerPort, kConnectAttempts, kConnectIntervalMs, kConnectTimeoutMs);
    // Without this reset, a host that cannot be parsed would leave later calls aimed at the
    // previous server.
    if (!SystemAddress::fromIp(host, mServerPort, mServerAddress))
        mServerAddress = UNASSIGNED_SYSTEM_ADDRESS;
    NetworkBindings::print(ok ? "Attempting connection\n" : "Bad connection attempt.  Terminating.\n");
}

void MyClientNetworkSystem::disconnectFromServer()
{
    // The close needs the address, so it is cleared only afterwards.
    mPeer->closeConnection(mServerAddress, true);
    mServerAddress = UNASSIGNED_SYSTEM_ADDRESS;
}

// Takes at most one packet a frame, so a burst of answers is spread over several frames. The frame
// time is not used.
void MyClientNetworkSystem::update(float)
{
    const std::unique_ptr<NetPacket> packet = mPeer->receive();
    if (!packet || packet->data.empty())
        return;
    switch (packet->data[0])
    {
    case ID_CONNECTION_REQUEST_ACCEPTED:
        NetworkBindings::print("connection success!\n");
        break;
    case ID_PONG:
        handleDiscoveryAnswer(*packet);
        break;
    case ID_CONNECTION_ATTEMPT_FAILED:
    // No answer and a full server look the same to the listener: both are a failed connection.
    case ID_NO_FREE_INCOMING_CONNECTIONS:
        if (listener())
            listener()->onConnectionFailed();
        break;
    case ID_DISCONNECTION_NOTIFICATION:
    case ID_CONNECTION_LOST:
        if (listener())
            listener()->onConnectionLost();
        break;
    default:
        break;
    }
}

// A server answered: list it once per pass, if it names a track we know.
void MyClientNetworkSystem::handleDiscoveryAnswer(const NetPacket& packet)
{
    // Keyed by the server's id and not its address, since a server on this machine can answer both
    // the broadcast and the loopback ping from different addresses. The first answer that is
    // accepted wins.
    const std::string key = packet.guid.toString();
    DiscoveryAnswer   answer;
    if (mDiscovered.count(key) || !DiscoveryAnswer::decode(packet.data.data(), packet.data.size(), answer))
        return;
    // Measured up to this moment, so time the packet spent waiting for its frame counts in the
    // ping.
    const int                       ping = DiscoveryAnswer::elapsedMs(answer.sendTime, NetPeer::getTime());
    const std::vector<std::string>& names = NetworkBindings::trackNames();
    // Guards the lookup in names below: with 5 tracks known, indices 0 to 4 pass, and both 5 and
    // kInvalidTrack are dropped.
    if (answer.trackIndex < 0 || answer.trackIndex >= static_cast<int>(names.size()))
        return; // not listed and not recorded: a later answer is looked at again
    if (listener())
    {
        const std::string ip = packet.systemAddress.toString(false);
        // The name comes from the packet as sent, so it is cleaned before it is shown; an empty
        // one stays empty.
        listener()->onServerHost(ip, answer.hostName.empty() ? "" : PlayerNames::cleaned(answer.hostName),
                                 answer.players);
        listener()->onServerFound(names[answer.trackIndex], ip, ping, answer.trackIndex);
        listener()->onServerRules(ip, answer.laps, answer.nitrous, answer.weather);
    }
    mDiscovered[key] = packet.systemAddress;
}

// ---- senders ---------------------------------------------------------------------------

bool MyClientNetworkSystem::sendToServer(const char* name, const void* data, std::size_t bytes)
{
    return GameCalls::send(*mPeer, name, data, bytes, mServerAddress, false);
}

bool MyClientNetworkSystem::sendPlayerJoin(const std::string& name, const std::string& car,
                                           const std::string& state)
{
    PlayerInfo info;
    info.setName(name);
    info.setCar(car);
    info.setState(state);
    const auto bytes = info.toBytes();
    return sendToServer(GameCalls::kPlayerJoin, bytes.data(), bytes.size());
}

bool MyClientNetworkSystem::sendPlayerLeave(const std::string& name)
{
    // The terminating zero is sent too: "Ann" goes out as 4 bytes.
    return sendToServer(GameCalls::kPlayerLeave, name.c_str(), name.size() + 1);
}

bool MyClientNetworkSystem::sendPlayerPrepared()
{
    // The call's name is the whole message, so it carries no data.
    return sendToServer(GameCalls::kPlayerPrepared, nullptr, 0);
}

bool MyClientNetworkSystem::sendPlayerOperate(int carIndex, int command, float argument)
{
    PlayerOperate operate;
    operate.carIndex = carIndex;
    operate.command = command;
    operate.argument = argument;
    const auto bytes = operate.toBytes();
    return sendToServer(GameCalls::kPlayerOperateSync, bytes.data(), bytes.size());
}

// Sent unreliably and in sequence, so a true result does not mean the server will get this state;
// the next one replaces it.
bool MyClientNetworkSystem::sendPlayerState(const PlayerState& state)
{
    const auto bytes = state.toBytes();
    return sendToServer(GameCalls::kPlayerStateSync, bytes.data(), bytes.size());
}

bool MyClientNetworkSystem::sendRaceCompleted(int carIndex, float finishTime)
{
    // Only the car and its time are filled in; the other fields go out with their defaults.
    PlayerInfo info;
    info.carIndex = carIndex;
    info.finishTime = finishTime;
    const auto bytes = info.toBytes();
    return sendToServer(GameCalls::kPlayerCompletedTheRace, bytes.data(), bytes.size());
}

// ---- handlers of the server's calls ----------------------------------------------------

void MyClientNetworkSystem::onEnterWaitingRoom(const RemoteCallParameters&)
{
    // The host pushed its waiting room itself before connecting.
    if (!RaceSetup::instance().host && listener())
        listener()->onEnterWaitingRoom();
}

void MyClientNetworkSystem::onRefreshPlayerInfoLists(const RemoteCallParameters& call)
{
    // Tested before the registry is touched, so a late list cannot change the participants once
    // the waiting room is no longer on top.
    if (!waitingRoomOnTop())
        return;
    const std::vector<PlayerInfo> players = PlayerInfo::decodeList(call.input, bytesOf(call));
    ParticipantRegistry&          registry = ParticipantRegistry::instance();
    // Each list is complete and replaces the old one, so players missing from it disappear.
    registry.clearParticipants();
    for (const PlayerInfo& info : players)
        if (info.carIndex >= 0 && info.carIndex < kCarSlots) // it indexes the start grid
            registry.addParticipant(info);
    // Passes on the registry's list, not the decoded one, so entries with a bad car index are left
    // out.
    listener()->onPlayerList(registry.participants());
}

void MyClientNetworkSystem::onStartRacingAllow(const RemoteCallParameters& call)
{
    const std::size_t bytes = bytesOf(call);
    // Only the host can start the race, so other games ignore this call.
    if (bytes > 1 || !waitingRoomOnTop() || !RaceSetup::instance().host)
        return;
    // An empty payload means not allowed, and the size test comes first so that no byte is read
    // from it.
    listener()->onStartAllowed(bytes == 1 && call.input[0] != 0);
}

void MyClientNetworkSystem::onEnterMultiPlayerPlay(const RemoteCallParameters&)
{
    if (waitingRoomOnTop())
        listener()->onEnterMultiPlayerPlay();
}

void MyClientNetworkSystem::onLetUsBegin(const RemoteCallParameters& call)
{
    // Every game counts the race from the moment the start reached it, not from its frame.
    mBeginArrivalMs = call.arrivalMs;
    // The arrival time above is stored even when the race screen is not on top yet; only the
    // notice to the listener depends on it.
    if (raceOnTop())
        listener()->onLetUsBegin();
}

void MyClientNetworkSystem::onNotifyCarIndex(const RemoteCallParameters& call)
{
    // getI32 reads exactly four bytes, so any other size is refused.
    if (bytesOf(call) != 4)
        return;
    const std::int32_t carIndex = ByteOrder::getI32(call.input);
    if (carIndex >= 0 && carIndex < kCarSlots) // it indexes the start grid and the HUD's markers
        RaceSetup::instance().carIndex = carIndex;
}

void MyClientNetworkSystem::onPlayerOperateResponse(const RemoteCallParameters& call)
{
    PlayerOperate operate;
    // The order matters: the values are judged only after fromBytes() has filled them in.
    if (!raceOnTop() || !PlayerOperate::fromBytes(call.input, bytesOf(call), operate) ||
        !operate.isPlausible())
        return;
    listener()->onOperate(operate);
}

// Hands on another car's state with its estimated age in seconds, so that the listener can allow
// for the delay.
void MyClientNetworkSystem::onPlayerStateSyncResponse(const RemoteCallParameters& call)
{
    PlayerState state;
    // A single NaN or infinite number discards the whole state; as states keep coming, the next
    // one makes up for it.
    if (!raceOnTop() || !PlayerState::fromBytes(call.input, bytesOf(call), state) || !state.isFinite())
        return;
    const std::uint64_t now = NetPeer::getTime();
    // Time between arrival and this handler; the test keeps the unsigned difference from wrapping.
    const std::uint64_t waited = now > call.arrivalMs ? now - call.arrivalMs : 0;
    const int           roundTrip = mPeer->roundTripTimeMs(mServerAddress);
    // Adds the whole round trip to the server, not half, to the wait: 16 ms waited and a 50 ms
    // round trip give 0.066 s. A round trip that is not positive counts as 0.
    listener()->onState(state, float(waited + std::uint64_t(roundTrip > 0 ? roundTrip : 0)) / 1000.0f);
}

void MyClientNetworkSystem::onPlayerWinedResponse(const RemoteCallParameters&)
{
    // The result is shown on the race HUD, so it is dropped when the race is on top without one.
    if (raceHudShown())
        listener()->onWin();
}

void MyClientNetworkSystem::onPlayerLosedResponse(const RemoteCallParameters&)
{
    if (raceHudShown())
        listener()->onLose();
}
