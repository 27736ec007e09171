// Server discovery, which broadcasts. It only ever runs inside network namespaces that these
// tests create: each test makes its namespaces, re-runs this executable (or the client
// driver) inside them with "ip netns exec", and removes them again. The parts that run inside
// (suite InNamespace) refuse to start anywhere they could reach a real interface.

#include "NetTestSupport.h"

#include "net/MyClientNetworkSystem.h"
#include "net/MyServerNetworkSystem.h"
#include "net/NetworkBindings.h"
#include "net/NetworkEventListener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
// Checks that a client finds a game server by broadcast, lists it once per pass and can then join
// it. The executable plays two parts: the Discovery tests build namespaces and start children, and
// the InNamespace tests run as those children, with this variable telling them apart. Results come
// back as exit codes and printed lines, since the two sides share no memory. Inside a child, one
// thread updates both server and client, so an answer arrives only while the run is being pumped.
const char* kChildFlag = "ZV_NETNS_CHILD"; // set for the runs inside a namespace
// Must stay above the longest run inside: ServeUntilJoined alone may wait 20000 ms for a player
// and then pump for 500 more.
const int   kChildMs = 30000;              // the longest a run inside may take

bool insideTestNamespace()
{
    // Only the variable's presence counts, so even a value of "0" means inside.
    return std::getenv(kChildFlag) != nullptr;
}

// Re-runs one InNamespace test of this executable inside a namespace; its exit code.
int runInside(const NetTest::NetNamespaces& namespaces, const std::string& where, const std::string& test)
{
    NetTest::ChildProcess child;
    // The text in test has to match the name of an InNamespace test exactly: by default gtest
    // treats a filter that matches nothing as a successful run.
    if (!child.start(namespaces.execIn(where, {NetTest::selfPath(), "--gtest_filter=InNamespace." + test}),
                     {{kChildFlag, "1"}}))
        return -1;
    const int code = child.wait(kChildMs);
    // Printed under the namespace's name, so a failed expectation inside can be read in the outer
    // run's output.
    for (const std::string& line : child.lines())
        std::printf("  [%s] %s\n", where.c_str(), line.c_str());
    return code;
}

// Use it directly in a test body, because GTEST_SKIP returns from the function it stands in. The
// set-up steps are joined with &&, so the first that fails stops the rest.
#define SKIP_UNLESS(made, namespaces)                                                                        \
    if (!(made))                                                                                             \
    GTEST_SKIP() << "network namespaces cannot be made here (root and iproute2 are needed): "                \
                 << (namespaces).error()

// Records the servers the client lists.
struct SearchScreen : NetworkEventListener
{
    struct Found
    {
        std::string name, ip;
        int         ping = 0, trackIndex = 0;
    };
    // One entry for each call, with no filtering here, so a server the client reports twice shows
    // up as two entries.
    std::vector<Found> found;
    bool               enteredWaitingRoom = false;
    int                listedPlayers = 0;

    void onServerFound(const std::string& name, const std::string& ip, int ping, int trackIndex) override
    {
        found.push_back({name, ip, ping, trackIndex});
    }
    void onEnterWaitingRoom() override { enteredWaitingRoom = true; }
    bool isWaitingRoomOnTop() const override { return enteredWaitingRoom; }
    void onPlayerList(const std::vector<PlayerInfo>& players) override
    {
        listedPlayers = int(players.size());
    }
};

// What every run inside needs: confinement checked, a profile for RaceSetup, bindings.
class InNamespaceRun
{
public:
    InNamespaceRun()
    {
        NetworkBindings::setListener(&screen);
        NetworkBindings::setConsole([](const std::string& line) { std::printf("%s", line.c_str()); });
    }
    ~InNamespaceRun()
    {
        // Both systems go while the listener and console are still set; the bindings are cleared
        // last, before screen itself is destroyed.
        MyClientNetworkSystem::destroyInstance();
        MyServerNetworkSystem::destroyInstance();
        NetworkBindings::reset();
    }
    void pump()
    {
        // Asking exists() first keeps pumping from creating a system: ServeUntilJoined has no
        // client, and only its server is updated.
        if (MyServerNetworkSystem::exists())
            MyServerNetworkSystem::instance().update(0.0f);
        if (MyClientNetworkSystem::exists())
            MyClientNetworkSystem::instance().update(0.0f);
    }
    // One discovery pass of pass milliseconds: the servers it listed.
    std::vector<SearchScreen::Found> discover(int passMs)
    {
        // Without this, a server found in an earlier pass would be counted again in one that
        // should list nothing.
        screen.found.clear();
        MyClientNetworkSystem::instance().discoverServers();
        // Runs for the whole pass even after a server is found, which gives a duplicate answer
        // time to show.
        NetTest::pumpFor(passMs, [this] { pump(); });
        return screen.found;
    }

