// Four players racing through the host's server on loopback: every client sends its car's
// state ten times a second and a few driving commands a second; the server relays them to
// the other three. Reports the bytes each player puts on the wire and receives, and the
// relay latency from a client's send to another client's handler (median and p99), for
// several frame lengths of the host (the server's game) and of the clients: 0 ms (busy
// polling: the transport alone), 1 ms and 16 ms (60 frames a second: each side takes its
// calls once a frame). With the host at 16 ms and the clients at 1 ms the figure is the
// server's share of the delay.

#include "net/ByteOrder.h"
#include "net/GameCalls.h"
#include "net/MessageId.h"
#include "net/MyServerNetworkSystem.h"
#include "net/NetPeer.h"
#include "net/NetworkBindings.h"
#include "net/NetworkEventListener.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <map>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

const int    kPlayers = 4;
const double kStatePeriodS = 0.1;    // ten states a second
const double kOperatePeriodS = 0.33; // about three commands a second
const double kRaceS = 5.0;           // measured race time
const int    kIpUdpHeaderBytes = 28; // IPv4 (20) and UDP (8) headers per datagram

struct RaceScreen : NetworkEventListener
{
    bool isRaceOnTop() const override { return true; }
};

std::uint16_t freePort()
{
    // The address keeps port 0, which makes bind choose a free port; getsockname reads back which
    // one. Closing the socket releases it for the server to open.
    const int   socketFd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
    close(socketFd);
    return ntohs(address.sin_port);
}

// Send times of every stamped record, by sender slot and stamp.
using SendTimes = std::map<std::pair<int, int>, Clock::time_point>;

// Slot stays -1 until the server's car index arrives. One stamp counter serves both states and
// commands, so a number is used once per player across the two. During set-up it also marks
// whether the join was sent.
struct Player
{
    NetPeer       peer;
    int           slot = -1; // given by the server
    int           stamp = 0; // next record number
    double        nextState = 0;
    double        nextOperate = 0;
    SystemAddress server;
};

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(fraction * values.size()))];
}

