#include "net/MyServerNetworkSystem.h"

#include "net/ByteOrder.h"
#include "net/DiscoveryAnswer.h"
#include "net/GameCalls.h"
#include "net/IServiceHost.h"
#include "net/MessageId.h"
#include "net/NetworkBindings.h"
#include "net/NetworkEventListener.h"
#include "net/PlayerNames.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
const unsigned      kMaxConnections = 4;     // four players at most
const int           kThreadSleepMs = 30;     // network thread wake interval
const int           kShutdownMs = 300;       // time to tell the clients we close
const std::uint32_t kMaxPingLines = 50;      // console lines for the pings of one notice
const char kStartUpAnswer[] = "Zentravoxel"; // discovery answer until the waiting room sets the track

std::size_t bytesOf(const RemoteCallParameters& call)
{
    return call.numberOfBitsOfData / 8;
}

// The race messages count only while the host's race screen is showing.
bool raceOnTop()
{
    NetworkEventListener* listener = NetworkBindings::listener();
    return listener && listener->isRaceOnTop();
}
} // namespace

MyServerNetworkSystem& MyServerNetworkSystem::instance()
{
    return *Singleton<MyServerNetworkSystem, Shutdown::Stage::Manual>::instance();
}

void MyServerNetworkSystem::destroyInstance()
{
    Singleton<MyServerNetworkSystem, Shutdown::Stage::Manual>::destroyInstance();
}

bool MyServerNetworkSystem::exists()
{
    return Singleton<MyServerNetworkSystem, Shutdown::Stage::Manual>::exists();
}

MyServerNetworkSystem& MyServerNetworkSystem::startNew()
{
    // A server still serving a past race gives way to the new game's.
    if (exists() && instance().mOutlasting)
        destroyInstance();
    return instance();
}

void MyServerNetworkSystem::closeWhenRaceIsOver()
{
    if (!exists())
        return;
    MyServerNetworkSystem& server = instance();
    if (!server.mBegun || server.raceIsOver())
    {
        destroyInstance();
        return;
    }
    server.mOutlasting = true;
    // Nobody new finds it or gets in: it serves the race under way only.
    server.mPeer->setOfflinePingResponse(kStartUpAnswer, sizeof kStartUpAnswer - 1);
    server.mPeer->setMaximumIncomingConnections(0);
    NetworkBindings::print("server:the host has left its race, serving the others until they finish\n");
}

// Every player still in the table has finished, or the last has had kFinishGraceMs since the first finish.
bool MyServerNetworkSystem::raceIsOver() const
{
    if (mRaceDecided && NetPeer::getTime() >= mFirstFinishMs + kFinishGraceMs)
        return true;
    for (const auto& entry : mPlayers)
        if (entry.second.finishTime <= 0)
            return false;
    return true;
}

MyServerNetworkSystem::MyServerNetworkSystem() : mPeer(std::make_unique<NetPeer>())
{
    for (int i = 0; i < kCarSlots; ++i)
        mCarSlots[i] = CarSlot{i, false};
    if (IServiceHost* host = NetworkBindings::serviceHost())
        host->addService(this);
    NetworkBindings::print("server:Start the Server!\n");
    const bool ok = mPeer->startup(kMaxConnections, kThreadSleepMs, NetworkBindings::gamePort());
    mPeer->setMaximumIncomingConnections(kMaxConnections);
    NetworkBindings::print(ok ? "server:Server started, waiting for connections.\n"
                              : "server:Server failed to start.  Warning!.\n");
    mPeer->setOfflinePingResponse(kStartUpAnswer, sizeof kStartUpAnswer - 1);
    registerHandlers();
}

MyServerNetworkSystem::~MyServerNetworkSystem()
{
    if (IServiceHost* host = NetworkBindings::serviceHost())
        host->removeService(this);
    mPeer->shutdown(kShutdownMs);
    mPeer.reset();
    NetworkBindings::print("server:  server  initiative close! \n");
}

