/*
 * Drives one bot-controlled car through simulated time and records how it went. frame() steps the
 * world and the tracker, measures the car against the road line, and then lets think() pass the
 * bot's commands to the world. The tracker answers through onFinish and onLap, which stamp their
 * records with the clock; the clock moves on before the tracker does, so a notice carries the time
 * at the end of its frame. think() leaves the clock alone, so a caller that uses it directly has
 * to set the clock itself.
 */
#include "BotRun.h"

#include "driving/RaceCar.h"
#include "driving/RaceWorld.h"
#include "driving/RoadPointTracker.h"
#include "driving/Vehicle.h"

#include <algorithm>
#include <limits>

namespace
{
const int kSearchBehind = 5; // road points looked at behind the last nearest one
const int kSearchAhead = 30; // and ahead of it

// Across the ground only: the line runs at its own height above the road.
float distanceToSegment(Ogre::Vector3 at, Ogre::Vector3 p, Ogre::Vector3 q)
{
    at.y = p.y = q.y = 0;
    const Ogre::Vector3 segment = q - p;
    const float         length = segment.squaredLength();
    // Clamping keeps the foot of the perpendicular on the segment: with p at 0, q at 10 and the
    // car at 15, t is 1.5, cut to 1, and the distance is 5. Two points at the same place would
    // divide by zero, so t is 0 there.
    const float t = length > 0 ? Ogre::Math::Clamp((at - p).dotProduct(segment) / length, 0.0f, 1.0f) : 0;
    return (p + t * segment - at).length();
}
} // namespace

// The car must already be in the world. The tracker is handed a pointer to this object, so the run
// has to stay alive and in place while the tracker is updated. The largest size_t in mNearest
// means that no nearest point is known yet.
BotRun::BotRun(RaceWorld& world, RoadPointTracker& tracker, const std::string& carName,
               const std::vector<RoadPoint>& points)
    : mWorld(world), mTracker(tracker), mCarName(carName), mBot(carName, points), mPoints(points),
      mNearest(std::numeric_limits<size_t>::max())
{
    mTracker.addListener(this);
    mTracker.registerCar(carName, mWorld.getCar(carName));
}

bool BotRun::runUntilFinish(float maxSeconds, const std::vector<float>& frameTimes)
{
    // Bounded by the clock and, should a table hold nothing but zeros, by a frame count.
    const int most = int(maxSeconds / 0.001f);
    // The count allows for 1 ms frames, about 125000 of them for 125 s. An empty table ends the
    // loop before the modulo could divide by zero. maxSeconds is compared with the running clock,
    // not with the time since this call.
    for (size_t i = 0; clock < maxSeconds && finishTime < 0 && int(i) < most && !frameTimes.empty(); ++i)
        frame(frameTimes[i % frameTimes.size()]);
    return finishTime >= 0;
}

void BotRun::frame(float dt)
{
    mWorld.update(dt);
    clock += dt;
    mTracker.update(dt);
    ++frames;
    noteDistanceFromLine();
    if (clock >= driveFrom)
        think(dt);
}

void BotRun::think(float dt)
{
    RaceCar*                  car = mWorld.getCar(mCarName);
    const DriverBot::Decision decision = mBot.drive(dt, *car);
    for (const CarCommand& command : decision.commands)
        mWorld.routeCommand(command);
    commands += int(decision.commands.size());
    if (decision.resetToRoad)
    {
        ++resets;
        mTracker.resetCarToRoad(mCarName);
        mWorld.routeCommand(CarCommand(mCarName, CarCommand::Freeze, 0.5f));
        // The reset may put the car outside the search window, so the next measurement looks
        // through all points again.
        mNearest = std::numeric_limits<size_t>::max();
    }
    longestQueue = std::max(longestQueue, car->getQueuedCommandCount());
    topSpeed = std::max(topSpeed, car->getVehicle()->getSpeed());
}

void BotRun::noteDistanceFromLine()
{
    // Fewer than two points make no line, and n would be zero in the modulo below.
    if (mPoints.size() < 2)
        return;
    // Near the last nearest point only, so a bridge over the road never counts as the road.
    const Ogre::Vector3 at = mWorld.getCar(mCarName)->getVehicle()->getPosition();
    const int           n = int(mPoints.size());
    const bool          known = mNearest < mPoints.size();
    const int           from = known ? int(mNearest) - kSearchBehind : 0;
    const int           to = known ? int(mNearest) + kSearchAhead : n;
    float               least = std::numeric_limits<float>::max();
    for (int i = from; i < to; ++i)
    {
        // Wraps the window around the closed lap: with n = 100 and point 2 nearest, i starts at
        // -3, which becomes 97.
        const size_t index = size_t((i % n + n) % n);
        // Height counts in choosing the point, unlike in distanceToSegment.
        const float  d = (mPoints[index].position - at).squaredLength();
        if (d < least)
        {
            least = d;
            mNearest = index;
        }
    }
    const Ogre::Vector3& here = mPoints[mNearest].position;
    // The nearest point ends one segment and starts the next, and the car may be beside either.
    // Adding n before subtracting 1 turns point 0 into the last one.
    const float          off = std::min(distanceToSegment(at, mPoints[(mNearest + n - 1) % n].position, here),
                                        distanceToSegment(at, here, mPoints[(mNearest + 1) % n].position));
    if (off > widest)
    {
        widest = off;
        widestAt = clock;
    }
}

void BotRun::onFinish(const std::string& carName)
{
    // Several runs can share one tracker, so notices about other cars arrive here too.
    if (carName == mCarName)
        finishTime = clock;
}

void BotRun::onLap(const std::string& carName, int lap)
{
    if (carName != mCarName)
        return;
    laps.push_back(lap);
    lapTimes.push_back(clock);
}
