/*
 * Turns untimed physics steps into a run's samples and splits. Steps wait in a buffer until the
 * frame's end gives them race times and offers each for sampling. After finish, no sample or split
 * is added until start clears the run.
 */
#include "race/GhostRecorder.h"

void GhostRecorder::start(const std::string& trackKey, const std::string& carName, int laps)
{
    mRun = GhostRun();
    mRun.trackKey = trackKey;
    mRun.carName = carName;
    mRun.laps = laps;
    mSteps.clear();
    mNextSample = 0.0f;
    mLastFrameTime = 0.0f;
    mFinished = false;
}

void GhostRecorder::sample(float raceTime, const GhostSample& where)
{
    if (mFinished || raceTime < mNextSample)
        return;
    GhostSample kept = where;
    kept.time = raceTime;
    mRun.samples.push_back(kept);
    // Due times stay on the grid so that uneven frames do not thin the samples out.
    while (mNextSample <= raceTime)
        mNextSample += kInterval;
}

void GhostRecorder::stepped(const GhostSample& where)
{
    if (!mFinished)
        mSteps.push_back(where);
}

void GhostRecorder::frameEnded(float raceTime)
{
    const size_t count = mSteps.size();
    const float  span = raceTime - mLastFrameTime;
    // With 5 steps in a frame from 1.00 to 1.05 s, they get 1.01, 1.02 and so on to 1.05; with no
    // steps, the division by count is never reached.
    for (size_t i = 0; i < count; ++i)
        sample(raceTime - span * float(count - 1 - i) / float(count), mSteps[i]);
    mSteps.clear();
    mLastFrameTime = raceTime;
}

void GhostRecorder::dropSteps()
{
    mSteps.clear();
}

void GhostRecorder::progress(float raceTime, float metres)
{
    // Standing still or rolling back adds no split, so progress strictly rises.
    if (mFinished || (!mRun.splits.empty() && metres <= mRun.splits.back().progress))
        return;
    mRun.splits.push_back({metres, raceTime});
}

void GhostRecorder::finish(float raceTime)
{
    mRun.raceTime = raceTime;
    mSteps.clear();
    mFinished = true;
}
