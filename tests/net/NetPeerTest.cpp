// The transport over loopback: connections with their limit, unconnected pings, named
// calls with their targets and reliabilities, closing, and keeping connections alive while
// the game thread is busy. Every peer binds an ephemeral port on 127.0.0.1 traffic only.

#include "NetTestSupport.h"

#include "net/ByteOrder.h"
#include "net/MessageId.h"
#include "net/NetPeer.h"
#include "net/NetWire.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
const char* kLoopback = "127.0.0.1";

// A peer that keeps every packet it receives, and the calls its handlers saw.
struct TestPeer
{
    NetPeer                  peer;
    std::vector<NetPacket>   packets;
    std::vector<std::string> calls; // "name:bytes"

    // Port 0 lets the system pick a free port, which localPort() reports afterwards, so tests can
    // run side by side without clashing. Nothing else is set up when startup fails, and callers
    // check the result.
    bool start(unsigned maxConnections, unsigned maxIncoming)
    {
        if (!peer.startup(maxConnections, 30, 0))
            return false;
        peer.setMaximumIncomingConnections(maxIncoming);
        return true;
    }
    // The handler captures this, so a TestPeer must stay at one address once it listens. The
    // fixture holds its clients through unique_ptr for that reason.
    void listen(const std::string& name)
    {
        peer.registerRemoteCall(name,
                                [this, name](const RemoteCallParameters& call)
                                {
                                    // The length arrives in bits and is divided by 8, so a
                                    // trailing partial byte would be cut off: 12 bits would record
                                    // one byte. Calls sent through call() are whole bytes and lose
                                    // nothing.
                                    calls.push_back(name + ":" +
                                                    std::string(reinterpret_cast<const char*>(call.input),
                                                                call.numberOfBitsOfData / 8));
                                });
    }
    void pump()
    {
        // Drains the queue until receive() returns null. Registered handlers run inside receive(),
        // so this loop fills calls as well as packets.
        while (auto packet = peer.receive())
            packets.push_back(*packet);
    }
    int count(std::uint8_t id) const
    {
        // The first byte of a packet is its message id, so empty packets are skipped before it is
        // read. Packets are never removed, which makes this a total since the start of the test,
        // not since the last pump.
        int n = 0;
        for (const NetPacket& packet : packets)
            n += !packet.data.empty() && packet.data[0] == id;
        return n;
    }
    // Returns the first match in arrival order, or null. The pointer points into packets, so a
    // later pump that appends a packet may leave it dangling; use it before pumping again.
    const NetPacket* find(std::uint8_t id) const
    {
        for (const NetPacket& packet : packets)
            if (!packet.data.empty() && packet.data[0] == id)
                return &packet;
        return nullptr;
    }
    bool call(const std::string& name, const std::string& text, const SystemAddress& target, bool broadcast,
              PacketReliability reliability = RELIABLE_ORDERED)
    {
        // The size is passed in bits: "alive" goes out as 5 * 8 = 40. No terminating zero is sent.
        return peer.remoteCall(name, text.data(), static_cast<std::uint32_t>(text.size() * 8), HIGH_PRIORITY,
                               reliability, 0, target, broadcast);
    }
};

class NetPeerTest : public ::testing::Test
{
protected:
    // Four connections, all of them open to incoming clients, so the fifth client is the first one
    // over the limit. A failure here is fatal and keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(server.start(4, 4)); }

    std::uint16_t serverPort() { return server.peer.localPort(); }

