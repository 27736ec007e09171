#pragma once

#include "driving/StartGrid.h"
#include "race/ResultsTable.h"

#include <OgreColourValue.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class DriverBot;
class RaceHud;
class RaceSession;
class RaceWorld;
class RoadPointTracker;

// The opponents of a single-player race: cars of the catalogue other than the player's, each
// with a driver's name, set on the grid behind or beside the player and driven by its own
// driver bot through its own command queue, as the player's car is driven by the keys. Also
// keeps every car's laps and finish for the results table.
class OpponentField
{
public:
    static const char* const kDriverNames[4]; // the opponents' names, in grid order

    OpponentField();
    ~OpponentField();

    // Driver names for count opponents that differ from the player's name.
    static std::vector<std::string> driverNames(int count, const std::string& playerName);
    // Vehicle types for count opponents: the catalogue's cars in turn after the player's, never the player's.
    static std::vector<std::string> vehicleTypes(int count, const std::vector<std::string>& catalogue,
                                                 const std::string& playerCar);
    // The grid slot of each car: the player keeps slot 1 of the track, the opponents take the
    // others, front first, then the rows behind.
    static std::vector<size_t> opponentSlots(int count);

    // Creates the opponents in the world, on the grid, frozen for the countdown, with the
    // tracker and in the race session; pace from the difficulty, grip from the weather.
    void setUp(RaceWorld& world, RoadPointTracker& tracker, RaceHud& hud, RaceSession& session,
               const std::vector<StartGrid::Slot>& grid, int count, float pace, float grip,
               const std::string& playerName, const std::string& playerCar);
    void clear();

    // One frame of the race: every bot drives; a lost car goes back to the road as R does.
    void drive(float dt, RaceWorld& world, RoadPointTracker& tracker);
    // The colour of a car's paint: the mean of its body picture, or a stand-in when it has none.
    static Ogre::ColourValue paintOf(const std::string& vehicleType, size_t index);

    // Every opponent's distance in the session and its small-map dot on the HUD (dots 1 .. N,
    // in their paint).
    void showOnHud(RaceHud& hud, RaceSession& session, RaceWorld& world, RoadPointTracker& tracker) const;

    // A car whose laps are kept (setUp adds the player and every opponent).
    void keepLapsOf(const std::string& carName) { mRecords[carName] = Record(); }
    // Laps and finishes of every car (the player's too), at the race clock's time.
    void noteLap(const std::string& carName, float raceTime);
    void noteFinish(const std::string& carName, float raceTime);
    bool hasFinished(const std::string& carName) const;
    // Opponents that crossed the line before the player.
    int finishedCount() const;

    // The results table rows of every car, ranked.
    std::vector<ResultsTable::Row> results(const RoadPointTracker& tracker, const std::string& playerName,
                                           const std::string& playerCar) const;

    size_t                          size() const { return mCars.size(); }
    const std::vector<std::string>& names() const { return mNames; }

private:
    struct Opponent
    {
        std::string                name;    // driver and car name
        std::string                vehicle; // catalogue type
        std::unique_ptr<DriverBot> bot;     // at its wheel
    };
    struct Record
    {
        float lapStart = 0;    // race clock when the lap began
        float bestLap = -1;    // seconds, < 0 none yet
        float finishTime = -1; // race clock at the finish, < 0 still racing
    };

    std::vector<Opponent>         mCars;    // in grid order
    std::vector<std::string>      mNames;   // the opponents' names, in grid order
    std::map<std::string, Record> mRecords; // every car's laps, by car name
};