    NetTest::ScratchProfileDir scratch;
    SearchScreen               screen;
};

// Belongs at the top of a test, before any network system exists. An ordinary run of the suite
// lacks the variable and skips; a run that has it but can see real interfaces fails instead.
#define REQUIRE_INSIDE_TEST_NAMESPACE()                                                                      \
    if (!insideTestNamespace())                                                                              \
        GTEST_SKIP() << "runs only inside the namespaces the Discovery tests make";                          \
    ASSERT_TRUE(NetTest::confinedToTestNamespace()) << "refusing to broadcast: real interfaces are visible"
} // namespace

// ---- the tests, run from the ordinary suite --------------------------------------------

TEST(Discovery, FindsServerOnLoopbackOncePerPass)
{
    if (insideTestNamespace())
        GTEST_SKIP();
    NetTest::NetNamespaces namespaces;
    SKIP_UNLESS(namespaces.add("lo"), namespaces);
    EXPECT_EQ(runInside(namespaces, "lo", "LoopbackDiscovery"), 0);
}

TEST(Discovery, ServerOnThisMachineAnsweringTwiceIsListedOnce)
{
    if (insideTestNamespace())
        GTEST_SKIP();
    NetTest::NetNamespaces namespaces;
    SKIP_UNLESS(namespaces.add("a") && namespaces.add("b") &&
                    namespaces.link("a", "10.77.0.1/24", "b", "10.77.0.2/24") &&
                    namespaces.routeLimitedBroadcast("a"),
                namespaces);
    EXPECT_EQ(runInside(namespaces, "a", "BroadcastAndLoopbackAnswersListedOnce"), 0);
}

// Server in one namespace, client in another, joined by a veth pair: the client finds the
// server by broadcast and joins it. Without a route for 255.255.255.255 only the interface's
// own broadcast address (10.77.0.255) reaches the server.
class DiscoveryOverVeth : public ::testing::TestWithParam<bool>
{
};

TEST_P(DiscoveryOverVeth, ClientFindsServerByBroadcastAndJoins)
{
    if (insideTestNamespace())
        GTEST_SKIP();
    const bool             limitedRoute = GetParam();
    NetTest::NetNamespaces namespaces;
    // The route goes into "b", where the client broadcasts from. With limitedRoute false the last
    // condition is true at once and no route is added.
    SKIP_UNLESS(namespaces.add("a") && namespaces.add("b") &&
                    namespaces.link("a", "10.77.0.1/24", "b", "10.77.0.2/24") &&
                    (!limitedRoute || namespaces.routeLimitedBroadcast("b")),
                namespaces);

    NetTest::ChildProcess server;
    ASSERT_TRUE(server.start(
        namespaces.execIn("a", {NetTest::selfPath(), "--gtest_filter=InNamespace.ServeUntilJoined"}),
        {{kChildFlag, "1"}}));
    // The child prints this once its server exists, so the first search is not sent too early.
    ASSERT_TRUE(server.waitFor("serving", 10000)) << "the server did not start";

    NetTest::ChildProcess client;
    ASSERT_TRUE(client.start(namespaces.execIn("b", {ZV_NET_DRIVER}), {{kChildFlag, "1"}}));
    ASSERT_TRUE(client.waitFor("@ ready", 10000));
    bool found = false;
    // A broadcast may be lost, so it is repeated: up to ten passes of a second each, ending at the
    // first answer.
    for (int pass = 0; pass < 10 && !found; ++pass)
    {
        client.sendLine("discover");
        found = client.waitFor("@ found [5_1018] 10.77.0.1 ", 1000);
    }
    ASSERT_TRUE(found) << "no answer to the broadcast";
    EXPECT_EQ(client.count("@ refused"), 0);
    client.sendLine("connect 10.77.0.1");
    ASSERT_TRUE(client.waitFor("@ waitingroom", 10000));
    client.sendLine("join Remote UPG06000 UnReady");
    EXPECT_TRUE(client.waitFor("@ list 1 Remote/0/UnReady", 10000));
    // The server's half of the verdict: the child exits with 0 only if it saw one player, coming
    // from 10.77.0.2.
    EXPECT_EQ(server.wait(kChildMs), 0);
    for (const std::string& line : server.lines())
        std::printf("  [a] %s\n", line.c_str());
}