    // Pumps the server and every client until done() or timeoutMs.
    bool until(const std::function<bool()>& done, int timeoutMs = 3000)
    {
        return NetTest::pumpUntil(done, timeoutMs, [this] { pumpAll(); });
    }
    // Runs everything on the test's own thread. A test that needs one side to stay idle must pump
    // the other side directly instead of using this or until().
    void pumpAll()
    {
        server.pump();
        for (auto& client : clients)
            client->pump();
    }
    TestPeer& addClient()
    {
        // The vector may reallocate as clients are added, but the TestPeer objects stay where they
        // are, so references returned earlier remain valid.
        clients.push_back(std::make_unique<TestPeer>());
        // One outgoing connection and no incoming ones. EXPECT is used because ASSERT returns
        // without a value and cannot be used in a function that returns a reference.
        EXPECT_TRUE(clients.back()->start(1, 0));
        return *clients.back();
    }
    // A client connected and greeted by the server.
    TestPeer& connectedClient()
    {
        TestPeer& client = addClient();
        // The server's packets pile up over the test, so the count before connecting is the
        // baseline. For the third client it is 2, and the wait below ends at 3.
        const int accepted = server.count(ID_NEW_INCOMING_CONNECTION);
        EXPECT_TRUE(client.peer.connect(kLoopback, serverPort(), 12, 500, 0));
        // Waits for both sides, since they learn of the connection separately. With only the
        // client's acceptance, a call the server sends right afterwards could come before the
        // server counts this client.
        EXPECT_TRUE(until(
            [&]
            {
                return client.count(ID_CONNECTION_REQUEST_ACCEPTED) == 1 &&
                       server.count(ID_NEW_INCOMING_CONNECTION) == accepted + 1;
            }));
        return client;
    }
    // The address under which the server sees this client. It can be built from the client's local
    // port because loopback traffic is not translated on the way.
    SystemAddress addressOf(TestPeer& client)
    {
        SystemAddress address;
        SystemAddress::fromIp(kLoopback, client.peer.localPort(), address);
        return address;
    }

    TestPeer                               server;
    // Declared after server, so the clients are destroyed first, while the server still exists.
    std::vector<std::unique_ptr<TestPeer>> clients;
};
} // namespace

TEST_F(NetPeerTest, ConnectionGivesBothSidesAddressAndGuid)
{
    TestPeer&        client = connectedClient();
    const NetPacket* accepted = client.find(ID_CONNECTION_REQUEST_ACCEPTED);
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->guid, server.peer.guid());
    EXPECT_EQ(accepted->systemAddress.toString(), "127.0.0.1:" + std::to_string(serverPort()));

    const NetPacket* incoming = server.find(ID_NEW_INCOMING_CONNECTION);
    ASSERT_NE(incoming, nullptr);
    EXPECT_EQ(incoming->guid, client.peer.guid());
    EXPECT_EQ(incoming->systemAddress, addressOf(client));
    EXPECT_EQ(server.peer.numberOfConnections(), 1u);
    EXPECT_FALSE(client.peer.connect(kLoopback, serverPort(), 12, 500, 0)) << "already connected";
    EXPECT_FALSE(client.peer.connect("not-an-address", serverPort(), 12, 500, 0));
}

TEST_F(NetPeerTest, CallsReachOneAllOrAllButOne)
{
    // A braced list is evaluated from left to right, so peers[i] is the client that connected as
    // number i and matches expected[i].
    TestPeer* peers[3] = {&connectedClient(), &connectedClient(), &connectedClient()};
    for (TestPeer* client : peers)
        client->listen("Echo");
    const SystemAddress second = addressOf(*peers[1]);

    struct Case
    {
        const char*   what;
        SystemAddress target;
        // Changes the meaning of target: false sends to target alone, true sends to everyone
        // except target. An unassigned target excludes nobody, so true then reaches all.
        bool          broadcast;
        int           expected[3]; // calls each client gets
    };
    const Case cases[] = {
        {"one", second, false, {0, 1, 0}},
        {"all but one", second, true, {1, 0, 1}},
        {"all", UNASSIGNED_SYSTEM_ADDRESS, true, {1, 1, 1}},
    };
    for (const Case& c : cases)
    {
        // Each case counts from zero; otherwise calls from the previous case would satisfy the
        // wait below.
        for (TestPeer* client : peers)
            client->calls.clear();
        ASSERT_TRUE(server.call("Echo", c.what, c.target, c.broadcast)) << c.what;
        const int total = c.expected[0] + c.expected[1] + c.expected[2];
        // Waits for the sum only: "all but one" gives 1 + 0 + 1 = 2. The sum cannot tell who
        // received the calls, so the loop below checks each client.
        ASSERT_TRUE(until(
            [&] {
                return int(peers[0]->calls.size() + peers[1]->calls.size() + peers[2]->calls.size()) == total;
            }))
            << c.what;
        // The wait above ends as soon as the total is reached, so a surplus call still under way
        // would go unnoticed without this extra time.
        NetTest::pumpFor(50, [this] { pumpAll(); }); // nothing more arrives
        for (int i = 0; i < 3; ++i)
        {
            // Fatal on purpose: it stops the test before calls[0] could be read from an empty
            // vector.
            ASSERT_EQ(int(peers[i]->calls.size()), c.expected[i]) << c.what << ", client " << i;
            if (c.expected[i])
            {
                EXPECT_EQ(peers[i]->calls[0], std::string("Echo:") + c.what);
            }
        }
    }
    EXPECT_FALSE(server.call("Echo", "x", UNASSIGNED_SYSTEM_ADDRESS, false))
        << "one unassigned system is nobody";
}

