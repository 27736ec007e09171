#pragma once

#include "app/IGameService.h"
#include "net/NetPeer.h"
#include "net/PlayerInfo.h"
#include "net/PlayerOperate.h"
#include "net/PlayerState.h"

#include <array>
#include <map>
#include <memory>
#include <string>

// The host's server: the table of players with their four car slots, the start permission,
// the start of the race, the relays of driving commands and car states, and the winner.
// Players are keyed by the address text of their client ("ip:port"). One per process.
class MyServerNetworkSystem : public IGameService
{
public:
    struct CarSlot
    {
        int  index = 0;     // car index 0..3
        bool taken = false; // a player holds it
    };
    static const int kCarSlots = 4;

    // The server, made and started on the first call (a failed start only prints a line).
    static MyServerNetworkSystem& instance();
    static void                   destroyInstance();
    static bool                   exists();

    // Takes one packet from the peer (running every pending call's handler first).
    void update(float frameTime) override;

    bool onPlayerJoin(const std::string& address, const PlayerInfo& info);
    bool onPlayerLeave(const std::string& address, const std::string& name);
    bool onPlayerPrepared(const std::string& address);
    bool onRaceCompleted(const std::string& address, const PlayerInfo& info);
    bool broadcastPlayerList();
    // Sends and returns whether the host may start: two players or more, all "Ready".
    bool broadcastStartAllowed();
    // The host's Start button: every waiting room opens the race.
    bool startRace();
    // Passes a record on to everyone but its sender, when it is about the sender's own car.
    bool relayOperate(const std::string& address, const PlayerOperate& operate);
    bool relayState(const std::string& address, const PlayerState& state);

    // The discovery answer: the host's track index (little-endian 32-bit), set by the
    // waiting room so that searching players list this server.
    void setDiscoveryTrackIndex(int trackIndex);

    NetPeer&                                 peer() { return *mPeer; }
    const std::map<std::string, PlayerInfo>& players() const { return mPlayers; }
    const std::array<CarSlot, kCarSlots>&    carSlots() const { return mCarSlots; }
    bool                                     raceDecided() const { return mRaceDecided; }

private:
    MyServerNetworkSystem();
    ~MyServerNetworkSystem() override;

    void registerHandlers();
    void handlePacket(const NetPacket& packet);
    void dropPlayer(const std::string& address);
    void beginWhenAllPrepared();
    bool isOwnCar(const std::string& address, int carIndex) const;
    bool sendTo(const char* name, const void* data, std::size_t bytes, const std::string& address,
                bool broadcast);
    bool sendToAll(const char* name, const void* data, std::size_t bytes);

    void onPlayerJoinCall(const RemoteCallParameters& call);
    void onPlayerLeaveCall(const RemoteCallParameters& call);
    void onPlayerPreparedCall(const RemoteCallParameters& call);
    void onPlayerOperateSyncCall(const RemoteCallParameters& call);
    void onPlayerStateSyncCall(const RemoteCallParameters& call);
    void onPlayerCompletedTheRaceCall(const RemoteCallParameters& call);

    std::unique_ptr<NetPeer>          mPeer;                // our socket on the game port; owned
    const NetPacket*                  mPacket = nullptr;    // the packet update() handles now
    std::map<std::string, PlayerInfo> mPlayers;             // by client address text, byte order
    std::array<CarSlot, kCarSlots>    mCarSlots;            // slots 0..3 in order
    bool                              mRaceDecided = false; // a winner was announced
    bool                              mBegun = false;       // "RPC_LetUsBegin" went out
    std::array<std::uint8_t, 4>       mDiscoveryAnswer{};   // the track index answer's bytes

    static MyServerNetworkSystem* sInstance;
};
