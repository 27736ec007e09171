// One machine on the LAN trying to spoil a race: a ping flood, a flood of joins, connections
// that never join, completions that cheat, names that are not names. The server runs in this
// process, the honest players' clients in processes of their own; the attacker is a raw socket
// or a transport peer in this process. After each attack an honest player still joins and a
// race still ends with its result.

#include "GameProtocolFixture.h"
#include "NetTestSupport.h"

#include "net/GameCalls.h"
#include "net/MessageId.h"
#include "net/NetPeer.h"
#include "net/NetWire.h"
#include "net/PlayerInfo.h"
#include "net/PlayerOperate.h"
#include "net/PlayerState.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <limits>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace ProtocolTest;

namespace
{
// A transport peer of the attacker's, connected to the server.
struct Rogue
{
    NetPeer       peer;
    SystemAddress server;
    bool          welcomed = false; // the server sent "RPC_EnterWaitingRoom"
    int           lost = 0;         // the server ended the connection

    void pump()
    {
        while (auto packet = peer.receive())
            lost += packet->data[0] == ID_DISCONNECTION_NOTIFICATION || packet->data[0] == ID_CONNECTION_LOST;
    }
    bool send(const char* name, const std::vector<std::uint8_t>& bytes)
    {
        return GameCalls::send(peer, name, bytes.data(), bytes.size(), server, false);
    }
    bool join(const std::string& name, const std::string& state = "UnReady")
    {
        std::vector<std::uint8_t> record(PlayerInfo::kSize, 0);
        std::copy(name.begin(), name.begin() + std::min<std::size_t>(name.size(), 19), record.begin());
        std::copy(state.begin(), state.end(), record.begin() + 40);
        return send(GameCalls::kPlayerJoin, record);
    }
};

class HostilePeerTest : public GameProtocolTest
{
protected:
    void TearDown() override
    {
        rogues.clear();
        GameProtocolTest::TearDown();
    }
    Rogue& connectedRogue()
    {
        rogues.push_back(std::make_unique<Rogue>());
        Rogue& rogue = *rogues.back();
        EXPECT_TRUE(rogue.peer.startup(1, 30, 0));
        rogue.server = SystemAddress(htonl(INADDR_LOOPBACK), port);
        rogue.peer.registerRemoteCall(GameCalls::kEnterWaitingRoom,
                                      [&rogue](const RemoteCallParameters&) { rogue.welcomed = true; });
        EXPECT_TRUE(rogue.peer.connect("127.0.0.1", port, 12, 500, 0));
        EXPECT_TRUE(NetTest::pumpUntil([&] { return rogue.welcomed; }, kWaitMs, pumpAll()));
        return rogue;
    }
    std::function<void()> pumpAll()
    {
        return [this]
        {
            pump();
            for (auto& rogue : rogues)
                rogue->pump();
        };
    }
    // Once both are ready (the host shows it allowed the start), the server starts the race and
    // both players reach the race screen with its HUD up.
    void startRaceOnHud(NetTest::ChildProcess& host, NetTest::ChildProcess& guest)
    {
        ASSERT_TRUE(host.waitForAnywhere("@ allowed 1", kWaitMs, pumpAll()));
        server->startRace();
        for (NetTest::ChildProcess* player : {&host, &guest})
        {
            ASSERT_TRUE(player->waitFor("@ play", kWaitMs, pumpAll()));
            player->sendLine("hud 1");
        }
        screens.raceOnTop = true;
    }
    // The host and a guest (in slot 1), both ready, race; the guest finishes first and wins.
    void raceEndsWithResult(NetTest::ChildProcess& host, NetTest::ChildProcess& guest)
    {
        host.sendLine("join Host UPG06000 Ready");
        guest.sendLine("join Guest UPG06000 Ready");
        ASSERT_NO_FATAL_FAILURE(startRaceOnHud(host, guest));
        host.sendLine("prepared");
        guest.sendLine("prepared");
        ASSERT_TRUE(guest.waitFor("@ begin", kWaitMs, pumpAll()));
        const std::int64_t raceStart = std::int64_t(MyServerNetworkSystem::kLeadInS * 1000);
        ASSERT_TRUE(NetTest::pumpUntil([&] { return server->msSinceBegin() > raceStart + 500; },
                                       raceStart + kWaitMs, pumpAll()));
        guest.sendLine("complete 1 " +
                       std::to_string(server->msSinceBegin() / 1000.0f - MyServerNetworkSystem::kLeadInS));
        EXPECT_TRUE(guest.waitFor("@ win", kWaitMs, pumpAll()));
        EXPECT_TRUE(host.waitFor("@ lose", kWaitMs, pumpAll()));
    }