// Runs server and clients in one loop on one thread, so send and arrival times come from the same
// clock. Each record carries its stamp in a payload field that the handlers read back to find its
// send time. The arguments are the host's and the clients' frame lengths in milliseconds.
void BM_FourPlayerRace(benchmark::State& state)
{
    const int serverFrameMs = static_cast<int>(state.range(0));
    const int clientFrameMs = static_cast<int>(state.range(1));
    for (auto _ : state)
    {
        RaceScreen screen;
        NetworkBindings::setGamePort(freePort());
        NetworkBindings::setListener(&screen);
        NetworkBindings::setConsole([](const std::string&) {});
        MyServerNetworkSystem& server = MyServerNetworkSystem::instance();

        // The handlers below capture these by reference, so they are declared before the players
        // and outlive them.
        SendTimes                            stateSent, operateSent;
        std::vector<double>                  stateLatencyUs, operateLatencyUs;
        std::vector<std::unique_ptr<Player>> players;
        for (int i = 0; i < kPlayers; ++i)
        {
            // Held by pointer so that each Player stays at one address while the vector grows; the
            // handler for the car index keeps a reference to it.
            players.push_back(std::make_unique<Player>());
            Player& player = *players.back();
            player.peer.startup(1, 30, 0);
            player.server = SystemAddress(htonl(INADDR_LOOPBACK), NetworkBindings::gamePort());
            player.peer.registerRemoteCall(GameCalls::kNotifyCarIndex,
                                           [&player](const RemoteCallParameters& call)
                                           { player.slot = ByteOrder::getI32(call.input); });
            player.peer.registerRemoteCall(
                GameCalls::kPlayerStateSyncResponse,
                [&](const RemoteCallParameters& call)
                {
                    PlayerState received;
                    PlayerState::fromBytes(call.input, call.numberOfBitsOfData / 8, received);
                    // The stamp travels as the chassis x position: record 7 from slot 2 arrives as
                    // 7.0 and is looked up as {2, 7}. Whole numbers this small are exact in a
                    // float. Each receiving client adds its own sample, so one send can give
                    // three.
                    const auto sent = stateSent.find({received.carIndex, int(received.chassis.position[0])});
                    if (sent != stateSent.end())
                        stateLatencyUs.push_back(
                            std::chrono::duration<double, std::micro>(Clock::now() - sent->second).count());
                });
            player.peer.registerRemoteCall(
                GameCalls::kPlayerOperateResponse,
                [&](const RemoteCallParameters& call)
                {
                    PlayerOperate received;
                    PlayerOperate::fromBytes(call.input, call.numberOfBitsOfData / 8, received);
                    // Commands carry their stamp in the argument and have their own map, so a
                    // command is never matched to a state's send time.
                    const auto sent = operateSent.find({received.carIndex, int(received.argument)});
                    if (sent != operateSent.end())
                        operateLatencyUs.push_back(
                            std::chrono::duration<double, std::micro>(Clock::now() - sent->second).count());
                });
            player.peer.connect("127.0.0.1", NetworkBindings::gamePort(), 12, 500, 0);
        }
        // The server goes first, so what it relays can already be picked up by the clients in the
        // same pass.
        const auto pumpAll = [&]
        {
            server.update(0);
            for (auto& player : players)
                player->peer.receive();
        };
        const auto pumpClients = [&]
        {
            for (auto& player : players)
                player->peer.receive();
        };

        // Everyone connects and joins; the race starts.
        const auto setUpEnd = Clock::now() + std::chrono::seconds(5);
        bool       joined = false;
        while (!joined && Clock::now() < setUpEnd)
        {
            pumpAll();
            // Starts true for each pass and is cleared by any player still without a slot, so the
            // loop ends only once all four have one.
            joined = true;
            for (auto& player : players)
            {
                // The join waits for the connection and goes out once: setting the stamp to 1
                // stops later passes from repeating it while the slot is still -1. Race records
                // therefore start at stamp 1.
                if (player->peer.numberOfConnections() == 1 && player->slot < 0 && player->stamp == 0)
                {
                    PlayerInfo info;
                    info.setName("P");
                    info.setState("Ready");
                    const auto bytes = info.toBytes();
                    GameCalls::send(player->peer, GameCalls::kPlayerJoin, bytes.data(), bytes.size(),
                                    player->server, false);
                    player->stamp = 1;
                }
                joined = joined && player->slot >= 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!joined)
        {
            state.SkipWithError("the players could not join");
            break;
        }

        // The counters run from the peer's start, so these snapshots let connecting and joining be
        // subtracted from the race traffic.
        std::vector<NetPeer::Statistics> before;
        for (auto& player : players)
            before.push_back(player->peer.statistics());
        const NetPeer::Statistics serverBefore = server.peer().statistics();
        for (int i = 0; i < kPlayers; ++i)
        {
            // With four players the first states fall due at 0, 25, 50 and 75 ms.
            players[i]->nextState = kStatePeriodS * i / kPlayers; // staggered, as real cars are
            players[i]->nextOperate = kOperatePeriodS * i / kPlayers;
        }

        const Clock::time_point start = Clock::now();
        Clock::time_point       serverFrame = start, clientFrame = start;
        for (;;)
        {
            const double t = std::chrono::duration<double>(Clock::now() - start).count();
            if (t >= kRaceS)
                break;
            for (auto& player : players)
            {
                // At most one state per player goes out in a pass. The due time moves on by a
                // whole period instead of restarting from now, so a late pass does not lower the
                // rate: 5 s gives about 50 states per player.
                if (t >= player->nextState)
                {
                    PlayerState carState;
                    carState.carIndex = player->slot;
                    carState.chassis.position[0] = float(player->stamp);
                    // Noted before serialising and sending, so the latency includes both and the
                    // entry exists before a relay can arrive.
                    stateSent[{player->slot, player->stamp}] = Clock::now();
                    const auto bytes = carState.toBytes();
                    GameCalls::send(player->peer, GameCalls::kPlayerStateSync, bytes.data(), bytes.size(),
                                    player->server, false);
                    ++player->stamp;
                    player->nextState += kStatePeriodS;
                }
                if (t >= player->nextOperate)
                {
                    PlayerOperate operate;
                    operate.carIndex = player->slot;
                    // The stamp's parity picks command 0 or 1; receivers match on the argument,
                    // not on this.
                    operate.command = player->stamp % 2;
                    operate.argument = float(player->stamp);
                    operateSent[{player->slot, player->stamp}] = Clock::now();
                    const auto bytes = operate.toBytes();
                    GameCalls::send(player->peer, GameCalls::kPlayerOperateSync, bytes.data(), bytes.size(),
                                    player->server, false);
                    ++player->stamp;
                    player->nextOperate += kOperatePeriodS;
                }
            }
            // Each side takes its calls at its own frame's start.
            const Clock::time_point now = Clock::now();
            // Deadlines advance from the previous deadline, not from now, so a late frame does not
            // shift the later ones. A frame length of 0 leaves the deadline at the start, so every
            // pass takes calls.
            if (now >= serverFrame)
            {
                server.update(0);
                serverFrame += std::chrono::milliseconds(serverFrameMs);
            }
            if (now >= clientFrame)
            {
                pumpClients();
                clientFrame += std::chrono::milliseconds(clientFrameMs);
            }
            // Sleeps to the nearer deadline; if either side has 0 ms the loop spins. Sends are
            // also checked only on waking: with 16 ms on both sides, a state due at 25 ms leaves
            // at about 32 ms. That wait is not in the latency, whose clock starts at the actual
            // send.
            if (serverFrameMs > 0 && clientFrameMs > 0)
                std::this_thread::sleep_until(std::min(serverFrame, clientFrame));
        }
        // Taken before the drain below, so its 100 ms or more do not stretch the time the rates
        // are divided by.
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        for (int i = 0; i < 100; ++i) // late arrivals still count for latency
        {
            pumpAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }

        double up = 0, down = 0, wire = 0;
        for (int i = 0; i < kPlayers; ++i)
        {
            const NetPeer::Statistics now = players[i]->peer.statistics();
            const double              sent = double(now.bytesSent - before[i].bytesSent);
            const double              received = double(now.bytesReceived - before[i].bytesReceived);
            // Datagrams in both directions are charged: 50 sent and 150 received add 200 x 28 =
            // 5600 bytes.
            const double              headers = double(now.datagramsSent - before[i].datagramsSent +
                                          now.datagramsReceived - before[i].datagramsReceived) *
                                   kIpUdpHeaderBytes;
            up += sent;
            down += received;
            wire += sent + received + headers;
        }
        const NetPeer::Statistics serverNow = server.peer().statistics();
        // Covers the server's traffic with all four players together, so its rate below is not
        // divided by the player count.
        const double              serverWire = double(serverNow.bytesSent - serverBefore.bytesSent +
                                         serverNow.bytesReceived - serverBefore.bytesReceived) +
                                  double(serverNow.datagramsSent - serverBefore.datagramsSent +
                                         serverNow.datagramsReceived - serverBefore.datagramsReceived) *
                                      kIpUdpHeaderBytes;

        state.counters["player_up_Bps"] = up / kPlayers / elapsed;
        state.counters["player_down_Bps"] = down / kPlayers / elapsed;
        state.counters["player_wire_Bps"] = wire / kPlayers / elapsed;
        state.counters["server_wire_Bps"] = serverWire / elapsed;
        state.counters["state_median_us"] = percentile(stateLatencyUs, 0.5);
        state.counters["state_p99_us"] = percentile(stateLatencyUs, 0.99);
        state.counters["operate_median_us"] = percentile(operateLatencyUs, 0.5);
        state.counters["operate_p99_us"] = percentile(operateLatencyUs, 0.99);
        state.counters["states_relayed"] = double(stateLatencyUs.size());
        // Each state should reach the three other players: 200 sent means 600 expected. A lower
        // relayed count shows states that did not arrive in time or at all.
        state.counters["states_expected"] = double(stateSent.size() * (kPlayers - 1));

        // Clients go before the server, and the bindings are reset while the screen they point to
        // still exists. Destroying the instance gives the next pair of frame lengths a new server.
        players.clear();
        MyServerNetworkSystem::destroyInstance();
        NetworkBindings::reset();
    }
}
// One iteration is a whole race with many latency samples, so it is not repeated. Real time is
// reported because the loop sleeps through much of a run with non-zero frames, which CPU time
// would miss.
BENCHMARK(BM_FourPlayerRace)
    ->ArgNames({"host_frame_ms", "client_frame_ms"})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({16, 1})
    ->Args({16, 16})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace

BENCHMARK_MAIN();
