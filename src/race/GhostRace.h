#pragma once

#include "race/GhostGap.h"
#include "race/GhostPlayback.h"
#include "race/GhostRecorder.h"

#include <memory>
#include <string>

namespace Ogre
{
class Camera;
class SceneManager;
} // namespace Ogre
class GhostCar;
class GhostGapLabel;
class RaceCar;

// The time trial's ghost in one race: records the player's car, shows the stored record run of
// this track and lap count beside it with the gap on the HUD, and stores the new run when it
// sets the record. A file that cannot be used is logged and left to be replaced.
class GhostRace
{
public:
    GhostRace();
    ~GhostRace();

    // show: the race shows a ghost (the race setup's switch, and no opponents).
    void start(Ogre::SceneManager* scene, const std::string& dataDir, const std::string& trackKey, int laps,
               const std::string& vehicleType, bool show);
    // After every physics step: the player's car is sampled where the step left it.
    void physicsStep(const RaceCar* player);
    // Every frame: raceTime the race clock, running while the race runs, progress the player's
    // distance from the road tracker.
    void frame(float raceTime, bool running, const RaceCar* player, float progress,
               const Ogre::Camera* camera);
    // The player's finish; newRecord: the run is stored as the track's ghost.
    void finish(float raceTime, bool newRecord);
    void setHudVisible(bool visible);
    void stop();

    bool            showsGhost() const { return mCar != nullptr; }
    const GhostRun& recorded() const { return mRecorder.run(); }

private:
    void loadGhost(Ogre::SceneManager* scene, const std::string& vehicleType);
    void logPlace(const Ogre::Camera* camera, float raceTime);

    std::string                    mPath; // this track's and lap count's ghost file
    std::string                    mTrackKey;
    int                            mLaps = 0;
    GhostRecorder                  mRecorder; // the player's run
    GhostPlayback                  mPlayback; // the stored run
    GhostGap                       mGap;
    std::unique_ptr<GhostCar>      mCar;   // while a stored run is shown
    std::unique_ptr<GhostGapLabel> mLabel; // with the car
    bool                           mRecording = false;
    float                          mLastLog = -10.0f; // race clock of the last logged gap, seconds
};
