/*
 * Adds up frame times and logs the car's state once half a second has passed.
 */
#include "race/CarTrace.h"

#include "driving/RaceCar.h"
#include "driving/Vehicle.h"

#include <OgreLogManager.h>

#include <cmath>
#include <cstdio>

namespace
{
const float kInterval = 0.5f; // seconds between lines
}

void CarTrace::update(float dt, const RaceCar* car)
{
    if (!mEnabled || !car)
        return;
    mSince += dt;
    if (mSince < kInterval)
        return;
    // The excess over the interval is dropped, so a long frame yields one line, not several.
    mSince = 0.0f;
    const Ogre::Vector3 where = car->getPosition();
    const Ogre::Vector3 forward = car->getOrientation() * Ogre::Vector3::UNIT_Z;
    // Zero degrees faces +Z and 90 faces +X; the range is -180 to 180.
    const float         heading = std::atan2(forward.x, forward.z) * 180.0f / float(M_PI);
    char                line[160];
    std::snprintf(line, sizeof line, "Player car: x %.2f z %.2f heading %.1f speed %.2f grass %.2f", where.x,
                  where.z, heading, car->getVehicle()->getSpeed(), car->getGrassShare());
    Ogre::LogManager::getSingleton().logMessage(line);
}
