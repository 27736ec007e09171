#pragma once

#include "core/Singleton.h"
#include "net/PlayerInfo.h"

#include <map>
#include <string>
#include <vector>

class RaceCar;

// Each client's copy of the network game's player list, and the race's cars by unique name.
class ParticipantRegistry
{
public:
    static ParticipantRegistry& instance();
    static void                 destroyInstance();

    // Appends a copy at the end of the participants.
    void                           addParticipant(const PlayerInfo& info);
    void                           clearParticipants();
    const std::vector<PlayerInfo>& participants() const { return mParticipants; }

    // carIndex of the first participant named name, or -1.
    int carIndexOf(const std::string& name) const;
    // Name of the first participant with that carIndex, or the empty text.
    std::string nameOf(int carIndex) const;
    // Renames the first participant with that carIndex (at most 19 bytes kept).
    bool rename(int carIndex, const std::string& newName);

    // The car registered under name, or null.
    RaceCar* carByName(const std::string& name) const;
    void     registerCar(const std::string& name, RaceCar* car);
    void     clearCars();

private:
    ParticipantRegistry() = default;

    std::vector<PlayerInfo>         mParticipants; // in the order of the last player list
    std::map<std::string, RaceCar*> mCars;         // by unique car name; not owned

    friend class Singleton<ParticipantRegistry, Shutdown::Stage::Manual>;
};
