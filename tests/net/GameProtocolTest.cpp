// The game's protocol end to end over loopback: the server in this process, each player's
// client in a process of its own (net_client_driver), as in a real game.

#include "GameProtocolFixture.h"
#include "NetTestSupport.h"

#include "net/GameCalls.h"
#include "net/MessageId.h"
#include "net/MyServerNetworkSystem.h"
#include "net/NetPeer.h"
#include "net/NetworkBindings.h"
#include "net/NetworkEventListener.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>

using namespace ProtocolTest;

TEST_F(GameProtocolTest, JoinsTakeSlotsInOrderLeavesFreeTheFirstAndAFifthIsRefused)
{
    EXPECT_TRUE(printed("server:Start the Server!\n"));
    EXPECT_TRUE(printed("server:Server started, waiting for connections.\n"));
    NetTest::ChildProcess* players[4];
    for (int i = 0; i < 4; ++i)
        players[i] = &joinedPlayer("P" + std::to_string(i), i);
    EXPECT_TRUE(printed("server:new player 127.0.0.1\n"));
    EXPECT_TRUE(players[0]->waitFor("@ list 4 ", kWaitMs, pumper()));
    // The list is in the order of the address texts; every player holds the slot it was given.
    ASSERT_EQ(server->players().size(), 4u);
    for (const auto& entry : server->players())
        EXPECT_EQ(entry.second.nameText(), "P" + std::to_string(entry.second.carIndex)) << entry.first;

    // Slots 1 and 2 come free; the next join takes 1, the one after 2.
    players[2]->sendLine("leave P2");
    players[1]->sendLine("leave P1");
    ASSERT_TRUE(NetTest::pumpUntil([&] { return server->players().size() == 2; }, kWaitMs, pumper()));
    EXPECT_FALSE(server->carSlots()[1].taken);
    EXPECT_FALSE(server->carSlots()[2].taken);
    players[2]->sendLine("join P2 UPG06000 UnReady");
    EXPECT_TRUE(players[2]->waitForAnywhere("@ carindex 1", kWaitMs, pumper()));
    players[1]->sendLine("join P1 UPG06000 UnReady");
    EXPECT_TRUE(players[1]->waitForAnywhere("@ carindex 2", kWaitMs, pumper()));

    // Four connections are held: a fifth client hears a refusal, and no waiting room.
    NetTest::ChildProcess& fifth = startDriver();
    fifth.sendLine("connect 127.0.0.1");
    EXPECT_TRUE(fifth.waitFor("@ failed", kWaitMs, pumper()));
    settle();
    EXPECT_EQ(fifth.count("@ waitingroom"), 0);
    EXPECT_EQ(server->players().size(), 4u);
    EXPECT_EQ(server->peer().numberOfConnections(), 4u);
}

TEST_F(GameProtocolTest, StartPermissionNeedsTwoPlayersAllReady)
{
    NetTest::ChildProcess& host = hostPlayer();
    EXPECT_TRUE(host.waitFor("@ allowed 0", kWaitMs, pumper())) << "alone and UnReady";
    host.sendLine("join Host UPG06000 Ready");
    EXPECT_TRUE(host.waitFor("@ allowed 0", kWaitMs, pumper())) << "alone and Ready";
    EXPECT_EQ(host.count("@ list 1 Host/0/Ready"), 1);

    NetTest::ChildProcess& guest = joinedPlayer("Guest", 1);
    EXPECT_TRUE(host.waitFor("@ allowed 0", kWaitMs, pumper())) << "one of two UnReady";
    guest.sendLine("join Guest UPG06000 Ready");
    EXPECT_TRUE(host.waitFor("@ allowed 1", kWaitMs, pumper())) << "two Ready";
    // Ready twice: nothing changed, so nothing is sent round again (the calls are ordered, so
    // a second permission would come before the answer to the change after it); the slot stays.
    guest.sendLine("join Guest UPG06000 Ready");
    guest.sendLine("join Guest UPG06000 UnReady");
    EXPECT_TRUE(host.waitFor("@ allowed 0", kWaitMs, pumper()));
    EXPECT_EQ(host.count("@ allowed 1"), 1);
    EXPECT_EQ(guest.count("@ carindex"), 1) << "Ready twice keeps the slot";
    EXPECT_EQ(server->players().size(), 2u);
    EXPECT_EQ(guest.count("@ allowed"), 0) << "only the host's waiting room shows the Start button";

    guest.sendLine("join Guest UPG06000 Ready");
    EXPECT_TRUE(host.waitFor("@ allowed 1", kWaitMs, pumper()));
    guest.sendLine("leave Guest");
    EXPECT_TRUE(host.waitFor("@ allowed 0", kWaitMs, pumper())) << "left alone, the host cannot start";
}

