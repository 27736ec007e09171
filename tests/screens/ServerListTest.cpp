#include "screens/ServerList.h"

#include <gtest/gtest.h>

namespace
{
const char* const kRemind = "Please Choose a Server!!\n";

ServerEntry server(const std::string& name, const std::string& ip, int ping = 3, int trackIndex = 1)
{
    return {name, ip, ping, trackIndex};
}
} // namespace

// Two answers from the same machine (a host seen by broadcast and by loopback, or a restarted
// server with a new identity) make one row: the first one's.
TEST(ServerListTest, OneRowPerAddressTheFirstAnswerKept)
{
    ServerList list;
    EXPECT_TRUE(list.add(server("1_1002", "10.77.0.1", 2, 1)));
    EXPECT_FALSE(list.add(server("5_1018", "10.77.0.1", 7, 5)));
    EXPECT_TRUE(list.add(server("3_1008", "10.77.0.2", 4, 3)));
    ASSERT_EQ(2u, list.entries().size());
    EXPECT_EQ("1_1002", list.entries()[0].name);
    EXPECT_EQ(2, list.entries()[0].ping);
    EXPECT_EQ("10.77.0.2", list.entries()[1].ip);
    // The refused duplicate did not take the choice either.
    EXPECT_EQ("10.77.0.2", list.chosen().ip);
    EXPECT_EQ(3, list.chosen().trackIndex);
}

TEST(ServerListTest, NewestIsChosenUntilThePlayerPicksARow)
{
    ServerList list;
    list.add(server("1_1002", "10.77.0.1"));
    list.add(server("2_1005", "10.77.0.2"));
    EXPECT_EQ("10.77.0.2", list.chosen().ip);
    list.choose(0);
    EXPECT_EQ("10.77.0.1", list.chosen().ip);
    list.choose(2); // no such row
    EXPECT_EQ("10.77.0.1", list.chosen().ip);
    // A rescan empties the list but Join keeps its server.
    list.clear();
    EXPECT_TRUE(list.entries().empty());
    EXPECT_EQ("10.77.0.1", list.chosen().ip);
    EXPECT_EQ("", list.joinRefusal());
    // The server answers again and comes back at the end of the list.
    EXPECT_TRUE(list.add(server("1_1002", "10.77.0.1")));
}

TEST(ServerListTest, JoinNeedsAChosenServerWithAName)
{
    ServerList nothing;
    EXPECT_EQ(kRemind, nothing.joinRefusal());

    ServerList trackZero; // listed under the empty name
    trackZero.add(server("", "10.77.0.3", 1, 0));
    EXPECT_EQ(1u, trackZero.entries().size());
    EXPECT_EQ(kRemind, trackZero.joinRefusal());

    ServerList clicked; // a click that left no row selected
    clicked.add(server("4_1010", "10.77.0.4", 5, 4));
    EXPECT_EQ("", clicked.joinRefusal());
    clicked.forgetChosenName();
    EXPECT_EQ(kRemind, clicked.joinRefusal());
    EXPECT_EQ("10.77.0.4", clicked.chosen().ip); // only the name goes
    clicked.choose(0);
    EXPECT_EQ("", clicked.joinRefusal());
}

TEST(ServerListTest, PingColumnText)
{
    EXPECT_EQ("3ms", ServerList::pingText(3));
    EXPECT_EQ("0ms", ServerList::pingText(0));
    EXPECT_EQ("9ms", ServerList::pingText(9));
}

TEST(ServerListTest, TypedAddressesMustBeUnicastIpv4)
{
    const struct
    {
        const char* typed;
        const char* address;
    } cases[] = {
        {"192.168.1.20", "192.168.1.20"},
        {"  10.77.0.1 ", "10.77.0.1"},
        {"127.0.0.1", "127.0.0.1"},
        {"010.001.000.009", "10.1.0.9"},
        {"255.255.255.255", ""},
        {"224.0.0.1", ""},
        {"0.0.0.0", ""},
        {"10.0.0", ""},
        {"10.0.0.256", ""},
        {"10.0.0.1.5", ""},
        {"10..0.1", ""},
        {"host.lan", ""},
        {"", ""},
        {"10.0.0.1:60001", ""},
        {"1000.0.0.1", ""},
        {"-1.0.0.1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.address, ServerList::serverAddressOf(c.typed)) << c.typed;
}

TEST(ServerListTest, TypedAddressesAreKeptOnceAndBounded)
{
    ServerList list;
    EXPECT_FALSE(list.addTypedAddress("not an address"));
    EXPECT_TRUE(list.addTypedAddress("10.0.0.1"));
    EXPECT_TRUE(list.addTypedAddress("10.0.0.2"));
    EXPECT_TRUE(list.addTypedAddress(" 10.0.0.1")); // typed again: moves to the end
    ASSERT_EQ(2u, list.typedAddresses().size());
    EXPECT_EQ("10.0.0.2", list.typedAddresses()[0]);
    EXPECT_EQ("10.0.0.1", list.typedAddresses()[1]);
    for (int i = 0; i < 20; ++i)
        list.addTypedAddress("10.1.0." + std::to_string(i + 1));
    ASSERT_EQ(ServerList::kMaxTypedAddresses, list.typedAddresses().size());
    EXPECT_EQ("10.1.0.20", list.typedAddresses().back());
    EXPECT_EQ("10.1.0.13", list.typedAddresses().front());
}

// The rules come with a later part of the same answer: they land on the listed entry and on
// the chosen server, whichever of them has that address.
TEST(ServerListTest, RaceRulesFollowTheAnswer)
{
    ServerList list;
    list.add(server("1_1002", "10.77.0.1"));
    list.add(server("2_1005", "10.77.0.2"));
    list.choose(0);
    list.setRules("10.77.0.1", 3, 0);
    EXPECT_EQ(3, list.entries()[0].laps);
    EXPECT_EQ(0, list.entries()[0].nitrous);
    EXPECT_EQ(3, list.chosen().laps);
    EXPECT_EQ(0, list.entries()[1].laps); // untold
    EXPECT_EQ(-1, list.entries()[1].nitrous);
    list.clear(); // a rescan: the chosen server keeps what it was told
    list.setRules("10.77.0.9", 5, 1);
    EXPECT_EQ(3, list.chosen().laps);
}
