/*
 * Holds two independent collections, the player list and the cars by name; clearing or renaming in
 * one leaves the other alone. Lookups in the list are linear and the first match wins, so
 * duplicates are kept but hidden behind the earlier entry.
 */
#include "net/ParticipantRegistry.h"

ParticipantRegistry& ParticipantRegistry::instance()
{
    return *Singleton<ParticipantRegistry, Shutdown::Stage::Manual>::instance();
}

void ParticipantRegistry::destroyInstance()
{
    Singleton<ParticipantRegistry, Shutdown::Stage::Manual>::destroyInstance();
}

void ParticipantRegistry::addParticipant(const PlayerInfo& info)
{
    mParticipants.push_back(info);
}

void ParticipantRegistry::clearParticipants()
{
    mParticipants.clear();
}

int ParticipantRegistry::carIndexOf(const std::string& name) const
{
    // Compares with the stored text, so a name longer than the 19 bytes an entry keeps finds
    // nothing.
    for (const PlayerInfo& info : mParticipants)
        if (info.nameText() == name)
            return info.carIndex;
    return -1;
}

std::string ParticipantRegistry::nameOf(int carIndex) const
{
    for (const PlayerInfo& info : mParticipants)
        if (info.carIndex == carIndex)
            return info.nameText();
    return std::string();
}

bool ParticipantRegistry::rename(int carIndex, const std::string& newName)
{
    for (PlayerInfo& info : mParticipants)
        if (info.carIndex == carIndex)
        {
            info.setName(newName);
            return true;
        }
    return false;
}

RaceCar* ParticipantRegistry::carByName(const std::string& name) const
{
    // Uses find because operator[] would insert a null entry for an unknown name.
    const auto it = mCars.find(name);
    return it == mCars.end() ? nullptr : it->second;
}

void ParticipantRegistry::registerCar(const std::string& name, RaceCar* car)
{
    // A second car under the same name replaces the first pointer.
    mCars[name] = car;
}

void ParticipantRegistry::clearCars()
{
    // Forgets the pointers only; the cars themselves are not deleted.
    mCars.clear();
}