TEST_F(NetPeerTest, ReceiveRunsPendingCallsOnTheCallingThreadFirst)
{
    TestPeer&       client = connectedClient();
    std::thread::id handlerThread;
    // Also serves as the arrival flag: it stays 0 until the handler has run.
    std::uint32_t   bits = 0;
    client.peer.registerRemoteCall("Probe",
                                   [&](const RemoteCallParameters& call)
                                   {
                                       handlerThread = std::this_thread::get_id();
                                       bits = call.numberOfBitsOfData;
                                       EXPECT_EQ(call.senderGuid, server.peer.guid());
                                       EXPECT_EQ(call.recipient, &client.peer);
                                   });
    const std::uint8_t record[2] = {0xFF, 0x0F};
    // The client has no handler by this name. The call goes ahead of "Probe" with the same
    // ordering, so the test also shows that an unknown call does not hold up the next one.
    ASSERT_TRUE(server.peer.remoteCall("Nobody", record, 16, HIGH_PRIORITY, RELIABLE_ORDERED, 0,
                                       UNASSIGNED_SYSTEM_ADDRESS, true));
    // 12 bits are one and a half bytes. The count must arrive as 12, not rounded up to 16.
    ASSERT_TRUE(server.peer.remoteCall("Probe", record, 12, HIGH_PRIORITY, RELIABLE_ORDERED, 0,
                                       UNASSIGNED_SYSTEM_ADDRESS, true));
    // Calls never come back as packets: receive() runs them and returns nothing.
    ASSERT_TRUE(NetTest::pumpUntil([&] { return client.peer.receive() == nullptr && bits != 0; }, 3000));
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    EXPECT_EQ(bits, 12u);
}

TEST_F(NetPeerTest, FifthConnectionIsRefusedAtOnce)
{
    // Takes all four slots that SetUp opened. Each client is fully connected before the next one
    // starts.
    for (int i = 0; i < 4; ++i)
        connectedClient();
    TestPeer& fifth = addClient();
    ASSERT_TRUE(fifth.peer.connect(kLoopback, serverPort(), 12, 500, 0));
    EXPECT_EQ(fifth.peer.numberOfConnections(), 0u) << "still connecting";
    // Refused with a reason long before twelve attempts (6 s) or a time-out would end it.
    ASSERT_TRUE(until([&] { return fifth.count(ID_NO_FREE_INCOMING_CONNECTIONS) == 1; }, 2000));
    EXPECT_EQ(fifth.count(ID_CONNECTION_REQUEST_ACCEPTED), 0);
    EXPECT_EQ(server.count(ID_NEW_INCOMING_CONNECTION), 4);
    EXPECT_EQ(server.peer.numberOfConnections(), 4u);
}