    std::vector<std::unique_ptr<Rogue>> rogues;
};

// Sends unconnected pings from one socket as fast as it can until stopped; counts the answers.
class PingFlood
{
public:
    explicit PingFlood(std::uint16_t port) : mSocket(socket(AF_INET, SOCK_DGRAM, 0))
    {
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        target.sin_port = htons(port);
        timeval wait{0, 1000};
        setsockopt(mSocket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        mThread = std::thread(
            [this, target]
            {
                const auto   ping = NetWire::encodePing(true, 1, 0x1234);
                std::uint8_t answer[512];
                while (!mStop.load())
                {
                    for (int i = 0; i < 64; ++i, ++mSent)
                        sendto(mSocket, ping.data(), ping.size(), 0,
                               reinterpret_cast<const sockaddr*>(&target), sizeof target);
                    while (recv(mSocket, answer, sizeof answer, MSG_DONTWAIT) > 0)
                        ++mAnswers;
                }
            });
    }
    ~PingFlood()
    {
        stop();
        close(mSocket);
    }
    void stop()
    {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
    }
    long sent() const { return mSent.load(); }
    long answers() const { return mAnswers.load(); }

private:
    int               mSocket;
    std::atomic<bool> mStop{false};
    std::atomic<long> mSent{0};
    std::atomic<long> mAnswers{0};
    std::thread       mThread;
};
} // namespace

TEST_F(HostilePeerTest, PingFloodDuringAJoinNeitherDelaysNorDropsTheJoin)
{
    server->setDiscoveryTrackIndex(3);
    const auto started = std::chrono::steady_clock::now();
    PingFlood  flood(port);
    ASSERT_TRUE(NetTest::pumpUntil([&] { return flood.sent() > 20000; }, kWaitMs, pumpAll()));
    NetTest::ChildProcess& host = hostPlayer();
    NetTest::ChildProcess& guest = joinedPlayer("Guest", 1);
    EXPECT_TRUE(host.waitForAnywhere("@ list 2 ", kWaitMs, pumpAll()));
    const long sent = flood.sent();
    flood.stop();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // One sender is answered some ten times a second after a burst of twenty, and the game
    // hears of those pings only.
    const long answerBound = 20 + long(10 * seconds) + 10;
    EXPECT_GT(sent, 20000);
    EXPECT_GT(flood.answers(), 0);
    EXPECT_LE(flood.answers(), answerBound);
    const long pingLines = std::count(console.begin(), console.end(), "server:some one ping server!\n");
    EXPECT_LE(pingLines, answerBound);
    raceEndsWithResult(host, guest);
}

TEST_F(HostilePeerTest, FloodOfJoinsCutsTheSenderOffAndIsNotSentRound)
{
    NetTest::ChildProcess& host = hostPlayer();
    Rogue&                 rogue = connectedRogue();
    ASSERT_TRUE(rogue.join("Rogue"));
    ASSERT_TRUE(NetTest::pumpUntil([&] { return server->players().size() == 2; }, kWaitMs, pumpAll()));
    // 300,000 joins, alternating the state so that none is a plain repeat.
    for (int i = 0; i < 300000 && !rogue.lost; ++i)
    {
        rogue.join("Rogue", i % 2 ? "Ready" : "UnReady");
        if (i % 1000 == 0)
            pumpAll()();
    }
    ASSERT_TRUE(NetTest::pumpUntil([&] { return rogue.lost > 0; }, kWaitMs, pumpAll()))
        << "past its call rate the sender is cut off";
    ASSERT_TRUE(NetTest::pumpUntil([&] { return server->players().size() == 1; }, kWaitMs, pumpAll()));
    EXPECT_FALSE(server->carSlots()[1].taken);
    // Every call before the cut-off was handled (none dropped), each sending one list at most.
    EXPECT_LT(host.count("@ list "), 1000);

    NetTest::ChildProcess& guest = joinedPlayer("Guest", 1);
    raceEndsWithResult(host, guest);
}

TEST_F(HostilePeerTest, ConnectionsThatNeverJoinAreClosedAndMakeRoom)
{
    // The host's client joins before the server's game thread has looked at the new
    // connection at all: the join is handled first, the connection's notice after it.
    NetTest::ChildProcess& host = startDriver();
    host.sendLine("host 1");
    host.sendLine("top waiting");
    host.sendLine("connect 127.0.0.1");
    ASSERT_TRUE(host.waitFor("@ console connection success!", kWaitMs));
    host.sendLine("join Host UPG06000 UnReady");
    ASSERT_TRUE(host.waitFor("@ done join", kWaitMs));
    for (int i = 0; i < 3; ++i)
        connectedRogue();
    ASSERT_TRUE(host.waitForAnywhere("@ carindex 0", kWaitMs, pumpAll()));
    EXPECT_EQ(server->peer().numberOfConnections(), 4u);
    const auto allClosed = [&]
    {
        for (auto& rogue : rogues)
            if (!rogue->lost)
                return false;
        return true;
    };
    ASSERT_TRUE(
        NetTest::pumpUntil(allClosed, int(MyServerNetworkSystem::kJoinTimeoutMs) + kWaitMs, pumpAll()));
    EXPECT_TRUE(printed("server:no join from 127.0.0.1:" + std::to_string(rogues[0]->peer.localPort()) +
                        ", connection closed\n"));
    EXPECT_EQ(host.count("@ lost"), 0) << "a player who joined stays";
    EXPECT_EQ(server->players().size(), 1u);
    NetTest::ChildProcess& guest = joinedPlayer("Guest", 1);
    raceEndsWithResult(host, guest);
}

TEST_F(HostilePeerTest, CompletionsThatCheatAreRefused)
{
    NetTest::ChildProcess& host = hostPlayer();
    NetTest::ChildProcess& guest = joinedPlayer("Guest", 1, "Ready");
    host.sendLine("join Host UPG06000 Ready");
    ASSERT_NO_FATAL_FAILURE(startRaceOnHud(host, guest));
    guest.sendLine("complete 1 1.0"); // before the start
    host.sendLine("prepared");
    guest.sendLine("prepared");
    ASSERT_TRUE(guest.waitFor("@ begin", kWaitMs, pumpAll()));
    const std::int64_t raceStart = std::int64_t(MyServerNetworkSystem::kLeadInS * 1000);
    ASSERT_TRUE(NetTest::pumpUntil([&] { return server->msSinceBegin() > raceStart + 4000; },
                                   raceStart + 4000 + kWaitMs, pumpAll()));
    const float       now = server->msSinceBegin() / 1000.0f - MyServerNetworkSystem::kLeadInS;
    const std::string cheats[] = {
        "complete 1 1.0",                            // far faster than the race has lasted
        "complete 1 " + std::to_string(now + 60.0f), // a time still to come
        "complete 1 -3",                             // before the start
        "complete 1 0",                              // no time at all
        "complete 0 " + std::to_string(now),         // the host's car
    };
    for (const std::string& cheat : cheats)
        guest.sendLine(cheat);
    guest.sendLine("join Guest UPG06000 Ready"); // ordered after the cheats: their answers would come first
    settle(300);
    EXPECT_FALSE(server->raceDecided());
    EXPECT_EQ(guest.count("@ win") + guest.count("@ lose") + host.count("@ lose") + host.count("@ win"), 0);

    // An honest time, with some lag: the race ends with its result.
    guest.sendLine("complete 1 " +
                   std::to_string(server->msSinceBegin() / 1000.0f - MyServerNetworkSystem::kLeadInS - 0.5f));
    EXPECT_TRUE(guest.waitFor("@ win", kWaitMs, pumpAll()));
    EXPECT_TRUE(host.waitFor("@ lose", kWaitMs, pumpAll()));
}

TEST_F(HostilePeerTest, NamesAreCleanedAndMadeUnique)
{
    NetTest::ChildProcess& host = hostPlayer();
    const std::string      names[] = {
             "\x1b[31mHost\x1b[0m", // an escape sequence around the host's own name
             "Bo\x01"
                  "b\x7f\n",  // control characters
             "\xff\xfe", // no UTF-8 at all
    };
    for (const std::string& name : names)
        ASSERT_TRUE(connectedRogue().join(name));
    ASSERT_TRUE(NetTest::pumpUntil([&] { return server->players().size() == 4; }, kWaitMs, pumpAll()));
    std::vector<std::string> stored;
    for (const auto& entry : server->players())
        stored.push_back(entry.second.nameText());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, (std::vector<std::string>{"Bob", "Host", "Host 2", "Player"}));
    EXPECT_TRUE(host.waitForAnywhere("@ list 4 ", kWaitMs, pumpAll()));
    const auto list = std::find_if(host.lines().rbegin(), host.lines().rend(),
                                   [](const std::string& line) { return line.rfind("@ list 4 ", 0) == 0; });
    ASSERT_NE(list, host.lines().rend());
    for (const std::string& name : stored)
        EXPECT_NE((*list + " ").find(" " + name + "/"), std::string::npos)
            << "the list sent round has " << name;

