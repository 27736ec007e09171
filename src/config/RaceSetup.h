#pragma once

#include <string>

// The choices for the next race, filled in by the menus and read by the race.
// Never reset: a race keeps the previous race's choices unless a screen changes them.
class RaceSetup
{
public:
    static RaceSetup& instance();
    static void       destroyInstance();

    std::string carName             = "UPG06000"; // vehicle chosen in the garage
    std::string playerName;                       // this player's car and network name
    int         trackIndex          = 1;          // index into the catalogue's track list
    std::string weather             = "Night";    // "Sunny", "Rainy", "Foggy" or "Night"
    std::string level               = "Medium";   // difficulty text
    int         opponentCount       = 3;          // shown on the race setup screen
    int         laps                = 2;          // 1..7
    bool        nitrousEnabled      = true;       // nitrous boost available
    bool        multiplayer         = false;      // the race is a network race
    float       reflectionFrequency = 0.0f;       // seconds between cube-map renderings; 0: once
    bool        host                = false;      // this machine hosts the network race
    int         carIndex            = 0;          // this player's slot in the race's car list

private:
    RaceSetup();

    static RaceSetup* sInstance;
};