TEST_F(NetPeerTest, PongCarriesSendTimeAndAnswerOnlyWhileAccepting)
{
    const std::uint8_t answer[4] = {5, 0, 0, 0};
    server.peer.setOfflinePingResponse(answer, sizeof answer);
    TestPeer&           searcher = addClient();
    const std::uint64_t before = NetPeer::getTime();
    ASSERT_TRUE(searcher.peer.ping(kLoopback, serverPort(), true));
    ASSERT_TRUE(until([&] { return searcher.count(ID_PONG) == 1; }));
    const NetPacket* pong = searcher.find(ID_PONG);
    // One id byte, eight bytes of send time, then the answer. The time therefore starts at index 1
    // and the answer's first byte, 5, is at index 9.
    ASSERT_EQ(pong->data.size(), 9u + 4u);
    const std::uint64_t sent = ByteOrder::getU64(&pong->data[1]);
    // The time must lie between the reading taken before the ping and the one taken now. Both
    // peers run in this process, so the readings are comparable.
    EXPECT_GE(sent, before);
    EXPECT_LE(sent, NetPeer::getTime());
    EXPECT_EQ(pong->data[9], 5);
    EXPECT_EQ(pong->guid, server.peer.guid());
    // The ping is also handed to the server's game as a packet, besides being answered.
    EXPECT_EQ(server.count(ID_PING_OPEN_CONNECTIONS), 1);

    // Fills the server. The searcher only pings and never connects, so it takes none of the four
    // slots.
    for (int i = 0; i < 4; ++i)
        connectedClient();
    ASSERT_TRUE(searcher.peer.ping(kLoopback, serverPort(), true));
    // Silence has no event to wait for, so the test allows a fixed time in which a wrong answer
    // would show up.
    NetTest::pumpFor(300, [this] { pumpAll(); });
    EXPECT_EQ(searcher.count(ID_PONG), 1) << "a full server stays silent";
    ASSERT_TRUE(searcher.peer.ping(kLoopback, serverPort(), false));
    EXPECT_TRUE(until([&] { return searcher.count(ID_PONG) == 2; })) << "an ordinary ping is always answered";

    // clients[0] is the searcher, so clients[1] is the first connected one. SystemAddress takes
    // the IP in network byte order but the port in host order.
    clients[1]->peer.closeConnection(SystemAddress(htonl(INADDR_LOOPBACK), serverPort()), true);
    // The server has to notice the departure before the next ping, or it might still count itself
    // full and stay silent.
    ASSERT_TRUE(until([&] { return server.count(ID_DISCONNECTION_NOTIFICATION) == 1; }));
    ASSERT_TRUE(searcher.peer.ping(kLoopback, serverPort(), true));
    EXPECT_TRUE(until([&] { return searcher.count(ID_PONG) == 3; })) << "room again: answered";
}

TEST_F(NetPeerTest, ClosingNotifiesTheOtherSide)
{
    TestPeer& leaving = connectedClient();
    TestPeer& staying = connectedClient();
    leaving.peer.closeConnection(SystemAddress(htonl(INADDR_LOOPBACK), serverPort()), true);
    ASSERT_TRUE(until([&] { return server.count(ID_DISCONNECTION_NOTIFICATION) == 1; }));
    EXPECT_EQ(server.find(ID_DISCONNECTION_NOTIFICATION)->systemAddress, addressOf(leaving));
    EXPECT_EQ(leaving.count(ID_DISCONNECTION_NOTIFICATION), 0) << "the side that closes hears nothing";

    // The other client is still connected here. It must be told of the shutdown with a
    // notification, not find out through a lost connection.
    server.peer.shutdown(300);
    EXPECT_FALSE(server.peer.isActive());
    // until() goes on pumping the stopped server too, so receive() is also called on an inactive
    // peer here.
    ASSERT_TRUE(until([&] { return staying.count(ID_DISCONNECTION_NOTIFICATION) == 1; }));
    EXPECT_EQ(staying.count(ID_CONNECTION_LOST), 0);
}

TEST_F(NetPeerTest, ConnectionSurvivesAGameThreadBusyForLongerThanTheTimeout)
{
    // Set before the client connects, so the connection has the short time-out from its start.
    server.peer.setTimeoutTime(1000); // the server drops a client that is silent for 1 s
    TestPeer& client = addClient();
    ASSERT_TRUE(client.peer.connect(kLoopback, serverPort(), 12, 500, 1000));
    ASSERT_TRUE(until([&] { return client.count(ID_CONNECTION_REQUEST_ACCEPTED) == 1; }));
    client.listen("AfterLoading");

    // The client's game thread loads a track for three time-outs and never calls receive();
    // the server's game goes on as usual, keeping its connections busy.
    NetTest::pumpFor(3000,
                     [this]
                     {
                         // Pumps the server alone. pumpAll() would call the client's receive() and
                         // defeat the purpose of the test.
                         server.pump();
                         // The client has no handler for "Tick", so these calls never appear in
                         // client.calls, and the wait for exactly one call below stays exact.
                         server.call("Tick", "t", UNASSIGNED_SYSTEM_ADDRESS, true, UNRELIABLE_SEQUENCED);
                     });

    // Arrives only if the connection outlived the pause; the checks on ID_CONNECTION_LOST then
    // confirm that neither side reported a loss.
    ASSERT_TRUE(server.call("AfterLoading", "ok", UNASSIGNED_SYSTEM_ADDRESS, true));
    ASSERT_TRUE(until([&] { return client.calls.size() == 1; }));
    EXPECT_EQ(client.count(ID_CONNECTION_LOST), 0);
    EXPECT_EQ(server.count(ID_CONNECTION_LOST), 0);
}