TEST_F(GameProtocolTest, RaceRunsFromStartToOneWinner)
{
    NetTest::ChildProcess* players[4];
    players[0] = &hostPlayer();
    for (int i = 1; i < 4; ++i)
        players[i] = &joinedPlayer("P" + std::to_string(i), i, "Ready");
    players[0]->sendLine("join Host UPG06000 Ready");
    EXPECT_TRUE(players[0]->waitFor("@ allowed 1", kWaitMs, pumper()));

    EXPECT_TRUE(server->startRace());
    for (auto* player : players)
    {
        EXPECT_TRUE(player->waitFor("@ play", kWaitMs, pumper()));
        player->sendLine("hud 1");
    }

    // Before the host's own race screen shows, race messages are dropped.
    players[1]->sendLine("operate 1 0 7");
    settle();
    screens.raceOnTop = true;

    for (int i = 0; i < 3; ++i)
        players[i]->sendLine("prepared");
    settle();
    for (auto* player : players)
        EXPECT_EQ(player->count("@ begin"), 0) << "one player is still loading";
    players[3]->sendLine("prepared");
    for (auto* player : players)
        EXPECT_TRUE(player->waitFor("@ begin", kWaitMs, pumper()));
    players[2]->sendLine("prepared"); // again: changes nothing

    // A command of car 1 reaches everyone but its driver; a state of car 2 likewise.
    players[1]->sendLine("operate 1 4 9");
    players[2]->sendLine("state 2 33");
    for (int i : {0, 2, 3})
        EXPECT_TRUE(players[i]->waitForAnywhere("@ operate 1 4 9", kWaitMs, pumper())) << "player " << i;
    for (int i : {0, 1, 3})
        EXPECT_TRUE(players[i]->waitForAnywhere("@ state 2 33", kWaitMs, pumper())) << "player " << i;

    // Nobody drives, moves or finishes another player's car.
    players[1]->sendLine("operate 2 0 1");
    players[1]->sendLine("state 0 44");
    players[1]->sendLine("complete 3 10");
    // The local-only start freeze is never relayed.
    players[1]->sendLine("operate 1 15 5");
    settle(300);
    EXPECT_EQ(players[1]->count("@ operate 1 4 9"), 0) << "not back to its driver";
    EXPECT_EQ(players[2]->count("@ state 2 33"), 0);
    for (auto* player : players)
    {
        EXPECT_EQ(player->count("@ begin"), 1);
        EXPECT_EQ(player->count("@ operate 1 0 7"), 0) << "sent before the host's race showed";
        EXPECT_EQ(player->count("@ operate 2"), 0);
        EXPECT_EQ(player->count("@ operate 1 15"), 0);
        EXPECT_EQ(player->count("@ state 0"), 0);
        EXPECT_EQ(player->count("@ win") + player->count("@ lose"), 0);
    }
    EXPECT_FALSE(server->raceDecided());

    // Two completions close together, once the race clock has run for a second: the first
    // handled wins, the other changes nothing.
    ASSERT_TRUE(NetTest::pumpUntil([&] { return server->msSinceBegin() > 6000; }, 10000, pumper()));
    const float now = server->msSinceBegin() / 1000.0f - MyServerNetworkSystem::kLeadInS;
    players[3]->sendLine("complete 3 " + std::to_string(now));
    players[2]->sendLine("complete 2 " + std::to_string(now + 0.2f));
    ASSERT_TRUE(NetTest::pumpUntil([&] { return server->raceDecided(); }, kWaitMs, pumper()));
    settle(300);
    int winners = 0;
    for (auto* player : players)
    {
        winners += player->count("@ win");
        EXPECT_EQ(player->count("@ win") + player->count("@ lose"), 1);
    }
    EXPECT_EQ(winners, 1);
}

TEST_F(GameProtocolTest, APlayerWhoseConnectionEndsLeavesTheTableAndNobodyWaitsForIt)
{
    NetTest::ChildProcess& host = hostPlayer();
    NetTest::ChildProcess& guest = joinedPlayer("Guest", 1, "Ready");
    server->startRace();
    EXPECT_TRUE(host.waitFor("@ play", kWaitMs, pumper()));
    EXPECT_TRUE(guest.waitFor("@ play", kWaitMs, pumper()));
    host.sendLine("prepared");
    settle();
    EXPECT_EQ(host.count("@ begin"), 0);

    guest.sendLine("disconnect"); // its game went away before its race loaded
    EXPECT_TRUE(host.waitFor("@ begin", kWaitMs, pumper()));
    EXPECT_TRUE(printed("server:connection end!\n"));
    EXPECT_EQ(server->players().size(), 1u);
    EXPECT_FALSE(server->carSlots()[1].taken);
}

