#pragma once

#include "core/Singleton.h"

#include <string>

// The choices for the next race, filled in by the menus and read by the race.
// Never reset: a race keeps the previous race's choices unless a screen changes them.
class RaceSetup
{
public:
    static RaceSetup& instance();
    static void       destroyInstance();

    static constexpr int kMostOpponents = 4; // a race holds at most five cars

    // The weather a track's scenery was made for: "Night" for the night estate, else "Sunny".
    static std::string trackWeather(const std::string& trackKey);
    // Before the player picks a weather, the race takes the track's own.
    void takeTrackWeather(const std::string& trackKey);

    // The player was renamed (first-run prompt, Options): the next race, the waiting rooms and
    // the HUD use the profile's new name.
    void takeProfileName();

    std::string carName = "UPG06000";       // vehicle chosen in the garage
    std::string playerName;                 // this player's car and network name
    int         trackIndex = 1;             // index into the catalogue's track list
    std::string weather = "Sunny";          // "Sunny", "Rainy", "Foggy" or "Night"
    bool        weatherChosen = false;      // picked by the player; else the track's own weather
    std::string level = "Medium";           // "Easy", "Medium" or "Difficult": the bots' pace
    int         opponentCount = 3;          // bot-driven cars beside the player's, 0..kMostOpponents
    int         laps = 2;                   // 1..7
    bool        nitrousEnabled = true;      // nitrous boost available
    bool        ghost = true;               // a time trial shows the record run's ghost
    bool        multiplayer = false;        // the race is a network race
    float       reflectionFrequency = 0.0f; // seconds between cube-map renderings; 0: once
    bool        host = false;               // this machine hosts the network race
    int         carIndex = 0;               // this player's slot in the race's car list

private:
    RaceSetup();

    friend class Singleton<RaceSetup, Shutdown::Stage::Manual>;
};