TEST_F(NetPeerTest, ConnectingToNobodyFailsAfterTheAttempts)
{
    TestPeer&           client = addClient();
    const std::uint64_t start = NetPeer::getTime();
    ASSERT_TRUE(client.peer.connect(kLoopback, NetTest::freeUdpPort(), 4, 100, 0));
    ASSERT_TRUE(until([&] { return client.count(ID_CONNECTION_ATTEMPT_FAILED) == 1; }, 3000));
    // Four attempts at 100 ms make 400 ms; the bound leaves 10 ms for timer inaccuracy.
    EXPECT_GE(NetPeer::getTime() - start, 390u) << "four attempts, 100 ms apart";
    // The slot is free again: a new attempt is possible.
    EXPECT_TRUE(client.peer.connect(kLoopback, serverPort(), 12, 500, 0));
}

// A hand-made client speaking our frames over raw ENet, for what a well-behaved peer never
// sends: stale sequence numbers and broken frames.
class RawEnetClient
{
public:
    // Only starts the connection. ENet completes the handshake while the host is serviced, so
    // connected() must succeed before send() is used.
    explicit RawEnetClient(std::uint16_t port)
    {
        mHost = enet_host_create(nullptr, 1, NetWire::channelCount(), 0, 0);
        ENetAddress address;
        enet_address_set_host_ip(&address, kLoopback);
        address.port = port;
        mPeer = mHost ? enet_host_connect(mHost, &address, NetWire::channelCount(), 0) : nullptr;
    }
    ~RawEnetClient()
    {
        // Destroying the host also frees its peers, so mPeer needs no release of its own.
        if (mHost)
            enet_host_destroy(mHost);
    }
    // The pump argument drives the peer under test while this side services its own host.
    bool connected(const std::function<void()>& pump)
    {
        return NetTest::pumpUntil(
            [&]
            {
                ENetEvent event;
                // A time-out of 0 makes each call return at once, so the loop drains what is there
                // without blocking. A received packet belongs to the caller and has to be
                // destroyed.
                while (enet_host_service(mHost, &event, 0) > 0)
                {
                    if (event.type == ENET_EVENT_TYPE_CONNECT)
                        mConnected = true;
                    else if (event.type == ENET_EVENT_TYPE_RECEIVE)
                        enet_packet_destroy(event.packet);
                }
                return mConnected;
            },
            3000, pump);
    }
    void send(const std::vector<std::uint8_t>& frame, std::uint8_t channel, bool reliable)
    {
        // ENet copies the frame, so a temporary vector is fine. Unreliable frames are marked
        // unsequenced so that ENet itself does not discard late ones; dropping them is then left
        // to the peer under test.
        ENetPacket* packet = enet_packet_create(
            frame.data(), frame.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
        enet_peer_send(mPeer, channel, packet);
        // Sends now instead of at the next service call, so frames leave in the order in which the
        // test wrote them.
        enet_host_flush(mHost);
    }
    // Keeps the ENet side of the connection running after the handshake and throws away whatever
    // the server sends.
    void service()
    {
        ENetEvent event;
        while (enet_host_service(mHost, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
    }

private:
    ENetHost* mHost = nullptr;    // our own ENet host
    ENetPeer* mPeer = nullptr;    // the connection to the peer under test
    bool      mConnected = false; // ENet connected
};

TEST_F(NetPeerTest, SequencedCallsOlderThanTheNewestAreDropped)
{
    server.listen("State");
    RawEnetClient raw(serverPort());
    ASSERT_TRUE(raw.connected([this] { server.pump(); }));
    // An ENet connection alone is not yet a client to the server: the test introduces itself with
    // a hello frame and waits for the server to announce it.
    raw.send(NetWire::encodeHello(99), NetWire::reliableChannel(0), true);
    ASSERT_TRUE(until([&] { return server.count(ID_NEW_INCOMING_CONNECTION) == 1; }));

    const std::uint8_t unreliable = NetWire::unreliableChannel(0);
    // The length of 8 bits covers exactly the one character of each text.
    const auto         state = [](std::uint32_t sequence, const char* text)
    { return NetWire::encodeCall("State", sequence, text, 8); };
    // The newest number becomes 5. Then 3 is older and the second 5 is not newer, so both are
    // dropped, while 6 passes. The reliable call passes with number 1 although 6 has been seen.
    raw.send(state(5, "5"), unreliable, false);
    raw.send(state(3, "3"), unreliable, false); // late: older than 5
    raw.send(state(5, "d"), unreliable, false); // duplicate number
    raw.send(state(6, "6"), unreliable, false);
    raw.send(state(1, "r"), NetWire::reliableChannel(0), true); // reliable calls are not sequenced
    ASSERT_TRUE(until([&] { return server.calls.size() >= 3; }));
    // Gives a call that should have been dropped time to appear before the exact comparison.
    NetTest::pumpFor(100,
                     [&]
                     {
                         raw.service();
                         server.pump();
                     });
    // Compares the whole list, so a missing, surplus or reordered call fails the test.
    EXPECT_EQ(server.calls, (std::vector<std::string>{"State:5", "State:6", "State:r"}));
}

TEST_F(NetPeerTest, MalformedFramesAndDatagramsDoNoHarm)
{
    server.listen("Ping");
    RawEnetClient raw(serverPort());
    ASSERT_TRUE(raw.connected([this] { server.pump(); }));
    raw.send(NetWire::encodeHello(7), NetWire::reliableChannel(0), true);
    ASSERT_TRUE(until([&] { return server.count(ID_NEW_INCOMING_CONNECTION) == 1; }));
    // The second byte announces 200 bytes of name, but only one follows. The server must report
    // the frame as ID_MODIFIED_PACKET instead of reading past its end.
    raw.send({3, 200, 'x'}, NetWire::reliableChannel(0), true); // a call frame that lies about its name
    ASSERT_TRUE(until([&] { return server.count(ID_MODIFIED_PACKET) == 1; }));

    // Raw datagrams, ours by their magic and otherwise random, straight at the server's socket.
    const int   socketFd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(serverPort());
    // A fixed seed, and a generator whose output the standard defines, give the same datagrams on
    // each run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int i = 0; i < 400; ++i)
    {
        // Lengths run from 0 to 599, so empty datagrams are included.
        std::vector<std::uint8_t> junk(random() % 600);
        for (auto& byte : junk)
            byte = static_cast<std::uint8_t>(random());
        // Random bytes would hardly ever begin with the magic. Every second datagram gets it if at
        // least one byte remains after the four, so the code behind the magic check is exercised
        // too.
        if (i % 2 == 0 && junk.size() >= 5)
            std::memcpy(junk.data(), "ZVN1", 4);
        sendto(socketFd, junk.data(), junk.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    close(socketFd);

    // Still serving: a new client connects and its call arrives.
    TestPeer& client = connectedClient();
    ASSERT_TRUE(client.call("Ping", "alive", SystemAddress(htonl(INADDR_LOOPBACK), serverPort()), false));
    // Exactly one call also shows that none of the junk had reached the "Ping" handler.
    EXPECT_TRUE(until([&] { return server.calls.size() == 1; }));
}

TEST_F(NetPeerTest, StartupFailsWhenThePortIsTaken)
{
    // A second server on the game port must fail loudly, not share the port and steal datagrams.
    NetPeer second;
    EXPECT_FALSE(second.startup(4, 30, serverPort()));
    EXPECT_FALSE(second.isActive());
    // Refused although port 0 would always find a free port, so the cause is the running peer and
    // not a port conflict.
    EXPECT_FALSE(server.peer.startup(4, 30, 0)) << "a running peer cannot be started again";
}
