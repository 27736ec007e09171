// A network game client in a process of its own, driven by the protocol tests: commands
// arrive as lines on stdin, everything the client hands to the screens goes out as lines
// "@ ..." on stdout. One process per player, as in the real game (the client, the race
// setup and the registry are singletons).

#include "NetTestSupport.h"

#include "config/RaceSetup.h"
#include "net/MyClientNetworkSystem.h"
#include "net/NetworkBindings.h"
#include "net/NetworkEventListener.h"
#include "net/ParticipantRegistry.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
const int kLifetimeMs = 120000; // a driver never outlives this, whatever its parent does

// Output to a pipe is buffered in blocks, so without the flush a test would wait for lines still
// held here. The leading @ sets these lines apart from anything else printed to stdout.
void emit(const std::string& line)
{
    std::printf("@ %s\n", line.c_str());
    std::fflush(stdout);
}

// Plays the screens: the top screen follows the messages as the real screens would.
class DriverScreens : public NetworkEventListener
{
public:
    std::string top = "none"; // "none", "waiting" or "race"
    bool        hud = false;  // the race screen has its HUD

    // These three answers come from plain fields, which the callbacks below change as messages
    // arrive and the commands "top" and "hud" can overwrite to put the client in a chosen
    // situation.
    bool isWaitingRoomOnTop() const override { return top == "waiting"; }
    bool isRaceOnTop() const override { return top == "race"; }
    bool hasRaceHud() const override { return hud; }

    void onServerFound(const std::string& trackName, const std::string& ip, int ping, int trackIndex) override
    {
        emit("found [" + trackName + "] " + ip + " " + std::to_string(ping) + " " +
             std::to_string(trackIndex));
    }
    void onEnterWaitingRoom() override
    {
        top = "waiting";
        emit("waitingroom");
    }
    void onPlayerList(const std::vector<PlayerInfo>& players) override
    {
        // One line for the whole list: the count, then name/car/state for each player, separated
        // by spaces.
        std::string line = "list " + std::to_string(players.size());
        for (const PlayerInfo& info : players)
            line += " " + info.nameText() + "/" + std::to_string(info.carIndex) + "/" + info.stateText();
        emit(line);
    }
    void onStartAllowed(bool allowed) override { emit(std::string("allowed ") + (allowed ? "1" : "0")); }
    void onEnterMultiPlayerPlay() override
    {
        top = "race";
        emit("play");
    }
    void onLetUsBegin() override { emit("begin"); }
    void onOperate(const PlayerOperate& operate) override
    {
        // The argument is cut to a whole number, so 0.5 is reported as 0 and tests need whole
        // values to tell arguments apart.
        emit("operate " + std::to_string(operate.carIndex) + " " + std::to_string(operate.command) + " " +
             std::to_string(static_cast<int>(operate.argument)));
    }
    void onState(const PlayerState& state, float) override
    {
        // Only the first coordinate is printed. It is the one the "state" command fills with its
        // marker, so a state sent by one driver can be recognised in another: marker 42 for car 3
        // appears as "state 3 42".
        emit("state " + std::to_string(state.carIndex) + " " +
             std::to_string(static_cast<int>(state.chassis.position[0])));
    }
    void onWin() override { emit("win"); }
    void onLose() override { emit("lose"); }
    void onConnectionFailed() override { emit("failed"); }
    void onConnectionLost() override { emit("lost"); }
};

