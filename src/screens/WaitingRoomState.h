#pragma once

#include "core/Singleton.h"
#include "net/PlayerInfo.h"
#include "screens/MenuScreen.h"
#include "screens/ServerEntry.h"

#include <cstddef>
#include <string>
#include <vector>

namespace CEGUI
{
class MultiColumnList;
}

// Where the players of a network game gather: every player with car and state, a Ready/UnReady
// toggle, and on the host a pulsing Start button once two or more players are in and all are
// ready. Entering announces this player to the server; on the host it also publishes the track,
// so that searching players find the server. Back leaves the game (the host's ends it).
class WaitingRoomState : public MenuScreen
{
public:
    static WaitingRoomState* instance() { return Singleton<WaitingRoomState>::instance(); }
    static bool              exists() { return Singleton<WaitingRoomState>::exists(); }

    static constexpr float kLongestPulseStep = 0.1f; // seconds: a long frame moves the pulse no further

    void enter() override;
    void exit() override;
    void pause() override;
    void frameStarted(float frameTime) override;

    // One player of the server's list: a copy at the end of the registry's participants and a row.
    void addPlayer(const PlayerInfo& info);
    // Every row, and the registry's participants.
    void clearPlayers();
    // The server's list, which the client has put into the registry already: the rows follow it.
    void showPlayerList(const std::vector<PlayerInfo>& players);
    // The host's Start button.
    void setStartVisible(bool visible);
    bool isStartVisible() const;

    // What a click on ReadyStart does: the button's new text and the state to send ("" for none).
    struct ReadyToggle
    {
        std::string buttonText;  // the action the button offers next
        std::string stateToSend; // "Ready", "UnReady", or "" to send nothing
    };
    static ReadyToggle toggleReady(const std::string& buttonText);
    // Moves the process-wide pulse timer on by the frame time (at most kLongestPulseStep) and
    // returns the Start button's alpha, |sin(timer)|.
    static float advancePulse(float frameTime);
    static float pulseTimer() { return sPulseTimer; }
    // A joining player's track: the chosen server's index, or -1 when it names no track.
    static int joinedTrackIndex(int chosenTrackIndex, std::size_t trackCount);
    // A joining player races the host's laps and nitrous switch, where the server told them.
    static void takeHostRules(const ServerEntry& server, int& laps, bool& nitrous);
    // The host's weather, when its answer tells it: the joining player's race takes it.
    // chosen: the weather was picked, so the track's own does not replace it.
    static void takeHostWeather(const ServerEntry& server, std::string& weather, bool& chosen);
    // The weather's place in the race setup's list, as the answer carries it (0 for an unknown name).
    static int weatherPlace(const std::string& weather);
    // What the room shows under the list: where friends join (the host's own addresses, or the
    // host a joining player reached), and, to a lone host, that the race waits for players.
    static std::string hostAddressText(const std::vector<std::uint32_t>& addresses, std::uint16_t port);
    static std::string joinedAddressText(const std::string& ip, std::uint16_t port);
    static std::string roomStatusText(bool host, std::size_t players);
    // A car as the garage names it: the catalogue's display name, else its name.
    static std::string carShownAs(const std::string& carName);

protected:
    void subscribeEvents() override;

private:
    void showAddress(const std::string& text);
    friend class Singleton<WaitingRoomState>;
    WaitingRoomState();
    ~WaitingRoomState() = default;

    CEGUI::MultiColumnList* table() const;
    // A push button's text, shown by its caption label.
    void setButtonText(const std::string& button, const std::string& text);
    void publishOrTakeTrack();

    bool onBack(const CEGUI::EventArgs&);
    bool onReadyStart(const CEGUI::EventArgs&);
    bool onStartRacing(const CEGUI::EventArgs&);

    static float sPulseTimer; // seconds the Start button has pulsed, over every visit
};
