#include "net/DiscoveryAnswer.h"
#include "net/MessageId.h"
#include "screens/WaitingRoomState.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A pong as the client receives it: id, echoed send time, then the server's answer.
std::vector<std::uint8_t> pong(const std::vector<std::uint8_t>& answer)
{
    std::vector<std::uint8_t> packet = {ID_PONG, 1, 2, 3, 4, 5, 6, 7, 8};
    for (std::uint8_t byte : answer)
        packet.push_back(byte);
    return packet;
}
} // namespace

// The waiting room's answer carries the track, the laps and the nitrous switch; clients that
// read only the track index still find it in the first four bytes.
TEST(RaceRulesTest, WaitingRoomAnswerCarriesTheRules)
{
    const auto answer = DiscoveryAnswer::encodeRace(7, 3, false);
    ASSERT_EQ(9u, answer.size());
    EXPECT_EQ(7, answer[0]);
    EXPECT_EQ(0, answer[1]);
    const auto      packet = pong({answer.begin(), answer.end()});
    DiscoveryAnswer decoded;
    ASSERT_TRUE(DiscoveryAnswer::decode(packet.data(), packet.size(), decoded));
    EXPECT_EQ(7, decoded.trackIndex);
    EXPECT_EQ(3, decoded.laps);
    EXPECT_EQ(0, decoded.nitrous);
    const auto longest = DiscoveryAnswer::encodeRace(1, 7, true);
    const auto on = pong({longest.begin(), longest.end()});
    ASSERT_TRUE(DiscoveryAnswer::decode(on.data(), on.size(), decoded));
    EXPECT_EQ(7, decoded.laps);
    EXPECT_EQ(1, decoded.nitrous);
}

TEST(RaceRulesTest, AnswersThatDoNotTellLeaveTheRulesUntold)
{
    const struct
    {
        const char*               what;
        std::vector<std::uint8_t> answer;
        int                       track, laps, nitrous;
    } cases[] = {
        {"track only", {4, 0, 0, 0}, 4, 0, -1},
        {"start-up text", {'Z', 'e', 'n', 't', 'r', 'a', 'v', 'o', 'x', 'e', 'l'}, 0x746E655A, 0, -1},
        {"laps without nitrous", {2, 0, 0, 0, 5, 0, 0, 0}, 2, 5, -1},
        {"no laps", {2, 0, 0, 0, 0, 0, 0, 0, 1}, 2, 0, 1},
        {"too many laps", {2, 0, 0, 0, 8, 0, 0, 0, 1}, 2, 0, 1},
        {"negative laps", {2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0}, 2, 0, 0},
        {"nitrous not a switch", {2, 0, 0, 0, 1, 0, 0, 0, 2}, 2, 1, -1},
    };
    for (const auto& c : cases)
    {
        const auto      packet = pong(c.answer);
        DiscoveryAnswer decoded;
        ASSERT_TRUE(DiscoveryAnswer::decode(packet.data(), packet.size(), decoded)) << c.what;
        EXPECT_EQ(c.track, decoded.trackIndex) << c.what;
        EXPECT_EQ(c.laps, decoded.laps) << c.what;
        EXPECT_EQ(c.nitrous, decoded.nitrous) << c.what;
    }
}

// A joining player races the host's laps and nitrous; what the host did not tell stays as it was.
TEST(RaceRulesTest, JoiningPlayerTakesTheHostsRules)
{
    const struct
    {
        int  laps, nitrous; // as the server told
        int  ownLaps;       // the joining player's own setup
        bool ownNitrous;
        int  raceLaps; // what the race uses
        bool raceNitrous;
    } cases[] = {
        {1, 0, 2, true, 1, false},  {7, 1, 2, false, 7, true},
        {0, -1, 4, true, 4, true},  // an older host that tells nothing
        {9, 2, 3, false, 3, false}, // nonsense is ignored
        {-1, 1, 2, false, 2, true},
    };
    for (const auto& c : cases)
    {
        ServerEntry server;
        server.laps = c.laps;
        server.nitrous = c.nitrous;
        int  laps = c.ownLaps;
        bool nitrous = c.ownNitrous;
        WaitingRoomState::takeHostRules(server, laps, nitrous);
        EXPECT_EQ(c.raceLaps, laps) << c.laps;
        EXPECT_EQ(c.raceNitrous, nitrous) << c.nitrous;
    }
}

