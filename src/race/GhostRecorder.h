#pragma once

#include "race/GhostRun.h"

#include <vector>

// Records the player's car during a race: a sample every 0.04 s of race clock (25 a second)
// and the race clock at every new distance the road tracker reports. The places come from the
// physics steps (100 a second), so a slow frame rate does not thin the samples out.
class GhostRecorder
{
public:
    static constexpr float kInterval = 0.04f; // seconds of race clock between samples

    void start(const std::string& trackKey, const std::string& carName, int laps);
    // Keeps a sample of the car at that race clock when one is due.
    void sample(float raceTime, const GhostSample& where);
    // After every physics step: where the car is; its race clock is known at the frame's end.
    void stepped(const GhostSample& where);
    // Once a frame while the race runs, after its steps: the frame's steps share out the race
    // clock since the last frame evenly, the last one at raceTime, and the due ones are kept.
    void frameEnded(float raceTime);
    // Once a frame while the race does not run: the frame's steps are not part of the run.
    void dropSteps();
    // The tracker's distance for the car; a larger one than before is a new split.
    void progress(float raceTime, float metres);
    // The finish: the run is complete and can be saved.
    void finish(float raceTime);

    const GhostRun& run() const { return mRun; }
    bool            finished() const { return mFinished; }

private:
    GhostRun                 mRun;                  // what has been recorded so far
    std::vector<GhostSample> mSteps;                // this frame's steps, not yet timed
    float                    mNextSample = 0.0f;    // race clock of the next sample, seconds
    float                    mLastFrameTime = 0.0f; // race clock at the end of the last frame, seconds
    bool                     mFinished = false;
};
