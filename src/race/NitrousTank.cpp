/*
 * Holds the nitrous energy and the boosting flag: press and release switch the boost, update
 * spends or refills the energy. update changes only this state and returns requests for the caller
 * to carry out. It also ends a boost without a release, when the energy runs out or the race is
 * finished.
 */
#include "race/NitrousTank.h"

#include <algorithm>

void NitrousTank::reset()
{
    mEnergy = 0.0f;
    mBoosting = false;
}

bool NitrousTank::press(bool raceRunning)
{
    if (mBoosting || !raceRunning || mEnergy <= kStartThreshold)
        return false;
    mBoosting = true;
    return true;
}

bool NitrousTank::release(bool raceRunning)
{
    if (!mBoosting || !raceRunning)
        return false;
    mBoosting = false;
    return true;
}

NitrousTank::FrameActions NitrousTank::update(float dt, bool running, bool finished, bool nitrousEnabled,
                                              bool exhaustBurning, float growthRate, float decreaseRate)
{
    FrameActions actions;
    if (running)
    {
        actions.widenView = mBoosting;
        if (!mBoosting)
        {
            actions.stopExhaust = exhaustBurning;
            if (nitrousEnabled)
                mEnergy = std::min(1.0f, mEnergy + growthRate * dt);
        }
        else
        {
            actions.startExhaust = !exhaustBurning;
            mEnergy = std::max(0.0f, mEnergy - decreaseRate * dt);
        }
    }
    // full() tests for 1.0, so an energy of 0.9999 is rounded up to exactly 1.
    if (mEnergy >= kFull)
        mEnergy = 1.0f;
    // Once finished this runs every frame: the energy stays at 0.
    if ((mBoosting && mEnergy <= kEmpty) || finished)
    {
        actions.stopBoost = true;
        mEnergy = 0.0f;
        mBoosting = false;
    }
    return actions;
}
