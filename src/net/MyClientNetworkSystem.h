#pragma once

#include "core/IGameService.h"
#include "core/Singleton.h"
#include "net/NetPeer.h"
#include "net/PlayerState.h"
#include "net/SystemAddress.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// Every player's side of the network game, the host's included: finds servers, connects to
// one, sends this player's messages and hands the server's messages to the screens. One per
// process; a new network game needs a new object (destroyInstance, then instance).
class MyClientNetworkSystem : public IGameService
{
public:
    // The client, made (and its peer started) on the first call. Throws GameError when no
    // socket can be bound.
    static MyClientNetworkSystem& instance();
    static void                   destroyInstance();
    static bool                   exists();

    // Pings every server of the segment and of this machine; answers arrive through update().
    void discoverServers();
    // Starts connecting to the server at an IPv4 address text.
    void connectToServer(const std::string& host);
    // Closes the connection to the server and forgets it.
    void disconnectFromServer();
    // Takes one packet from the peer (running every pending call's handler first).
    void update(float frameTime) override;

    // This player's messages to the server; each returns whether it could be sent.
    bool sendPlayerJoin(const std::string& name, const std::string& car, const std::string& state);
    bool sendPlayerLeave(const std::string& name);
    bool sendPlayerPrepared();
    bool sendPlayerOperate(int carIndex, int command, float argument);
    bool sendPlayerState(const PlayerState& state);
    bool sendRaceCompleted(int carIndex, float finishTime);

    // NetPeer::getTime() when "RPC_LetUsBegin" arrived; 0 before.
    std::uint64_t beginArrivalMs() const { return mBeginArrivalMs; }

    NetPeer&                                    peer() { return *mPeer; }
    const SystemAddress&                        serverAddress() const { return mServerAddress; }
    const std::map<std::string, SystemAddress>& discovered() const { return mDiscovered; }

private:
    MyClientNetworkSystem();
    ~MyClientNetworkSystem() override;

    void registerHandlers();
    void handleDiscoveryAnswer(const NetPacket& packet);
    bool sendToServer(const char* name, const void* data, std::size_t bytes);

    void onEnterWaitingRoom(const RemoteCallParameters& call);
    void onRefreshPlayerInfoLists(const RemoteCallParameters& call);
    void onStartRacingAllow(const RemoteCallParameters& call);
    void onEnterMultiPlayerPlay(const RemoteCallParameters& call);
    void onLetUsBegin(const RemoteCallParameters& call);
    void onNotifyCarIndex(const RemoteCallParameters& call);
    void onPlayerOperateResponse(const RemoteCallParameters& call);
    void onPlayerStateSyncResponse(const RemoteCallParameters& call);
    void onPlayerWinedResponse(const RemoteCallParameters& call);
    void onPlayerLosedResponse(const RemoteCallParameters& call);

    std::unique_ptr<NetPeer>             mPeer;               // our socket; owned
    std::uint16_t                        mLocalPort;          // the port we bind: 0, any free port
    std::uint16_t                        mServerPort;         // where discovery and connections go
    SystemAddress                        mServerAddress;      // the server last tried; every call goes there
    std::map<std::string, SystemAddress> mDiscovered;         // this pass's answers, by decimal GUID
    std::uint64_t                        mBeginArrivalMs = 0; // when the start arrived, ms

    friend class Singleton<MyClientNetworkSystem, Shutdown::Stage::Manual>;
};
