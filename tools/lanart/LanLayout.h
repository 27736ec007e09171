#pragma once

// Window places shared by SearchServer.layout and WaitingRoom.layout, as fractions of the
// screen: the big table on the left, the column of controls on the right, the button row.
namespace LanLayout
{
struct Place
{
    float x, y, w, h;
};
constexpr Place kTable = {0.06f, 0.165f, 0.6f, 0.58f};       // ServersInfo, PlayerList
constexpr Place kSide = {0.705f, 0.165f, 0.25f, 0.44f};      // the panel behind the right column
constexpr Place kRightRow = {0.505f, 0.84f, 0.435f, 0.065f}; // the buttons at the bottom right
constexpr Place kLeftRow = {0.06f, 0.84f, 0.135f, 0.065f};   // Search, bottom left
constexpr float kHeadingY = 0.1f;                            // baseline of the heading
} // namespace LanLayout