void MyServerNetworkSystem::registerHandlers()
{
    using Handler = void (MyServerNetworkSystem::*)(const RemoteCallParameters&);
    const std::pair<const char*, Handler> handlers[] = {
        {GameCalls::kPlayerJoin, &MyServerNetworkSystem::onPlayerJoinCall},
        {GameCalls::kPlayerLeave, &MyServerNetworkSystem::onPlayerLeaveCall},
        {GameCalls::kPlayerPrepared, &MyServerNetworkSystem::onPlayerPreparedCall},
        {GameCalls::kPlayerCompletedTheRace, &MyServerNetworkSystem::onPlayerCompletedTheRaceCall},
    };
    for (const auto& entry : handlers)
    {
        const Handler handler = entry.second;
        mPeer->registerRemoteCall(entry.first, [this, handler](const RemoteCallParameters& call)
                                  { (this->*handler)(call); });
    }
    // Relayed the moment they arrive: a host's frame would add up to two frames of lag.
    mPeer->registerArrivalCall(GameCalls::kPlayerOperateSync,
                               [this](const RemoteCallParameters& call) { relayOnArrival(call, false); });
    mPeer->registerArrivalCall(GameCalls::kPlayerStateSync,
                               [this](const RemoteCallParameters& call) { relayOnArrival(call, true); });
}

void MyServerNetworkSystem::setDiscoveryTrackIndex(int trackIndex)
{
    ByteOrder::putI32(mDiscoveryAnswer.data(), trackIndex);
    mPeer->setOfflinePingResponse(mDiscoveryAnswer.data(), mDiscoveryAnswer.size());
}

void MyServerNetworkSystem::setDiscoveryRoom(int trackIndex, int laps, bool nitrous,
                                             const std::string& hostName, int weather)
{
    mRoomWeather = weather;
    mRoomPublished = true;
    mRoomTrack = trackIndex;
    mRoomLaps = laps;
    mRoomNitrous = nitrous;
    mRoomHost = PlayerNames::cleaned(hostName);
    publishRoom();
}

void MyServerNetworkSystem::publishRoom()
{
    if (!mRoomPublished || mOutlasting)
        return;
    const std::vector<std::uint8_t> answer = DiscoveryAnswer::encodeRoom(
        mRoomTrack, mRoomLaps, mRoomNitrous, int(mPlayers.size()), mRoomHost, mRoomWeather);
    mPeer->setOfflinePingResponse(answer.data(), answer.size());
}

void MyServerNetworkSystem::update(float)
{
    // Once the host's race screen has gone, the race goes on here for the others.
    mRelayOpen = mOutlasting || raceOnTop();
    if (mOutlasting && raceIsOver())
    {
        NetworkBindings::print("server:the race is over, closing\n");
        destroyInstance(); // this object is gone now
        return;
    }
    dropSilentConnections();
    const std::unique_ptr<NetPacket> packet = mPeer->receive();
    if (!packet || packet->data.empty())
        return;
    mPacket = packet.get();
    handlePacket(*packet);
    mPacket = nullptr;
}

void MyServerNetworkSystem::handlePacket(const NetPacket& packet)
{
    switch (packet.data[0])
    {
    case ID_PING_OPEN_CONNECTIONS:
        printPings(packet.data.size() >= 5 ? ByteOrder::getU32(&packet.data[1]) : 1);
        break;
    case ID_NEW_INCOMING_CONNECTION:
        NetworkBindings::print("server:new player " + packet.systemAddress.toString(false) + "\n");
        // Its join may have been handled already: receive() runs the calls before the packet.
        if (!mPlayers.count(packet.systemAddress.toString()))
            mUnjoined[packet.systemAddress.toString()] = NetPeer::getTime();
        sendTo(GameCalls::kEnterWaitingRoom, nullptr, 0, packet.systemAddress.toString(), false);
        break;
    case ID_DISCONNECTION_NOTIFICATION:
        NetworkBindings::print("server:connection end!\n");
        dropPlayer(packet.systemAddress.toString());
        break;
    case ID_CONNECTION_LOST:
        NetworkBindings::print("server:connection break!\n");
        dropPlayer(packet.systemAddress.toString());
        break;
    case ID_MODIFIED_PACKET:
        NetworkBindings::print("server:warning\xEF\xBC\x81the data packed modified\xEF\xBC\x81\n");
        break;
    default:
        break;
    }
}