    rogues.clear(); // the attacker goes away; its players leave the table
    ASSERT_TRUE(NetTest::pumpUntil([&] { return server->players().size() == 1; }, kWaitMs, pumpAll()));
    NetTest::ChildProcess& guest = joinedPlayer("Guest", 1);
    raceEndsWithResult(host, guest);
}

// Car states and commands are relayed the moment they arrive, with the game thread of the host
// busy elsewhere, and still only for the sender's own car and with finite values.
TEST_F(HostilePeerTest, RelayOnArrivalKeepsItsChecks)
{
    NetTest::ChildProcess& host = hostPlayer();
    Rogue&                 rogue = connectedRogue();
    ASSERT_TRUE(rogue.join("Rogue"));
    // A peer of ours that takes every relayed state as it comes, checked or not.
    Rogue&             watcher = connectedRogue();
    std::vector<float> watched; // chassis x of every state relayed to it
    watcher.peer.registerRemoteCall(
        GameCalls::kPlayerStateSyncResponse,
        [&watched](const RemoteCallParameters& call)
        {
            PlayerState state;
            if (PlayerState::fromBytes(call.input, call.numberOfBitsOfData / 8, state))
                watched.push_back(state.chassis.position[0]);
        });
    ASSERT_TRUE(watcher.join("Watcher"));
    ASSERT_TRUE(NetTest::pumpUntil([&] { return server->players().size() == 3; }, kWaitMs, pumpAll()));
    host.sendLine("top race");
    screens.raceOnTop = true;
    pump(); // the server's frame sees the race screen; from now on its game thread does nothing

    const auto stateOf = [](int carIndex, float marker)
    {
        PlayerState state;
        state.carIndex = carIndex;
        state.chassis.position[0] = marker;
        const auto bytes = state.toBytes();
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    };
    std::vector<std::uint8_t> notFinite = stateOf(1, 71);
    const float               nan = std::numeric_limits<float>::quiet_NaN();
    std::memcpy(&notFinite[4 + 28], &nan, sizeof nan); // the chassis' linear velocity x
    ASSERT_TRUE(rogue.send(GameCalls::kPlayerStateSync, notFinite));
    ASSERT_TRUE(rogue.send(GameCalls::kPlayerStateSync, stateOf(0, 72))); // the host's car
    PlayerOperate foreign;
    foreign.carIndex = 0;
    const auto foreignBytes = foreign.toBytes();
    ASSERT_TRUE(rogue.send(GameCalls::kPlayerOperateSync, {foreignBytes.begin(), foreignBytes.end()}));
    ASSERT_TRUE(rogue.send(GameCalls::kPlayerStateSync, stateOf(1, 73)));
    PlayerOperate own;
    own.carIndex = 1;
    own.command = 4;
    own.argument = 9;
    const auto ownBytes = own.toBytes();
    ASSERT_TRUE(rogue.send(GameCalls::kPlayerOperateSync, {ownBytes.begin(), ownBytes.end()}));

    const auto pollOnly = [&]
    {
        host.poll();
        watcher.pump();
    };
    EXPECT_TRUE(host.waitForAnywhere("@ state 1 73", kWaitMs, pollOnly))
        << "relayed without a frame of the host";
    EXPECT_TRUE(host.waitForAnywhere("@ operate 1 4 9", kWaitMs, pollOnly));
    ASSERT_TRUE(
        NetTest::pumpUntil([&] { return !watched.empty() && watched.back() == 73; }, kWaitMs, pollOnly));
    EXPECT_EQ(watched, std::vector<float>{73}) << "neither the state that is not finite nor the host's car";
    EXPECT_EQ(host.count("@ state 0"), 0) << "not the sender's car";
    EXPECT_EQ(host.count("@ operate 0"), 0) << "not the sender's car";
}
