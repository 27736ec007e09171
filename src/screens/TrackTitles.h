#pragma once

#include <map>
#include <string>

// The titles the player profile gives the tracks ("Sunvale Speedway" for "1_1002"), for
// screens that show other games' tracks by their key. Looked up once per key, without
// changing the profile's selected track.
class TrackTitles
{
public:
    // The title of the track with this key; the key itself when the profile has no title for it.
    static std::string titleOf(const std::string& trackKey);

private:
    static std::map<std::string, std::string> sTitles; // by key, filled on first use
};