// One notice stands for every ping answered since the last; the console gets a line for each,
// up to a screenful.
void MyServerNetworkSystem::printPings(std::uint32_t count)
{
    for (std::uint32_t i = 0; i < std::min<std::uint32_t>(count, kMaxPingLines); ++i)
        NetworkBindings::print("server:some one ping server!\n");
}

// A player whose connection ended: as if it had left, so that its slot comes free and the
// others are not kept waiting for its "prepared" forever.
void MyServerNetworkSystem::dropPlayer(const std::string& address)
{
    mUnjoined.erase(address);
    if (mPlayers.count(address) && onPlayerLeave(address, std::string()))
        beginWhenAllPrepared();
}

// A connection that never joins would hold a place of the four for nothing.
void MyServerNetworkSystem::dropSilentConnections()
{
    const std::uint64_t now = NetPeer::getTime();
    for (auto it = mUnjoined.begin(); it != mUnjoined.end();)
    {
        SystemAddress address;
        if (now < it->second + kJoinTimeoutMs || !SystemAddress::fromString(it->first, address))
        {
            ++it;
            continue;
        }
        NetworkBindings::print("server:no join from " + it->first + ", connection closed\n");
        mPeer->closeConnection(address, true);
        it = mUnjoined.erase(it);
    }
}

// ---- the table of players --------------------------------------------------------------

bool MyServerNetworkSystem::onPlayerJoin(const std::string& address, const PlayerInfo& info)
{
    const auto known = mPlayers.find(address);
    if (known == mPlayers.end())
    {
        CarSlot* slot = nullptr;
        for (CarSlot& candidate : mCarSlots)
            if (!candidate.taken)
            {
                slot = &candidate;
                break;
            }
        if (!slot)
            return false;
        slot->taken = true;
        PlayerInfo               player = info;
        std::vector<std::string> names;
        for (const auto& entry : mPlayers)
            names.push_back(entry.second.nameText());
        player.setName(PlayerNames::unique(PlayerNames::cleaned(info.nameText()), names));
        player.setCar(PlayerNames::cleaned(info.carText()));
        player.setState(info.stateText() == "Ready" ? "Ready" : "UnReady");
        // The server alone says who is prepared and where a car finished.
        player.carIndex = slot->index;
        player.prepared = 0;
        player.finishTime = 0;
        std::uint8_t index[4];
        ByteOrder::putI32(index, slot->index);
        sendTo(GameCalls::kNotifyCarIndex, index, sizeof index, address, false);
        mPlayers[address] = player;
        mUnjoined.erase(address);
        refreshRelayTable();
    }
    else
    {
        // Joined already: name, car and slot stay; only the ready state changes, and an
        // unchanged one is not sent round again.
        const std::string state = info.stateText() == "Ready" ? "Ready" : "UnReady";
        if (known->second.stateText() == state)
            return true;
        known->second.setState(state);
    }
    broadcastPlayerList();
    broadcastStartAllowed();
    return true;
}

bool MyServerNetworkSystem::onPlayerLeave(const std::string& address, const std::string&)
{
    const auto known = mPlayers.find(address);
    if (known == mPlayers.end())
    {
        broadcastStartAllowed();
        return false;
    }
    for (CarSlot& slot : mCarSlots)
        if (slot.index == known->second.carIndex)
            slot.taken = false;
    mPlayers.erase(known);
    refreshRelayTable();
    // Still connected, it must join again or make room.
    mUnjoined[address] = NetPeer::getTime();
    broadcastPlayerList();
    // The permission follows the table: a host left alone must not keep its Start button.
    broadcastStartAllowed();
    return true;
}

