#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A server's answer to discovery as the game receives it (packet ID_PONG): byte 0 is 28,
// bytes 1..8 the ping's send time echoed back (LE 64-bit, ms), bytes 9.. the server's answer,
// whose first four bytes are the host's track index (LE signed 32-bit). A waiting room's
// answer goes on with the race's rules, so that joining players race the host's race: the
// laps (LE signed 32-bit) and the nitrous switch (one byte, 0 or 1), then with the room: the
// number of players in it (one byte, 0..4) and the host's player name (a 20-byte text field).
// Then the race's weather (one byte: 0 Sunny, 1 Rainy, 2 Foggy, 3 Night).
// Each part is appended to the one before, so an older game reads the prefix it knows.
struct DiscoveryAnswer
{
    static constexpr int         kInvalidTrack = -1;                       // the answer names no track
    static constexpr int         kMaxLaps = 7;                             // the race setup's longest race
    static constexpr std::size_t kRaceAnswerSize = 9;                      // track index, laps, nitrous
    static constexpr std::size_t kRoomAnswerSize = 30;                     // and players, host name
    static constexpr std::size_t kNameField = 20;                          // bytes of the host name's field
    static constexpr int         kWeatherCount = 4;                        // Sunny, Rainy, Foggy, Night
    static constexpr std::size_t kWeatherAnswerSize = kRoomAnswerSize + 1; // and the weather

    std::uint64_t sendTime = 0;               // when our ping left, ms of NetPeer::getTime
    int           trackIndex = kInvalidTrack; // the host's track; kInvalidTrack when absent
    int           laps = 0;                   // the host's laps, 1..kMaxLaps; 0 when not told
    int           nitrous = -1;               // 1 on, 0 off; -1 when not told
    int           players = -1;               // players in the room, 0..4; -1 when not told
    std::string   hostName;                   // the host's player name as sent; "" when not told
    int           weather = -1;               // 0..kWeatherCount - 1; -1 when not told

    // False when the packet is no pong at all. An answer shorter than four bytes (a server
    // still answering with its start-up text, say) gives kInvalidTrack.
    static bool decode(const std::uint8_t* data, std::size_t length, DiscoveryAnswer& out);

    // The answer a waiting room publishes: track index, laps and nitrous switch.
    static std::array<std::uint8_t, kRaceAnswerSize> encodeRace(int trackIndex, int laps, bool nitrous);
    // The whole answer of a waiting room: the race's part, then players and host name (at most
    // 19 bytes of it), then the weather when it is one of the list (0..kWeatherCount - 1).
    static std::vector<std::uint8_t> encodeRoom(int trackIndex, int laps, bool nitrous, int players,
                                                const std::string& hostName, int weather = -1);

    // Milliseconds between sending the ping at sendTime and now; 0 when the clock is behind.
    static int elapsedMs(std::uint64_t sendTime, std::uint64_t now);
};