// The room's part follows the race's: an older game reads the same track and rules from the
// prefix, a newer one also the players in the room and the host's name.
TEST(RaceRulesTest, WaitingRoomAnswerTellsTheHostAndThePlayersAfterTheRules)
{
    const auto answer = DiscoveryAnswer::encodeRoom(7, 3, false, 2, "Ann");
    ASSERT_EQ(DiscoveryAnswer::kRoomAnswerSize, answer.size());
    const auto race = DiscoveryAnswer::encodeRace(7, 3, false);
    EXPECT_TRUE(std::equal(race.begin(), race.end(), answer.begin())) << "the older answer is its prefix";
    DiscoveryAnswer decoded;
    const auto      packet = pong(answer);
    ASSERT_TRUE(DiscoveryAnswer::decode(packet.data(), packet.size(), decoded));
    EXPECT_EQ(7, decoded.trackIndex);
    EXPECT_EQ(3, decoded.laps);
    EXPECT_EQ(2, decoded.players);
    EXPECT_EQ("Ann", decoded.hostName);

    const auto older = pong({race.begin(), race.end()});
    ASSERT_TRUE(DiscoveryAnswer::decode(older.data(), older.size(), decoded));
    EXPECT_EQ(-1, decoded.players) << "an older host does not tell";
    EXPECT_EQ("", decoded.hostName);

    // A name that fills its field is cut to 19 bytes; a count past four is not believed.
    auto full = DiscoveryAnswer::encodeRoom(1, 1, true, 3, std::string(30, 'x'));
    full[DiscoveryAnswer::kRaceAnswerSize] = 9;
    const auto fullPacket = pong(full);
    ASSERT_TRUE(DiscoveryAnswer::decode(fullPacket.data(), fullPacket.size(), decoded));
    EXPECT_EQ(std::string(19, 'x'), decoded.hostName);
    EXPECT_EQ(-1, decoded.players);
}

// The weather follows the room's part of the answer: an older host's answer ends before it, and
// a byte past the list is no weather.
TEST(RaceRulesTest, RoomAnswerCarriesTheWeatherLast)
{
    const auto with = DiscoveryAnswer::encodeRoom(7, 3, false, 2, "Ann", 3);
    ASSERT_EQ(DiscoveryAnswer::kWeatherAnswerSize, with.size());
    DiscoveryAnswer decoded;
    auto            packet = pong(with);
    ASSERT_TRUE(DiscoveryAnswer::decode(packet.data(), packet.size(), decoded));
    EXPECT_EQ(3, decoded.weather);
    EXPECT_EQ("Ann", decoded.hostName);
    EXPECT_EQ(3, decoded.laps);
    packet.back() = 9;
    ASSERT_TRUE(DiscoveryAnswer::decode(packet.data(), packet.size(), decoded));
    EXPECT_EQ(-1, decoded.weather);
    const auto older = DiscoveryAnswer::encodeRoom(7, 3, false, 2, "Ann");
    EXPECT_EQ(DiscoveryAnswer::kRoomAnswerSize, older.size());
    packet = pong(older);
    ASSERT_TRUE(DiscoveryAnswer::decode(packet.data(), packet.size(), decoded));
    EXPECT_EQ(-1, decoded.weather);
    EXPECT_EQ("Ann", decoded.hostName);
}

// The host's weather reaches the joining player's race; an older host leaves the player's own.
TEST(RaceRulesTest, JoiningPlayerTakesTheHostsWeather)
{
    std::string weather = "Sunny";
    bool        chosen = false;
    ServerEntry server;
    server.weather = -1;
    WaitingRoomState::takeHostWeather(server, weather, chosen);
    EXPECT_EQ("Sunny", weather);
    EXPECT_FALSE(chosen);
    server.weather = 3;
    WaitingRoomState::takeHostWeather(server, weather, chosen);
    EXPECT_EQ("Night", weather);
    EXPECT_TRUE(chosen); // the track's own weather does not replace it
    server.weather = 7;
    WaitingRoomState::takeHostWeather(server, weather, chosen);
    EXPECT_EQ("Night", weather);
    EXPECT_EQ(2, WaitingRoomState::weatherPlace("Foggy"));
    EXPECT_EQ(0, WaitingRoomState::weatherPlace("Hail"));
}
