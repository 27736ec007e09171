/*
 * Adds a blur compositor in the off state, toggles it on request, and forwards view and exhaust
 * changes to the lens and the car. mBlurAdded guards the later blur calls, so a compositor that
 * was not added is neither toggled nor removed.
 */
#include "race/BoostEffects.h"

#include "driving/RaceCar.h"
#include "postfx/DOFManager.h"

#include <OgreCompositorManager.h>

BoostEffects::BoostEffects(Ogre::Viewport* viewport, const std::string& blurCompositor, bool nitrousEnabled,
                           DOFManager* lens)
    : mViewport(viewport), mBlurCompositor(blurCompositor), mLens(lens)
{
    if (!nitrousEnabled || mBlurCompositor.empty())
        return;
    mBlurAdded = Ogre::CompositorManager::getSingleton().addCompositor(mViewport, mBlurCompositor) != nullptr;
    setBlur(false);
}

BoostEffects::~BoostEffects()
{
    // The lens and the viewport are borrowed and used here, so both must outlive this object.
    if (mLens)
        mLens->setFieldOfViewDegrees(0);
    if (mBlurAdded)
        Ogre::CompositorManager::getSingleton().removeCompositor(mViewport, mBlurCompositor);
}

void BoostEffects::setBlur(bool enabled)
{
    if (mBlurAdded)
        Ogre::CompositorManager::getSingleton().setCompositorEnabled(mViewport, mBlurCompositor, enabled);
}

void BoostEffects::changeFieldOfView(float delta)
{
    if (mLens)
        mLens->changeFieldOfView(delta);
}

void BoostEffects::showExhaust(const NitrousTank::FrameActions& actions, RaceCar* car)
{
    if (!car)
        return;
    if (actions.startExhaust)
        car->startExhaust();
    // If both flags are set, the stop runs last.
    if (actions.stopExhaust)
        car->stopExhaust();
}
