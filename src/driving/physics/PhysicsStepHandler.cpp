/*
 * Turns frame times into whole fixed steps, each running collision, solver, contact clearing and
 * listener in that order.
 */
#include "driving/physics/PhysicsStepHandler.h"

#include "driving/physics/PhysicsWorld.h"

#include <limits>

PhysicsStepHandler::PhysicsStepHandler(PhysicsWorld* world, StepMode mode, Ogre::Real stepSize,
                                       Ogre::Real maxInterval, Ogre::Real timeScale)
    : mWorld(world), mMode(mode), mStepSize(stepSize), mMaxInterval(maxInterval), mTimeScale(timeScale),
      mAccumulator(0), mPaused(false)
{
}

int PhysicsStepHandler::step(Ogre::Real frameTime)
{
    if (mPaused)
        return 0;
    const Ogre::Real counted = frameTime > mMaxInterval ? mMaxInterval : frameTime;
    mAccumulator += counted * mTimeScale;
    int steps = 0;
    // Steps while time is left, so the last step may run ahead and the next frame pays it back:
    // 0.025 s with 0.01 s steps runs three and leaves -0.005. The step size must be positive for
    // the loop to end.
    while (mAccumulator > std::numeric_limits<float>::epsilon())
    {
        runOneStep();
        mAccumulator -= mStepSize;
        ++steps;
    }
    return steps;
}

void PhysicsStepHandler::runOneStep()
{
    mWorld->collide();
    if (mMode == QuickStep)
        mWorld->quickStep(mStepSize);
    else
        mWorld->step(mStepSize);
    mWorld->clearContacts();
    if (mListener)
        mListener();
}
