#include "net/MyServerNetworkSystem.h"

#include "net/ByteOrder.h"
#include "net/GameCalls.h"
#include "net/IServiceHost.h"
#include "net/MessageId.h"
#include "net/NetworkBindings.h"
#include "net/NetworkEventListener.h"

#include <cstring>

namespace
{
const unsigned kMaxConnections = 4;              // four players at most
const int      kThreadSleepMs = 30;              // network thread wake interval
const int      kShutdownMs = 300;                // time to tell the clients we close
const char     kStartUpAnswer[] = "Zentravoxel"; // discovery answer until the waiting room sets the track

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

MyServerNetworkSystem* MyServerNetworkSystem::sInstance = nullptr;

MyServerNetworkSystem& MyServerNetworkSystem::instance()
{
    if (!sInstance)
        sInstance = new MyServerNetworkSystem();
    return *sInstance;
}

void MyServerNetworkSystem::destroyInstance()
{
    delete sInstance;
    sInstance = nullptr;
}

bool MyServerNetworkSystem::exists()
{
    return sInstance != nullptr;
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
        {GameCalls::kPlayerOperateSync, &MyServerNetworkSystem::onPlayerOperateSyncCall},
        {GameCalls::kPlayerStateSync, &MyServerNetworkSystem::onPlayerStateSyncCall},
        {GameCalls::kPlayerCompletedTheRace, &MyServerNetworkSystem::onPlayerCompletedTheRaceCall},
    };
    for (const auto& entry : handlers)
    {
        const Handler handler = entry.second;
        mPeer->registerRemoteCall(entry.first, [this, handler](const RemoteCallParameters& call)
                                  { (this->*handler)(call); });
    }
}

void MyServerNetworkSystem::setDiscoveryTrackIndex(int trackIndex)
{
    ByteOrder::putI32(mDiscoveryAnswer.data(), trackIndex);
    mPeer->setOfflinePingResponse(mDiscoveryAnswer.data(), mDiscoveryAnswer.size());
}

void MyServerNetworkSystem::update(float)
{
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
        NetworkBindings::print("server:some one ping server!\n");
        break;
    case ID_NEW_INCOMING_CONNECTION:
        NetworkBindings::print("server:new player " + packet.systemAddress.toString(false) + "\n");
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

// A player whose connection ended: as if it had left, so that its slot comes free and the
// others are not kept waiting for its "prepared" forever.
void MyServerNetworkSystem::dropPlayer(const std::string& address)
{
    if (mPlayers.count(address) && onPlayerLeave(address, std::string()))
        beginWhenAllPrepared();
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
        PlayerInfo player = info;
        // The server alone says who is prepared and where a car finished.
        player.carIndex = slot->index;
        player.prepared = 0;
        player.finishTime = 0;
        std::uint8_t index[4];
        ByteOrder::putI32(index, slot->index);
        sendTo(GameCalls::kNotifyCarIndex, index, sizeof index, address, false);
        mPlayers[address] = player;
    }
    else
    {
        PlayerInfo& player = known->second;
        player.name = info.name;
        player.car = info.car;
        player.state = info.state;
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
    sendToAll(GameCalls::kLetUsBegin, nullptr, 0);
}

bool MyServerNetworkSystem::onRaceCompleted(const std::string& address, const PlayerInfo& info)
{
    if (mRaceDecided)
        return false;
    const auto known = mPlayers.find(address);
    if (known == mPlayers.end() || known->second.carIndex != info.carIndex)
        return false;
    known->second.finishTime = info.finishTime;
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
    const char* text = reinterpret_cast<const char*>(call.input);
    onPlayerLeave(call.sender.toString(), std::string(text, strnlen(text, bytesOf(call))));
}

void MyServerNetworkSystem::onPlayerPreparedCall(const RemoteCallParameters& call)
{
    onPlayerPrepared(call.sender.toString());
}

void MyServerNetworkSystem::onPlayerOperateSyncCall(const RemoteCallParameters& call)
{
    PlayerOperate operate;
    if (raceOnTop() && PlayerOperate::fromBytes(call.input, bytesOf(call), operate))
        relayOperate(call.sender.toString(), operate);
}

void MyServerNetworkSystem::onPlayerStateSyncCall(const RemoteCallParameters& call)
{
    PlayerState state;
    if (raceOnTop() && PlayerState::fromBytes(call.input, bytesOf(call), state))
        relayState(call.sender.toString(), state);
}

void MyServerNetworkSystem::onPlayerCompletedTheRaceCall(const RemoteCallParameters& call)
{
    PlayerInfo info;
    if (raceOnTop() && PlayerInfo::fromBytes(call.input, bytesOf(call), info))
        onRaceCompleted(call.sender.toString(), info);
}
