#include "screens/SearchServerState.h"
#include "screens/WaitingRoomState.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cmath>

// One timer for every visit of the search screen: time spent on an earlier visit counts, so a
// visit that begins at 2.5 s rescans on its first frames.
TEST(SearchServerStateTest, RescanTimerCarriesAcrossVisits)
{
    while (!SearchServerState::rescanDue(1.0f)) // start from a fresh pass
    {
    }
    ASSERT_FLOAT_EQ(0.0f, SearchServerState::rescanTimer());
    for (int frame = 0; frame < 25; ++frame) // first visit: 2.5 s
        EXPECT_FALSE(SearchServerState::rescanDue(0.1f));
    EXPECT_NEAR(2.5f, SearchServerState::rescanTimer(), 1e-4f);
    // ... the player is away; the second visit's frames:
    int frames = 0;
    while (!SearchServerState::rescanDue(0.1f) && frames < 100)
        ++frames;
    EXPECT_EQ(5, frames); // 3.1 s > 3 s on the sixth frame
    EXPECT_FLOAT_EQ(0.0f, SearchServerState::rescanTimer());
    // Exactly three seconds is not yet past the interval.
    EXPECT_FALSE(SearchServerState::rescanDue(3.0f));
    EXPECT_TRUE(SearchServerState::rescanDue(0.01f));
}

TEST(WaitingRoomStateTest, ReadyButtonOffersTheOppositeOfTheStateSent)
{
    const struct
    {
        const char* shown;
        const char* next;
        const char* sent;
    } cases[] = {
        {"Ready", "UnReady", "Ready"},
        {"UnReady", "Ready", "UnReady"},
        {"ready", "ready", ""}, // anything else: unchanged, nothing sent
        {"", "", ""},
        {"Start", "Start", ""},
    };
    for (const auto& c : cases)
    {
        const WaitingRoomState::ReadyToggle toggle = WaitingRoomState::toggleReady(c.shown);
        EXPECT_EQ(c.next, toggle.buttonText) << c.shown;
        EXPECT_EQ(c.sent, toggle.stateToSend) << c.shown;
    }
    // Two clicks come back to the start.
    const auto once = WaitingRoomState::toggleReady("Ready");
    EXPECT_EQ("Ready", WaitingRoomState::toggleReady(once.buttonText).buttonText);
}

TEST(WaitingRoomStateTest, PulseAdvancesAtMostATenthOfASecondPerFrame)
{
    const float start = WaitingRoomState::pulseTimer();
    float       alpha = WaitingRoomState::advancePulse(0.05f);
    EXPECT_FLOAT_EQ(start + 0.05f, WaitingRoomState::pulseTimer());
    EXPECT_FLOAT_EQ(std::fabs(std::sin(start + 0.05f)), alpha);
    // A hitch of five seconds moves the pulse by 0.1 s only.
    alpha = WaitingRoomState::advancePulse(5.0f);
    EXPECT_NEAR(start + 0.15f, WaitingRoomState::pulseTimer(), 1e-5f);
    EXPECT_NEAR(std::fabs(std::sin(start + 0.15f)), alpha, 1e-5f);
    WaitingRoomState::advancePulse(0.1f);
    EXPECT_NEAR(start + 0.25f, WaitingRoomState::pulseTimer(), 1e-5f);
    // The alpha stays a fade between 0 and 1 over the whole period.
    for (int i = 0; i < 40; ++i)
    {
        alpha = WaitingRoomState::advancePulse(0.1f);
        EXPECT_GE(alpha, 0.0f);
        EXPECT_LE(alpha, 1.0f);
    }
}

TEST(WaitingRoomStateTest, JoinedTrackMustNameATrack)
{
    EXPECT_EQ(3, WaitingRoomState::joinedTrackIndex(3, 11));
    EXPECT_EQ(0, WaitingRoomState::joinedTrackIndex(0, 11));
    EXPECT_EQ(10, WaitingRoomState::joinedTrackIndex(10, 11));
    EXPECT_EQ(-1, WaitingRoomState::joinedTrackIndex(11, 11));
    EXPECT_EQ(-1, WaitingRoomState::joinedTrackIndex(-2, 11));
    EXPECT_EQ(-1, WaitingRoomState::joinedTrackIndex(1, 0));
}
TEST(SearchServerStateTest, StatusSaysItSearchesAndThenHowToJoinByAddress)
{
    EXPECT_EQ("Searching for races on this network...", SearchServerState::statusText(false, 0));
    EXPECT_NE(std::string::npos, SearchServerState::statusText(false, 1).find("joined by its address"));
    EXPECT_NE(std::string::npos, SearchServerState::statusText(false, 5).find("Find Host"));
    EXPECT_EQ("", SearchServerState::statusText(true, 3)) << "the list speaks for itself";
}

TEST(SearchServerStateTest, RowShowsTitleHostPlayersIpAndPing)
{
    ServerEntry entry{"Sunvale Speedway", "10.77.0.1", 3, 1};
    entry.hostName = "Ann";
    entry.players = 2;
    EXPECT_EQ((std::vector<std::string>{"Sunvale Speedway", "Ann", "2/4", "10.77.0.1", "3ms"}),
              SearchServerState::rowTexts(entry));
    entry.players = -1; // an older host's answer does not tell
    EXPECT_EQ("", SearchServerState::rowTexts(entry)[2]);
}

TEST(WaitingRoomStateTest, RoomShowsWhereToJoinAndALoneHostWaits)
{
    const std::uint32_t lan = htonl(0x0A4D0001);   // 10.77.0.1
    const std::uint32_t other = htonl(0xC0A80114); // 192.168.1.20
    EXPECT_EQ("Players join this race at 10.77.0.1, port 60001",
              WaitingRoomState::hostAddressText({lan}, 60001));
    EXPECT_EQ("Players join this race at 10.77.0.1 or 192.168.1.20, port 60001",
              WaitingRoomState::hostAddressText({lan, other}, 60001));
    EXPECT_EQ("Host at 10.77.0.1, port 60001", WaitingRoomState::joinedAddressText("10.77.0.1", 60001));
    EXPECT_EQ("The race waits for players to join.", WaitingRoomState::roomStatusText(true, 1));
    EXPECT_EQ("", WaitingRoomState::roomStatusText(true, 2));
    EXPECT_EQ("", WaitingRoomState::roomStatusText(false, 1)) << "a joining player is never alone";
}
