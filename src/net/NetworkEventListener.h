#pragma once

#include "net/PlayerInfo.h"
#include "net/PlayerOperate.h"
#include "net/PlayerState.h"

#include <string>
#include <vector>

// How the network objects reach the screens (search screen, waiting room, multiplayer race)
// without knowing them. The screens layer implements it and installs it with
// NetworkBindings::setListener; every operation runs on the game thread, inside the client's
// or server's update(). Questions default to "no" and events to nothing, so a game without
// a listener drops every message that needs a screen.
class NetworkEventListener
{
public:
    virtual ~NetworkEventListener() = default;

    // Is the waiting room the top screen?
    virtual bool isWaitingRoomOnTop() const { return false; }
    // Is the multiplayer race the top screen?
    virtual bool isRaceOnTop() const { return false; }
    // Does the race screen have its HUD (for the win and loss pictures)?
    virtual bool hasRaceHud() const { return false; }

    // A server answered discovery: list it on the search screen (its addServer).
    virtual void onServerFound(const std::string& trackName, const std::string& ip, int ping, int trackIndex)
    {
        (void)trackName, (void)ip, (void)ping, (void)trackIndex;
    }
    // Who hosts the server at ip and how many players its room holds, when its answer tells
    // (a waiting room's does): told just before onServerFound of the same answer. The name is
    // as the host sent it (players -1 and an empty name when not told).
    virtual void onServerHost(const std::string& ip, const std::string& hostName, int players)
    {
        (void)ip, (void)hostName, (void)players;
    }
    // The same server's race rules, when its answer tells them (a waiting room's answer does):
    // laps 1..7 (0 when not told), nitrous 1 on, 0 off (-1 when not told) and the weather's
    // place in the race setup's list (-1 when not told).
    virtual void onServerRules(const std::string& ip, int laps, int nitrous, int weather)
    {
        (void)ip, (void)laps, (void)nitrous, (void)weather;
    }
    // The server accepted us and this machine does not host: push the waiting room.
    virtual void onEnterWaitingRoom() {}
    // The server's player list, already stored in the ParticipantRegistry: show it as rows
    // (the waiting room's list only; the registry needs no second copy).
    virtual void onPlayerList(const std::vector<PlayerInfo>& players) { (void)players; }
    // On the host, with the waiting room on top: show or hide the Start button.
    virtual void onStartAllowed(bool allowed) { (void)allowed; }
    // The host started the race, the waiting room is on top: push the multiplayer race.
    virtual void onEnterMultiPlayerPlay() {}
    // Every player's race has loaded: set the race screen's begun flag.
    virtual void onLetUsBegin() {}
    // Another player's driving command, for the race screen's onRemoteOperate.
    virtual void onOperate(const PlayerOperate& operate) { (void)operate; }
    // Another player's car state, for the race screen's onRemoteState; ageSeconds is how long
    // ago its owner sent it (the round trip to the server, for the two hops, and the wait since
    // it arrived).
    virtual void onState(const PlayerState& state, float ageSeconds) { (void)state, (void)ageSeconds; }
    // This player won: the HUD shows the win picture.
    virtual void onWin() {}
    // Another player won: the HUD shows the loss picture.
    virtual void onLose() {}
    // Our connection attempt was refused (server full) or got no answer. The game shows
    // nothing today; the player stays on car selection and can go back.
    virtual void onConnectionFailed() {}
    // The connection to the server closed or broke. The game shows nothing today.
    virtual void onConnectionLost() {}
};
