#include "config/RaceSetup.h"

#include "config/PlayerProfile.h"

RaceSetup* RaceSetup::sInstance = nullptr;

RaceSetup& RaceSetup::instance()
{
    if (!sInstance)
        sInstance = new RaceSetup();
    return *sInstance;
}

void RaceSetup::destroyInstance()
{
    delete sInstance;
    sInstance = nullptr;
}

// The name is copied once: renaming the player later changes only the profile.
RaceSetup::RaceSetup() : playerName(PlayerProfile::instance().name) {}