INSTANTIATE_TEST_SUITE_P(LimitedBroadcastRoute, DiscoveryOverVeth, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? std::string("Routed") : std::string("NotRouted"); });

TEST(Discovery, ClientDriverRefusesToDiscoverOutsideANamespace)
{
    // The second condition covers a suite that is itself run in a confined namespace, where the
    // driver would have no reason to refuse.
    if (insideTestNamespace() || NetTest::confinedToTestNamespace())
        GTEST_SKIP();
    NetTest::ChildProcess client;
    ASSERT_TRUE(client.start({ZV_NET_DRIVER}));
    ASSERT_TRUE(client.waitFor("@ ready", 10000));
    client.sendLine("discover");
    EXPECT_TRUE(client.waitFor("@ refused discover", 5000));
}

// ---- the runs inside a namespace -------------------------------------------------------

TEST(InNamespace, LoopbackDiscovery)
{
    REQUIRE_INSIDE_TEST_NAMESPACE();
    InNamespaceRun         run;
    MyServerNetworkSystem& server = MyServerNetworkSystem::instance(); // the real port, 60001
    MyClientNetworkSystem::instance();

    EXPECT_TRUE(run.discover(400).empty()) << "a server answering its start-up text is not listed";

    struct Case
    {
        int         trackIndex;
        std::size_t listed;
        const char* name;
    };
    // Tracks 0 and 10 are the ends of the range that is listed; -1 and 11 lie just outside it.
    const Case cases[] = {{3, 1, "3_1008"}, {0, 1, ""}, {-1, 0, ""}, {11, 0, ""}, {10, 1, "10_2003"}};
    for (const Case& c : cases)
    {
        server.setDiscoveryTrackIndex(c.trackIndex);
        const auto found = run.discover(400);
        // Fatal, because the checks below read found[0].
        ASSERT_EQ(found.size(), c.listed) << "track " << c.trackIndex;
        if (c.listed == 0)
            continue;
        EXPECT_EQ(found[0].ip, "127.0.0.1");
        EXPECT_EQ(found[0].name, c.name);
        EXPECT_EQ(found[0].trackIndex, c.trackIndex);
        EXPECT_GE(found[0].ping, 0);
        // An answer counted in this pass cannot have taken longer than the pass itself.
        EXPECT_LT(found[0].ping, 400);
    }
}

TEST(InNamespace, BroadcastAndLoopbackAnswersListedOnce)
{
    REQUIRE_INSIDE_TEST_NAMESPACE();
    InNamespaceRun run;
    int            pings = 0;
    // Replaces the console that InNamespaceRun set, so it has to follow run's construction. Each
    // line equal to the ping text adds one.
    NetworkBindings::setConsole([&pings](const std::string& line)
                                { pings += line == "server:some one ping server!\n"; });
    MyServerNetworkSystem::instance().setDiscoveryTrackIndex(2);
    MyClientNetworkSystem::instance();
    const auto found = run.discover(500);
    // Read before the second pass, whose pings would add to the count.
    EXPECT_EQ(pings, 3) << "255.255.255.255, 10.77.0.255 and 127.0.0.1 all reach the server";
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, "2_1005");
    EXPECT_EQ(MyClientNetworkSystem::instance().discovered().size(), 1u);
    // Duplicates are dropped within a pass only; the client does not hold back a server because an
    // earlier pass listed it.
    EXPECT_EQ(run.discover(500).size(), 1u) << "a new pass lists it again";
}

TEST(InNamespace, ServeUntilJoined)
{
    REQUIRE_INSIDE_TEST_NAMESPACE();
    InNamespaceRun         run;
    MyServerNetworkSystem& server = MyServerNetworkSystem::instance();
    server.setDiscoveryTrackIndex(5);
    std::printf("serving\n");
    // Output to a pipe is held in a buffer, so without the flush the parent would wait for
    // "serving" in vain.
    std::fflush(stdout);
    ASSERT_TRUE(NetTest::pumpUntil([&] { return server.players().size() == 1; }, 20000, [&] { run.pump(); }));
    EXPECT_EQ(server.players().begin()->first.compare(0, 10, "10.77.0.2:"), 0)
        << server.players().begin()->first;
    NetTest::pumpFor(500, [&] { run.pump(); }); // let the list reach the client
}
