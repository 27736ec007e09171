#pragma once

#include "race/GhostRun.h"

// Records the player's car during a race: a sample every 0.04 s of race clock (25 a second)
// and the race clock at every new distance the road tracker reports.
class GhostRecorder
{
public:
    static constexpr float kInterval = 0.04f; // seconds of race clock between samples

    void start(const std::string& trackKey, const std::string& carName, int laps);
    // Called every frame while the race runs; keeps a sample when one is due.
    void sample(float raceTime, const GhostSample& where);
    // The tracker's distance for the car; a larger one than before is a new split.
    void progress(float raceTime, float metres);
    // The finish: the run is complete and can be saved.
    void finish(float raceTime);

    const GhostRun& run() const { return mRun; }
    bool            finished() const { return mFinished; }

private:
    GhostRun mRun;               // what has been recorded so far
    float    mNextSample = 0.0f; // race clock of the next sample, seconds
    bool     mFinished = false;
};
