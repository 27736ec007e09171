#pragma once

#include <OgreVector.h>

#include <functional>

class PhysicsWorld;

// Advances a world in fixed steps from variable frame times. A frame longer than the
// maximum interval counts as that long, so a stall slows the game instead of piling up
// steps. The owner calls step() once a frame; nothing else drives it.
class PhysicsStepHandler
{
public:
    enum StepMode
    {
        BasicStep, // ODE's exact solver
        QuickStep  // ODE's iterative solver
    };

    PhysicsStepHandler(PhysicsWorld* world, StepMode mode, Ogre::Real stepSize, Ogre::Real maxInterval,
                       Ogre::Real timeScale);

    // Runs as many steps as the frame time (scaled) covers; returns how many ran.
    int step(Ogre::Real frameTime);

    // Called after every step, with the bodies where that step left them; empty for none.
    void setStepListener(std::function<void()> listener) { mListener = std::move(listener); }

    void setPaused(bool paused) { mPaused = paused; }
    bool isPaused() const { return mPaused; }

    Ogre::Real getStepSize() const { return mStepSize; }
    Ogre::Real getMaxInterval() const { return mMaxInterval; }
    Ogre::Real getTimeScale() const { return mTimeScale; }
    // Time not yet stepped, seconds; may be slightly negative after a frame.
    Ogre::Real getAccumulator() const { return mAccumulator; }

private:
    void runOneStep();

    PhysicsWorld*         mWorld;       // world advanced, not owned
    StepMode              mMode;        // solver used for each step
    Ogre::Real            mStepSize;    // seconds per step
    Ogre::Real            mMaxInterval; // longest frame time counted, seconds
    Ogre::Real            mTimeScale;   // simulated seconds per real second
    Ogre::Real            mAccumulator; // seconds of frame time not yet stepped
    bool                  mPaused;      // frames leave the world as it is
    std::function<void()> mListener;    // told of every step, may be empty
};
