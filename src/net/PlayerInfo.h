#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One player of a network game, 72 bytes on the wire, little-endian:
//   0 name[20], 20 car[20], 40 state[20], 60 prepared (u8), 61..63 zero,
//   64 carIndex (int32), 68 finishTime (float seconds).
// Each text field holds at most 19 bytes and always ends in a zero byte.
struct PlayerInfo
{
    static constexpr std::size_t kSize = 72;      // bytes on the wire
    static constexpr std::size_t kTextField = 20; // bytes of each text field
    static constexpr std::size_t kMaxPlayers = 4; // records in one player list

    std::array<char, kTextField> name{};         // player name (the unique car name during a race)
    std::array<char, kTextField> car{};          // the catalogue's car name, e.g. "UPG06000"
    std::array<char, kTextField> state{};        // "Ready" or "UnReady"
    std::uint8_t                 prepared = 0;   // 1 once the player's race screen has loaded
    std::int32_t                 carIndex = 0;   // car slot 0..3, given by the server
    float                        finishTime = 0; // race time in seconds when finishing

    std::string nameText() const { return textOf(name); }
    std::string carText() const { return textOf(car); }
    std::string stateText() const { return textOf(state); }
    // The setters keep the first 19 bytes of a longer text.
    void setName(const std::string& text) { setText(name, text); }
    void setCar(const std::string& text) { setText(car, text); }
    void setState(const std::string& text) { setText(state, text); }

    std::array<std::uint8_t, kSize> toBytes() const;
    // Copies length bytes over a default record. False (out untouched) when the input is
    // longer than the layout; a shorter one leaves the tail at its defaults.
    static bool fromBytes(const std::uint8_t* data, std::size_t length, PlayerInfo& out);

    // The player list: a count byte, then that many records.
    static std::vector<std::uint8_t> encodeList(const std::vector<PlayerInfo>& players);
    // Takes at most kMaxPlayers records, and only as many whole records as the input holds.
    static std::vector<PlayerInfo> decodeList(const std::uint8_t* data, std::size_t length);

    static std::string textOf(const std::array<char, kTextField>& field);
    static void        setText(std::array<char, kTextField>& field, const std::string& text);
};