// A client that sends what the game never would, straight through our transport.
TEST_F(GameProtocolTest, UntrustedRecordsAreBoundedOrDropped)
{
    NetPeer rogue;
    ASSERT_TRUE(rogue.startup(1, 30, 0));
    bool welcomed = false;
    rogue.registerRemoteCall(GameCalls::kEnterWaitingRoom,
                             [&](const RemoteCallParameters&) { welcomed = true; });
    ASSERT_TRUE(rogue.connect("127.0.0.1", port, 12, 500, 0));
    const auto pumpBoth = [&]
    {
        pump();
        while (rogue.receive())
        {
        }
    };
    ASSERT_TRUE(NetTest::pumpUntil([&] { return welcomed; }, kWaitMs, pumpBoth));
    SystemAddress serverAddress(htonl(INADDR_LOOPBACK), port);
    const auto    send = [&](const char* name, const std::vector<std::uint8_t>& bytes)
    { return GameCalls::send(rogue, name, bytes.data(), bytes.size(), serverAddress, false); };

    ASSERT_TRUE(send(GameCalls::kPlayerJoin, std::vector<std::uint8_t>(73, 'A')));
    ASSERT_TRUE(send("RPC_NoSuchCall", {1, 2, 3}));
    NetTest::pumpFor(200, pumpBoth);
    EXPECT_TRUE(server->players().empty()) << "a record longer than its layout is dropped";

    // Every text field full, "prepared" and a finish time filled in by the client itself.
    std::vector<std::uint8_t> join(72, 'N');
    join[60] = 1;
    ASSERT_TRUE(send(GameCalls::kPlayerJoin, join));
    ASSERT_TRUE(NetTest::pumpUntil([&] { return server->players().size() == 1; }, kWaitMs, pumpBoth));
    const PlayerInfo& stored = server->players().begin()->second;
    EXPECT_EQ(stored.nameText(), std::string(19, 'N'));
    EXPECT_EQ(stored.prepared, 0) << "only the server marks a player prepared";
    EXPECT_EQ(stored.carIndex, 0);

    // Joined once: a later join changes the ready state only, never the name or the car.
    ASSERT_TRUE(send(GameCalls::kPlayerJoin, {'S', 'h', 'o', 'r', 't'}));
    NetTest::pumpFor(200, pumpBoth);
    EXPECT_EQ(server->players().begin()->second.nameText(), std::string(19, 'N'));
    EXPECT_EQ(server->players().begin()->second.carText(), std::string(19, 'N'));

    ASSERT_TRUE(send(GameCalls::kPlayerLeave, std::vector<std::uint8_t>(40, 'x'))); // no terminator
    ASSERT_TRUE(NetTest::pumpUntil([&] { return server->players().empty(); }, kWaitMs, pumpBoth));
}

// The host finishes first and its race screen goes; the server goes on relaying for the
// players still racing, takes their finishes and closes once the last has finished.
TEST_F(GameProtocolTest, ServerOutlastsTheHostsRaceUntilEveryPlayerHasFinished)
{
    NetTest::ChildProcess* players[3];
    players[0] = &hostPlayer();
    players[1] = &joinedPlayer("P1", 1, "Ready");
    players[2] = &joinedPlayer("P2", 2, "Ready");
    players[0]->sendLine("join Host UPG06000 Ready");
    ASSERT_TRUE(players[0]->waitFor("@ allowed 1", kWaitMs, pumper()));
    server->startRace();
    for (auto* player : players)
    {
        ASSERT_TRUE(player->waitFor("@ play", kWaitMs, pumper()));
        player->sendLine("hud 1");
        player->sendLine("prepared");
    }
    screens.raceOnTop = true;
    for (auto* player : players)
        ASSERT_TRUE(player->waitFor("@ begin", kWaitMs, pumper()));
    const std::int64_t raceStart = std::int64_t(MyServerNetworkSystem::kLeadInS * 1000);
    ASSERT_TRUE(NetTest::pumpUntil([&] { return server->msSinceBegin() > raceStart + 1000; },
                                   raceStart + kWaitMs, pumper()));
    const auto raceTime = [&]
    { return std::to_string(server->msSinceBegin() / 1000.0f - MyServerNetworkSystem::kLeadInS); };
    players[0]->sendLine("complete 0 " + raceTime());
    ASSERT_TRUE(players[0]->waitFor("@ win", kWaitMs, pumper()));

    // The host's race screen is done: its client goes, the server stays for the others.
    screens.raceOnTop = false;
    MyServerNetworkSystem::closeWhenRaceIsOver();
    players[0]->sendLine("disconnect");
    ASSERT_TRUE(NetTest::pumpUntil([&] { return server->players().size() == 2; }, kWaitMs, pumper()));
    players[1]->sendLine("state 1 55");
    EXPECT_TRUE(players[2]->waitForAnywhere("@ state 1 55", kWaitMs, pumper())) << "still relayed";
    players[1]->sendLine("complete 1 " + raceTime());
    settle(300);
    ASSERT_TRUE(MyServerNetworkSystem::exists()) << "P2 is still racing";
    EXPECT_EQ(players[1]->count("@ lost"), 0);

    players[2]->sendLine("complete 2 " + raceTime());
    EXPECT_TRUE(NetTest::pumpUntil([] { return !MyServerNetworkSystem::exists(); }, kWaitMs, pumper()))
        << "every player has finished";
    EXPECT_TRUE(printed("server:the race is over, closing\n"));
    EXPECT_TRUE(players[2]->waitForAnywhere("@ lost", kWaitMs));
}
