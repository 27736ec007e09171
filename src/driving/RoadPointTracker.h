#pragma once

#include "core/Singleton.h"
#include "driving/RoadPoint.h"

#include <map>
#include <string>
#include <vector>

class AbstractRoadListener;
class RaceCar;

// Follows every car of a race along the track's road points: notices each point a car
// passes (checked every interval, 0.1 s in a race), counts laps, tells the listeners of new
// laps and of finishes, reports how far each car has got and puts a lost car back on the
// road at the last point it passed.
class RoadPointTracker
{
public:
    static const char* const kDirectory; // where the road-point files lie

    static RoadPointTracker& instance();
    static void              destroyInstance();

    RoadPointTracker();

    // Loads "Media/HollowmereScene/RoadPoint/" + trackName + "roadpoint.dat" and closes the lap
    // with a finish point between the start line's ends startA and startB. Throws GameError
    // "Can not open the RoadPoint file!" when the file cannot be opened.
    void load(float interval, const std::string& trackName, int laps, const Ogre::Vector3& startA,
              const Ogre::Vector3& startB);
    // The same from a file path.
    void loadFile(float interval, const std::string& path, int laps, const Ogre::Vector3& startA,
                  const Ogre::Vector3& startB);

    void registerCar(const std::string& carName, RaceCar* car);
    void addListener(AbstractRoadListener* listener);
    void update(float dt);
    // Laps done times the lap length plus the distance of the next point; larger is ahead.
    float progress(const std::string& carName) const;
    // Puts the car at the point before its next one (the finish point at a lap's start).
    void resetCarToRoad(const std::string& carName);
    void clear();

    // Whether a car that moved from last to current has passed the point.
    static bool hasCrossed(const RoadPoint& point, const Ogre::Vector3& last, const Ogre::Vector3& current);
    // The point closing the lap at the middle of the start line.
    static RoadPoint makeFinishPoint(const RoadPoint& last, const Ogre::Vector3& startA,
                                     const Ogre::Vector3& startB);

    bool                          isActive() const { return mActive; }
    int                           getLaps() const { return mLaps; }
    float                         getLapLength() const { return mLapLength; }
    float                         getInterval() const { return mInterval; }
    const std::vector<RoadPoint>& getPoints() const { return mPoints; }
    // The car's own copy of the points with its pass records, and its next point's number.
    const std::vector<RoadPoint>& getCarPoints(const std::string& carName) const;
    size_t                        getNextPoint(const std::string& carName) const;

private:
    void startTracking(const std::string& carName);
    void trackCar(const std::string& carName, RaceCar* car);
    void completeLap(const std::string& carName, size_t firstPassed);

    std::vector<RoadPoint>                        mPoints;       // the track's points and the finish point
    std::vector<AbstractRoadListener*>            mListeners;    // told of laps and finishes, in order added
    float                                         mInterval;     // seconds between two tracking passes
    bool                                          mActive;       // tracking on
    std::map<std::string, RaceCar*>               mCars;         // registered cars, by name
    std::map<std::string, std::vector<RoadPoint>> mCarPoints;    // each car's copy with its own passes
    std::map<std::string, size_t>                 mNextPoint;    // first point not passed this lap
    std::map<std::string, Ogre::Vector3>          mLastPosition; // position at the previous pass
    int                                           mLaps;         // laps of the race
    float                                         mLapLength;    // the finish point's distance
    float mAccumulator; // seconds since the last pass; kept by load and clear

    friend class Singleton<RoadPointTracker, Shutdown::Stage::Manual>;
};
