/*
 * Loads a track's road points, closes them into a lap and follows each registered car from point
 * to point. Each car has its own copy of the points, whose pass records count its laps, and an
 * index of the next point it must pass. update runs a tracking pass once enough time has gathered,
 * and a car that passes the finish point is reported to the listeners. Loading and registering may
 * come in either order, since both start the tracking. Cars and listeners are held as plain
 * pointers until clear, so they must stay alive until then or, for a car, until its name is
 * registered again.
 */
#include "driving/RoadPointTracker.h"

#include "config/CheckedNumber.h"
#include "core/GameError.h"
#include "driving/AbstractRoadListener.h"
#include "driving/RaceCar.h"
#include "driving/Vehicle.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace
{
const float  kReach = 50.0f;    // points farther than this from a car are never passed
const float  kSameSide = 1e-6f; // h * c below this: the car crossed or touches the plane
const float  kWasAhead = 0.0001f;
const float  kStaysAhead = 0.001f;
const double kCoordinate = 1.0e5; // metres from the origin a road point may lie
const double kLapLength = 1.0e6;  // metres

// "" when every number of the point is finite and in range; else what is wrong with it.
std::string problemOf(const RoadPoint& p)
{
    std::string             problem;
    const Ogre::Quaternion& q = p.orientation;
    const float             values[] = {p.position.x, p.position.y, p.position.z,  q.w,           q.x,
                                        q.y,          q.z,          p.direction.x, p.direction.y, p.direction.z};
    // The wide range also covers the orientation and direction, mainly to keep out non-finite
    // values; the length tests below need finite numbers to mean anything.
    for (float v : values)
        if (!CheckedNumber::check(v, -kCoordinate, kCoordinate, problem))
            return problem;
    if (!CheckedNumber::check(p.distance, 0.0, kLapLength, problem))
        return "distance " + problem;
    if (q.Norm() < 0.25f)
        return "its orientation is not a rotation";
    if (p.direction.squaredLength() < 1e-12f)
        return "its direction is zero";
    return "";
}
} // namespace

const char* const RoadPointTracker::kDirectory = "Media/HollowmereScene/RoadPoint/";

RoadPointTracker& RoadPointTracker::instance()
{
    return *Singleton<RoadPointTracker, Shutdown::Stage::Manual>::instance();
}

void RoadPointTracker::destroyInstance()
{
    Singleton<RoadPointTracker, Shutdown::Stage::Manual>::destroyInstance();
}

RoadPointTracker::RoadPointTracker()
    : mInterval(0.1f), mActive(false), mLaps(1), mLapLength(0), mAccumulator(0)
{
}

void RoadPointTracker::load(float interval, const std::string& trackName, int laps,
                            const Ogre::Vector3& startA, const Ogre::Vector3& startB)
{
    loadFile(interval, kDirectory + trackName + "roadpoint.dat", laps, startA, startB);
}

void RoadPointTracker::loadFile(float interval, const std::string& path, int laps,
                                const Ogre::Vector3& startA, const Ogre::Vector3& startB)
{
    mInterval = interval;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw GameError("Can not open the RoadPoint file! (" + path + ": " + std::strerror(errno) + ")");
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                           std::istreambuf_iterator<char>());
    // Comes after the open check, so a file that cannot be opened leaves the earlier points in
    // place.
    mPoints.clear();
    // A trailing part shorter than a record is not one.
    // A point with numbers no road has (NaN, 1e39, a zero turn) is left out with a log line: a
    // car reset onto it would leave the world.
    for (size_t at = 0; at + RoadPoint::kRecordSize <= bytes.size(); at += RoadPoint::kRecordSize)
    {
        RoadPoint         point = RoadPoint::fromBytes(&bytes[at]);
        const std::string problem = problemOf(point);
        if (!problem.empty())
        {
            CheckedNumber::log(path + ": road point " + std::to_string(at / RoadPoint::kRecordSize) +
                               " is left out: " + problem);
            continue;
        }
        point.orientation.normalise();
        mPoints.push_back(point);
    }
    // The finish point is built from the last point: without one the lap cannot close.
    if (mPoints.empty())
        throw GameError("The RoadPoint file holds no road point! (" + path + ")");
    mLaps = laps;
    mActive = true;
    // The finish point is returned by value before push_back can move the storage that back()
    // refers to. Its distance then serves as the lap length.
    mPoints.push_back(makeFinishPoint(mPoints.back(), startA, startB));
    mLapLength = mPoints.back().distance;
    // Cars registered before the points were known start tracking now.
    for (auto& car : mCars)
        startTracking(car.first);
}

RoadPoint RoadPointTracker::makeFinishPoint(const RoadPoint& last, const Ogre::Vector3& startA,
                                            const Ogre::Vector3& startB)
{
    RoadPoint finish;
    finish.position = (startA + startB) / 2;
    finish.orientation = last.orientation;
    // The horizontal perpendicular of the start line, turned to face the way the road runs.
    const Ogre::Vector3 line = startA - startB;
    // For ends (0, 0, 5) and (0, 0, -5) the line is (0, 0, 10) and the normal (10, 0, 0), kept if
    // the last point's direction has a positive x and reversed if negative. It is as long as the
    // line is horizontally, not a unit vector.
    const Ogre::Vector3 normal(line.z, 0, -line.x);
    finish.direction = normal.dotProduct(last.direction) > 0.00001f ? normal : -normal;
    finish.distance = (finish.position - last.position).length() + last.distance;
    finish.passBits = 0;
    return finish;
}

