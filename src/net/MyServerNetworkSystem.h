#pragma once

#include "core/IGameService.h"
#include "core/Singleton.h"
#include "net/NetPeer.h"
#include "net/PlayerInfo.h"
#include "net/PlayerOperate.h"
#include "net/PlayerState.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

// The host's server: the table of players with their four car slots, the start permission,
// the start of the race, the relays of driving commands and car states, and the winner.
// Players are keyed by the address text of their client ("ip:port"). One per process.
//
// What a player's game sends is not trusted: names are cleaned and made unique, a player
// joins once (later joins change only the ready state), a connection that has not joined
// within kJoinTimeoutMs is closed, and a completion counts only after the start, for the
// sender's own car, with a finish time that agrees with the server's own clock. Driving
// commands and car states are relayed on arrival, on the peer's network thread, so that a
// busy frame on the host delays nobody.
class MyServerNetworkSystem : public IGameService
{
public:
    struct CarSlot
    {
        int  index = 0;     // car index 0..3
        bool taken = false; // a player holds it
    };
    static const int               kCarSlots = 4;
    static constexpr std::uint64_t kJoinTimeoutMs = 6000;  // a connection must join within this
    static constexpr std::uint64_t kFinishGraceMs = 60000; // the last players' time after the first finish
    static constexpr float         kLeadInS = 5.0f;        // from "RPC_LetUsBegin" to the race clock's start
    static constexpr float kFinishToleranceS = 3.0f;       // latency and frames a reported time may differ by

    // The server, made and started on the first call (a failed start only prints a line).
    static MyServerNetworkSystem& instance();
    static void                   destroyInstance();
    static bool                   exists();
    // The host's new network game: a server still serving a past race closes first.
    static MyServerNetworkSystem& startNew();
    // The host's race screen is done: the server goes on for the players still racing, until
    // every player has finished or left, or kFinishGraceMs after the first finish; then it
    // closes by itself. Before the start, or with the race over, it closes at once.
    static void closeWhenRaceIsOver();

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
    // The waiting room's answer: the race's track and rules, the host's name and, kept up to
    // date from the table, the number of players in the room.
    void setDiscoveryRoom(int trackIndex, int laps, bool nitrous, const std::string& hostName,
                          int weather = -1);

    NetPeer&                                 peer() { return *mPeer; }
    const std::map<std::string, PlayerInfo>& players() const { return mPlayers; }
    const std::array<CarSlot, kCarSlots>&    carSlots() const { return mCarSlots; }
    bool                                     raceDecided() const { return mRaceDecided; }

    // Milliseconds since "RPC_LetUsBegin" went out; -1 before.
    std::int64_t msSinceBegin() const;

private:
    MyServerNetworkSystem();
    ~MyServerNetworkSystem() override;

    void registerHandlers();
    void handlePacket(const NetPacket& packet);
    void printPings(std::uint32_t count);
    void dropPlayer(const std::string& address);
    void beginWhenAllPrepared();
    void dropSilentConnections();
    void refreshRelayTable();
    void publishRoom();
    bool finishTimeAgrees(float finishTime) const;
    bool raceIsOver() const;
    bool isOwnCar(const std::string& address, int carIndex) const;
    bool relayOnArrival(const RemoteCallParameters& call, bool state);
    bool sendTo(const char* name, const void* data, std::size_t bytes, const std::string& address,
                bool broadcast);
    bool sendToAll(const char* name, const void* data, std::size_t bytes);

    void onPlayerJoinCall(const RemoteCallParameters& call);
    void onPlayerLeaveCall(const RemoteCallParameters& call);
    void onPlayerPreparedCall(const RemoteCallParameters& call);
    void onPlayerCompletedTheRaceCall(const RemoteCallParameters& call);

    std::unique_ptr<NetPeer>             mPeer;                  // our socket on the game port; owned
    const NetPacket*                     mPacket = nullptr;      // the packet update() handles now
    std::map<std::string, PlayerInfo>    mPlayers;               // by client address text, byte order
    std::array<CarSlot, kCarSlots>       mCarSlots;              // slots 0..3 in order
    bool                                 mRaceDecided = false;   // a winner was announced
    bool                                 mBegun = false;         // "RPC_LetUsBegin" went out
    std::array<std::uint8_t, 4>          mDiscoveryAnswer{};     // the track index answer's bytes
    std::uint64_t                        mBeginMs = 0;           // NetPeer::getTime() of the begin
    std::uint64_t                        mFirstFinishMs = 0;     // NetPeer::getTime() of the winner's finish
    bool                                 mOutlasting = false;    // the host's race screen has gone
    bool                                 mRoomPublished = false; // discovery answers with the room
    int                                  mRoomTrack = 0;         // the room's track index
    int                                  mRoomLaps = 0;          // its laps
    bool                                 mRoomNitrous = true;    // its nitrous switch
    std::string                          mRoomHost;              // the host's cleaned name
    int                                  mRoomWeather = -1;      // its weather's place in the list, -1 none
    std::map<std::string, std::uint64_t> mUnjoined;              // connected, not joined: since when, ms

    // Read by the network thread's relay: each joined player's car slot, and whether the
    // host's race screen is showing (sampled every frame).
    mutable std::mutex           mRelayMutex;       // guards mRelaySlots
    std::map<SystemAddress, int> mRelaySlots;       // car slot by client address
    std::atomic<bool>            mRelayOpen{false}; // race messages count now

    friend class Singleton<MyServerNetworkSystem, Shutdown::Stage::Manual>;
};