// Runs one command line; false for "quit".
bool run(const std::string& line, DriverScreens& screens)
{
    // Arguments are split at white space, so a name or address must not contain any. Apart from
    // "quit" and a refused "discover", every line is answered with "done" and its command, even an
    // unknown one. That tells the test that the call was made, not that the server has replied;
    // replies arrive through client.update in the main loop.
    std::istringstream     in(line);
    std::string            command;
    MyClientNetworkSystem& client = MyClientNetworkSystem::instance();
    in >> command;
    if (command == "quit")
        return false;
    if (command == "connect")
    {
        std::string ip;
        in >> ip;
        client.connectToServer(ip);
    }
    else if (command == "disconnect")
        client.disconnectFromServer();
    else if (command == "host")
        in >> RaceSetup::instance().host;
    else if (command == "top")
        in >> screens.top;
    else if (command == "hud")
        in >> screens.hud;
    else if (command == "join")
    {
        std::string name, car, state;
        in >> name >> car >> state;
        client.sendPlayerJoin(name, car, state);
    }
    else if (command == "leave")
    {
        std::string name;
        in >> name;
        client.sendPlayerLeave(name);
    }
    else if (command == "prepared")
        client.sendPlayerPrepared();
    else if (command == "operate")
    {
        // Arguments that are missing from the line stay 0.
        int   carIndex = 0, code = 0;
        float argument = 0;
        in >> carIndex >> code >> argument;
        client.sendPlayerOperate(carIndex, code, argument);
    }
    else if (command == "state")
    {
        PlayerState state;
        float       marker = 0;
        in >> state.carIndex >> marker;
        state.chassis.position[0] = marker;
        client.sendPlayerState(state);
    }
    else if (command == "complete")
    {
        int   carIndex = 0;
        float time = 0;
        in >> carIndex >> time;
        client.sendRaceCompleted(carIndex, time);
    }
    else if (command == "discover")
    {
        // Discovery broadcasts: only ever inside a test's own network namespace.
        if (!NetTest::confinedToTestNamespace())
        {
            // This line takes the place of "done discover", and returning true keeps the driver
            // running for further commands.
            emit("refused discover: not inside a test network namespace");
            return true;
        }
        client.discoverServers();
    }
    emit("done " + command);
    return true;
}
} // namespace

int main()
{
    // Declared first and so destroyed last, after the client has been torn down at the end of
    // main.
    NetTest::ScratchProfileDir scratch;
    // The port is set before the client is first asked for below; without the variable the default
    // stays in force.
    if (const char* port = std::getenv("ZV_GAME_PORT"))
        NetworkBindings::setGamePort(static_cast<std::uint16_t>(std::atoi(port)));
    NetworkBindings::setConsole(
        [](const std::string& text)
        {
            // emit ends the line itself, so trailing newlines would put blank lines into the
            // output.
            std::string line = text;
            while (!line.empty() && line.back() == '\n')
                line.pop_back();
            emit("console " + line);
        });
    DriverScreens screens;
    // The bindings are given the address of a local object, so screens has to outlive their use of
    // it; the reset at the end comes before it goes out of scope.
    NetworkBindings::setListener(&screens);
    RaceSetup::instance().carIndex = -1; // so that every slot the server gives shows as a change
    MyClientNetworkSystem& client = MyClientNetworkSystem::instance();
    // Tells the test that setup is finished and which local port the client has. Input is not read
    // before this point.
    emit("ready " + std::to_string(client.peer().localPort()));

    using Clock = std::chrono::steady_clock;
    // A steady clock keeps the deadline right even if the system time is changed.
    const auto  deadline = Clock::now() + std::chrono::milliseconds(kLifetimeMs);
    int         carIndex = RaceSetup::instance().carIndex;
    std::string pending;
    bool        running = true;
    while (running && Clock::now() < deadline)
    {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        // Waiting at most 1 ms lets the loop rest when idle and still serve the network promptly.
        // A closed stdin also wakes it; the read then returns 0 and the loop ends.
        if (::poll(&input, 1, 1) > 0)
        {
            char          buffer[1024];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0)
                break; // the test is gone
            // A read may stop in the middle of a line or bring several at once. If "top ra"
            // arrives first, it stays in pending until "ce" and a newline complete it.
            pending.append(buffer, static_cast<std::size_t>(got));
            std::string::size_type newline;
            // Testing running here as well means that lines following "quit" in the same read are
            // not carried out.
            while (running && (newline = pending.find('\n')) != std::string::npos)
            {
                running = run(pending.substr(0, newline), screens);
                pending.erase(0, newline + 1);
            }
        }
        // Runs on every pass, with or without input, so that events keep coming while the test
        // merely listens.
        for (int i = 0; i < 8; ++i)
            client.update(0.001f);
        // No callback above announces the slot, so it is found by comparing with the last value
        // seen. Starting from -1, slot 0 gives "carindex 0", and an unchanged slot prints nothing.
        if (RaceSetup::instance().carIndex != carIndex)
        {
            carIndex = RaceSetup::instance().carIndex;
            emit("carindex " + std::to_string(carIndex));
        }
    }
    // The client goes first, while the console and listener are still set, so anything it reports
    // while closing can still be printed.
    MyClientNetworkSystem::destroyInstance();
    NetworkBindings::reset();
    return 0;
}