void RoadPointTracker::registerCar(const std::string& carName, RaceCar* car)
{
    mCars[carName] = car;
    startTracking(carName);
}

// The car must already be in mCars, as its vehicle is read here. Starting again wipes the car's
// passes and puts it back at the first point. Before a load the copied list is empty, and trackCar
// skips such a car.
void RoadPointTracker::startTracking(const std::string& carName)
{
    mCarPoints[carName] = mPoints;
    mNextPoint[carName] = 0;
    mLastPosition[carName] = mCars[carName]->getVehicle()->getPosition();
}

void RoadPointTracker::addListener(AbstractRoadListener* listener)
{
    mListeners.push_back(listener);
}

void RoadPointTracker::update(float dt)
{
    if (!mActive)
        return;
    mAccumulator += dt;
    if (mAccumulator <= mInterval)
        return;
    for (auto& car : mCars)
        trackCar(car.first, car.second);
    // Taking off one interval instead of zeroing keeps the remainder: at 0.1 s, two frames of 0.06
    // s give one pass and leave 0.02 s. A call makes at most one pass, so a frame of 0.35 s leaves
    // 0.25 s for the next calls.
    mAccumulator -= mInterval;
}

void RoadPointTracker::trackCar(const std::string& carName, RaceCar* car)
{
    std::vector<RoadPoint>& points = mCarPoints[carName];
    if (points.empty())
        return;
    const Ogre::Vector3 current = car->getVehicle()->getPosition();
    const Ogre::Vector3 last = mLastPosition[carName];
    const size_t        first = mNextPoint[carName];
    size_t              k = first;
    // Several points may be passed at once, but only in order: the loop stops at the first one not
    // crossed, and later points wait even if the car is beyond them.
    while (k < points.size() && hasCrossed(points[k], last, current))
        points[k++].recordPass();
    if (k == points.size())
    {
        completeLap(carName, first);
        k = 0;
    }
    mNextPoint[carName] = k;
    mLastPosition[carName] = current;
}

void RoadPointTracker::completeLap(const std::string& carName, size_t firstPassed)
{
    const std::vector<RoadPoint>& points = mCarPoints[carName];
    // With three laps the finish point's record goes 1, 3, 7, so the count equals mLaps at the
    // third crossing. onLap still follows onFinish, then with lap 4. Listeners must not call
    // addListener or clear from here, as these loops run over mListeners.
    if (RoadPoint::passCount(points.back().passBits) == mLaps)
        for (AbstractRoadListener* listener : mListeners)
            listener->onFinish(carName);
    // The first point passed in this pass has as many passes as laps are done.
    const int lap = 1 + RoadPoint::passCount(points[firstPassed].passBits);
    for (AbstractRoadListener* listener : mListeners)
        listener->onLap(carName, lap);
}

bool RoadPointTracker::hasCrossed(const RoadPoint& point, const Ogre::Vector3& last,
                                  const Ogre::Vector3& current)
{
    if ((current - point.position).squaredLength() > kReach * kReach)
        return false;
    const float h = (last - point.position).dotProduct(point.direction);
    const float c = (current - point.position).dotProduct(point.direction);
    // h and c are the signed distances before and after the move, scaled by the direction's
    // length. From -0.4 to 1.2 the product is negative, so the plane was crossed. From 2 to 5 the
    // car was already beyond it, which counts too, so a point within reach is not missed. From -5
    // to -2 the car is still short of it.
    return h * c < kSameSide || (h > kWasAhead && c > kStaysAhead);
}

float RoadPointTracker::progress(const std::string& carName) const
{
    auto points = mCarPoints.find(carName);
    if (points == mCarPoints.end() || points->second.empty())
        return 0;
    const RoadPoint& next = points->second[mNextPoint.at(carName)];
    // The next point has not been passed in this lap, so its count is the number of laps done:
    // with a lap of 1000, one lap done and the next point at 200, the result is 1200.
    return mLapLength * float(RoadPoint::passCount(next.passBits)) + next.distance;
}

void RoadPointTracker::resetCarToRoad(const std::string& carName)
{
    auto car = mCars.find(carName);
    if (car == mCars.end() || mCarPoints[carName].empty())
        return;
    const std::vector<RoadPoint>& points = mCarPoints[carName];
    const size_t                  k = mNextPoint[carName];
    // The next point and the pass records stay as they are, so a reset neither gains nor loses
    // progress. At index 0 the finish point is used, even before the first lap has begun.
    const RoadPoint&              target = points[k == 0 ? points.size() - 1 : k - 1];
    car->second->setPosition(target.position);
    car->second->setOrientation(target.orientation);
    car->second->stop();
}

void RoadPointTracker::clear()
{
    mListeners.clear();
    // Only the pointers are dropped; the cars themselves belong to someone else.
    mCars.clear();
    mCarPoints.clear();
    mNextPoint.clear();
    mLastPosition.clear();
    mPoints.clear();
    mActive = false;
    mLaps = 1;
    mLapLength = 0;
}

const std::vector<RoadPoint>& RoadPointTracker::getCarPoints(const std::string& carName) const
{
    // A reference is returned, so an unknown name needs an empty list that outlives the call;
    // find, unlike [], adds no entry for it.
    static const std::vector<RoadPoint> none;
    auto                                found = mCarPoints.find(carName);
    return found == mCarPoints.end() ? none : found->second;
}

size_t RoadPointTracker::getNextPoint(const std::string& carName) const
{
    auto found = mNextPoint.find(carName);
    return found == mNextPoint.end() ? 0 : found->second;
}
