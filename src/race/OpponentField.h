#pragma once

#include "driving/StartGrid.h"
#include "race/ResultsTable.h"

#include <OgreColourValue.h>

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
// driver bot through its own command queue, as the player's car is driven by the keys. Their
// laps and finishes are kept by the race session, like the player's.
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

    // One frame of the race: every bot drives (one past the line brakes); a lost car goes back to
    // the road as R does.
    void drive(float dt, RaceWorld& world, RoadPointTracker& tracker, const RaceSession& session);
    // The colour of a car's paint: the mean of its body picture, or a stand-in when it has none.
    static Ogre::ColourValue paintOf(const std::string& vehicleType, size_t index);

    // Every opponent's distance in the session and its small-map dot on the HUD (dots 1 .. N,
    // in their paint).
    void showOnHud(RaceHud& hud, RaceSession& session, RaceWorld& world, RoadPointTracker& tracker) const;

    // Opponents over the line so far.
    int finishedCount(const RaceSession& session) const;

    // The results table rows of the player and every opponent, ranked: times and laps as the
    // session holds them, the distance of the unfinished from the tracker.
    std::vector<ResultsTable::Row> results(const RaceSession& session, const RoadPointTracker& tracker,
                                           const std::string& playerName, const std::string& playerCar) const;

    size_t                          size() const { return mCars.size(); }
    const std::vector<std::string>& names() const { return mNames; }

private:
    struct Opponent
    {
        std::string                name;    // driver and car name
        std::string                vehicle; // catalogue type
        std::unique_ptr<DriverBot> bot;     // at its wheel
    };
    std::vector<Opponent>    mCars;  // in grid order
    std::vector<std::string> mNames; // the opponents' names, in grid order
};