bool MyServerNetworkSystem::onPlayerPrepared(const std::string& address)
{
    const auto known = mPlayers.find(address);
    if (known == mPlayers.end())
        return false;
    known->second.prepared = 1;
    beginWhenAllPrepared();
    return true;
}

// "RPC_LetUsBegin" goes out once, when every player of the table has loaded the race.
void MyServerNetworkSystem::beginWhenAllPrepared()
{
    if (mBegun || mPlayers.empty())
        return;
    for (const auto& entry : mPlayers)
        if (!entry.second.prepared)
            return;
    mBegun = true;
    mBeginMs = NetPeer::getTime();
    sendToAll(GameCalls::kLetUsBegin, nullptr, 0);
}

std::int64_t MyServerNetworkSystem::msSinceBegin() const
{
    return mBegun ? std::int64_t(NetPeer::getTime() - mBeginMs) : -1;
}

// The reported race time against the server's clock: the race clock starts kLeadInS after the
// begin, and the report comes a little after the finish. A time from before the start, from
// the future, or far shorter than the race has lasted does not agree.
bool MyServerNetworkSystem::finishTimeAgrees(float finishTime) const
{
    if (!mBegun || !std::isfinite(finishTime) || finishTime <= 0.0f)
        return false;
    const float raceSoFar = float(msSinceBegin()) / 1000.0f - kLeadInS;
    return finishTime <= raceSoFar + kFinishToleranceS && finishTime >= raceSoFar - kFinishToleranceS;
}

bool MyServerNetworkSystem::onRaceCompleted(const std::string& address, const PlayerInfo& info)
{
    const auto known = mPlayers.find(address);
    if (known == mPlayers.end() || known->second.carIndex != info.carIndex || known->second.finishTime > 0 ||
        !finishTimeAgrees(info.finishTime))
        return false;
    // Every finish counts for when the race is over; only the first is answered.
    known->second.finishTime = info.finishTime;
    if (mRaceDecided)
        return false;
    mFirstFinishMs = NetPeer::getTime();
    sendTo(GameCalls::kPlayerWinedResponse, nullptr, 0, address, false);
    sendTo(GameCalls::kPlayerLosedResponse, nullptr, 0, address, true);
    mRaceDecided = true;
    return true;
}

bool MyServerNetworkSystem::broadcastPlayerList()
{
    std::vector<PlayerInfo> players;
    for (const auto& entry : mPlayers)
        players.push_back(entry.second);
    const std::vector<std::uint8_t> list = PlayerInfo::encodeList(players);
    sendToAll(GameCalls::kRefreshPlayerInfoLists, list.data(), list.size());
    return true;
}

bool MyServerNetworkSystem::broadcastStartAllowed()
{
    bool allowed = mPlayers.size() >= 2;
    for (const auto& entry : mPlayers)
        if (entry.second.stateText() != "Ready")
            allowed = false;
    const std::uint8_t flag = allowed ? 1 : 0;
    sendToAll(GameCalls::kStartRacingAllow, &flag, 1);
    return allowed;
}

bool MyServerNetworkSystem::startRace()
{
    sendToAll(GameCalls::kEnterMultiPlayerPlay, nullptr, 0);
    return true;
}

bool MyServerNetworkSystem::isOwnCar(const std::string& address, int carIndex) const
{
    const auto known = mPlayers.find(address);
    return known != mPlayers.end() && known->second.carIndex == carIndex;
}

void MyServerNetworkSystem::refreshRelayTable()
{
    std::map<SystemAddress, int> slots;
    for (const auto& entry : mPlayers)
    {
        SystemAddress address;
        if (SystemAddress::fromString(entry.first, address))
            slots[address] = entry.second.carIndex;
    }
    {
        // Never held while calling the peer: the network thread takes the two the other way round.
        std::lock_guard<std::mutex> lock(mRelayMutex);
        mRelaySlots.swap(slots);
    }
    publishRoom();
}

