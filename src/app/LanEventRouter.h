#pragma once

#include "core/Singleton.h"
#include "net/NetworkEventListener.h"

// Hands the network objects' events to the network screens (search screen, waiting room,
// multiplayer race) and answers their questions about which screen is on top. Also what the
// garage's Start does in a network game: host (start the server, join it, open the waiting
// room) or join (connect to the chosen server; its answer opens the waiting room).
class LanEventRouter : public NetworkEventListener
{
public:
    static LanEventRouter& instance();
    // Makes the router the network objects' listener, hands them the catalogue's track names
    // and gives the garage its network Start. Safe to call again.
    static void install();
    // The garage's Start in a network game.
    static void startFromGarage();

    bool isWaitingRoomOnTop() const override;
    bool isRaceOnTop() const override;
    bool hasRaceHud() const override;

    void onServerFound(const std::string& trackName, const std::string& ip, int ping,
                       int trackIndex) override;
    void onServerHost(const std::string& ip, const std::string& hostName, int players) override;
    void onServerRules(const std::string& ip, int laps, int nitrous, int weather) override;
    void onEnterWaitingRoom() override;
    void onPlayerList(const std::vector<PlayerInfo>& players) override;
    void onStartAllowed(bool allowed) override;
    void onEnterMultiPlayerPlay() override;
    void onLetUsBegin() override;
    void onOperate(const PlayerOperate& operate) override;
    void onState(const PlayerState& state, float ageSeconds) override;
    void onWin() override;
    void onLose() override;
    void onConnectionFailed() override;
    void onConnectionLost() override;

private:
    friend class Singleton<LanEventRouter, Shutdown::Stage::Application>;
    LanEventRouter() = default;
    ~LanEventRouter() override;
};
