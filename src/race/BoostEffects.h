#pragma once

#include "race/NitrousTank.h"

#include <string>

namespace Ogre
{
class Viewport;
}
class DOFManager;
class RaceCar;

// What a nitrous boost looks like: the blur compositor on the race's viewport while boosting,
// the view widening through the depth-of-field lens, and the player car's exhaust fires. Made
// when a race starts; gone with it, it leaves the viewport and the lens as they were.
class BoostEffects
{
public:
    // The blur compositor (at the end of the chain, off) only with nitrous on and a compositor
    // named; without a lens (depth of field off) the view stays as it is.
    BoostEffects(Ogre::Viewport* viewport, const std::string& blurCompositor, bool nitrousEnabled,
                 DOFManager* lens);
    ~BoostEffects();
    BoostEffects(const BoostEffects&) = delete;
    BoostEffects& operator=(const BoostEffects&) = delete;

    void setBlur(bool enabled);
    // Widens (delta > 0) or narrows the field of view by delta radians, within the lens's limits.
    void changeFieldOfView(float delta);
    // Lights or puts out the car's exhaust fires as the tank's frame asks.
    static void showExhaust(const NitrousTank::FrameActions& actions, RaceCar* car);

    bool hasBlur() const { return mBlurAdded; }

private:
    Ogre::Viewport* mViewport = nullptr; // the window's viewport 0, not owned
    std::string     mBlurCompositor;     // GameSettings' "BlurMode"
    bool            mBlurAdded = false;  // the compositor is on the viewport
    DOFManager*     mLens = nullptr;     // the depth-of-field manager, not owned; null when off
};