// On the network thread: the same checks as relayOperate and relayState, against the table
// the game thread keeps for it.
bool MyServerNetworkSystem::relayOnArrival(const RemoteCallParameters& call, bool state)
{
    if (!mRelayOpen.load())
        return false;
    int                                          carIndex = -1;
    std::array<std::uint8_t, PlayerState::kSize> record{};
    std::size_t                                  bytes = 0;
    if (state)
    {
        PlayerState received;
        if (!PlayerState::fromBytes(call.input, bytesOf(call), received) || !received.isFinite())
            return false;
        carIndex = received.carIndex;
        const auto out = received.toBytes();
        bytes = out.size();
        std::copy(out.begin(), out.end(), record.begin());
    }
    else
    {
        PlayerOperate received;
        if (!PlayerOperate::fromBytes(call.input, bytesOf(call), received) || !received.isPlausible())
            return false;
        carIndex = received.carIndex;
        const auto out = received.toBytes();
        bytes = out.size();
        std::copy(out.begin(), out.end(), record.begin());
    }
    {
        std::lock_guard<std::mutex> lock(mRelayMutex);
        const auto                  slot = mRelaySlots.find(call.sender);
        if (slot == mRelaySlots.end() || slot->second != carIndex)
            return false;
    }
    return GameCalls::send(*mPeer,
                           state ? GameCalls::kPlayerStateSyncResponse : GameCalls::kPlayerOperateResponse,
                           record.data(), bytes, call.sender, true);
}

bool MyServerNetworkSystem::relayOperate(const std::string& address, const PlayerOperate& operate)
{
    if (!isOwnCar(address, operate.carIndex) || !operate.isPlausible())
        return false;
    const auto bytes = operate.toBytes();
    return sendTo(GameCalls::kPlayerOperateResponse, bytes.data(), bytes.size(), address, true);
}

bool MyServerNetworkSystem::relayState(const std::string& address, const PlayerState& state)
{
    if (!isOwnCar(address, state.carIndex) || !state.isFinite())
        return false;
    const auto bytes = state.toBytes();
    return sendTo(GameCalls::kPlayerStateSyncResponse, bytes.data(), bytes.size(), address, true);
}

bool MyServerNetworkSystem::sendTo(const char* name, const void* data, std::size_t bytes,
                                   const std::string& address, bool broadcast)
{
    SystemAddress target;
    if (!SystemAddress::fromString(address, target))
        return false;
    return GameCalls::send(*mPeer, name, data, bytes, target, broadcast);
}

bool MyServerNetworkSystem::sendToAll(const char* name, const void* data, std::size_t bytes)
{
    return GameCalls::send(*mPeer, name, data, bytes, UNASSIGNED_SYSTEM_ADDRESS, true);
}

// ---- handlers of the clients' calls ----------------------------------------------------

void MyServerNetworkSystem::onPlayerJoinCall(const RemoteCallParameters& call)
{
    PlayerInfo info;
    if (PlayerInfo::fromBytes(call.input, bytesOf(call), info))
        onPlayerJoin(call.sender.toString(), info);
}

void MyServerNetworkSystem::onPlayerLeaveCall(const RemoteCallParameters& call)
{
    // An empty call carries no record at all.
    const char*       text = reinterpret_cast<const char*>(call.input);
    const std::size_t bytes = text ? bytesOf(call) : 0;
    onPlayerLeave(call.sender.toString(), bytes ? std::string(text, strnlen(text, bytes)) : std::string());
}

void MyServerNetworkSystem::onPlayerPreparedCall(const RemoteCallParameters& call)
{
    onPlayerPrepared(call.sender.toString());
}

void MyServerNetworkSystem::onPlayerCompletedTheRaceCall(const RemoteCallParameters& call)
{
    PlayerInfo info;
    if (mRelayOpen.load() && PlayerInfo::fromBytes(call.input, bytesOf(call), info))
        onRaceCompleted(call.sender.toString(), info);
}
