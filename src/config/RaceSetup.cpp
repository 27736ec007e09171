#include "config/RaceSetup.h"

#include "config/PlayerProfile.h"

RaceSetup& RaceSetup::instance()
{
    return *Singleton<RaceSetup, Shutdown::Stage::Manual>::instance();
}

void RaceSetup::destroyInstance()
{
    Singleton<RaceSetup, Shutdown::Stage::Manual>::destroyInstance();
}

RaceSetup::RaceSetup() : playerName(PlayerProfile::instance().name)
{
}

std::string RaceSetup::trackWeather(const std::string& trackKey)
{
    // The night estate's road carries the light of its street lamps and its sky is dark.
    return trackKey == "7_1024" ? "Night" : "Sunny";
}

void RaceSetup::takeTrackWeather(const std::string& trackKey)
{
    if (!weatherChosen)
        weather = trackWeather(trackKey);
}

void RaceSetup::takeProfileName()
{
    playerName = PlayerProfile::instance().name;
}
