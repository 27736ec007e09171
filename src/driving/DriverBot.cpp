#include "driving/DriverBot.h"

#include "driving/RaceCar.h"
#include "driving/Vehicle.h"
#include "driving/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

namespace
{
const float kThinkInterval = 0.03f;  // seconds between two decisions, like a quick driver's reflexes
const float kWheelBase = 2.4f;       // front to rear axle, metres (close for every car)
const float kSteerReach = 0.75f;     // largest steering angle of the front wheels, radians
const float kSteerRate = 4.0f;       // the steering motor closes this share of the gap per second
const float kSteerTolerance = 0.04f; // radians the wheels may miss the wanted angle by
const float kLateralGrip = 7.0f;     // sideways acceleration the bot dares in a corner, m/s^2
const float kBraking = 6.0f;         // deceleration the bot counts on when braking, m/s^2
const float kTopSpeed = 60.0f;       // no corner limit above this, m/s
const float kCrawlSpeed = 1.0f;      // slower than this under throttle counts as stuck, m/s
const float kStuckTime = 1.5f;       // seconds of crawling before reversing
const float kReverseTime = 1.2f;     // seconds of reversing out
const int   kStuckLimit = 4;         // reversals without progress before asking for a reset
const float kLostDistance = 25.0f;   // metres from the racing line that count as lost
const float kUpsideDown = 0.3f;      // chassis up axis below this height: on its side or roof
const float kLostTime = 1.5f;        // seconds lost before asking for a reset
const float kNoProgressTime = 12.0f; // seconds without passing a road point before a reset
const int   kSearchBehind = 5;       // road points looked at behind the last nearest one
const int   kSearchAhead = 30;       // and ahead of it

Ogre::Vector3 flat(Ogre::Vector3 v)
{
    v.y = 0;
    return v;
}

// Signed horizontal angle from one direction to another, positive to the left (toward +x
// when facing +z, the side of the car's left wheels).
float signedAngle(const Ogre::Vector3& from, const Ogre::Vector3& to)
{
    const Ogre::Vector3 a = flat(from), b = flat(to);
    return std::atan2(a.crossProduct(b).y, a.dotProduct(b));
}
} // namespace

DriverBot::DriverBot(const std::string& carName, const std::vector<RoadPoint>& points)
    : mCarName(carName), mPoints(points), mNearest(0), mKnowsWhere(false), mSteerAngle(0), mSlowTime(0),
      mReverseTime(0), mReverseSteer(0), mStuckCount(0), mLostTime(0), mThinkTimer(0), mResets(0),
      mNoProgressTime(0), mTravel(0), mBestTravel(0), mHeldStill(false)
{
}

DriverBot::Decision DriverBot::drive(float dt, const RaceCar& car)
{
    const Vehicle* vehicle = car.getVehicle();
    mHeldStill             = car.isFrozen();
    return decide(dt, vehicle->getPosition(), vehicle->getOrientation(),
                  vehicle->getBody()->getLinearVelocity());
}

DriverBot::Decision DriverBot::decide(float dt, const Ogre::Vector3& position,
                                      const Ogre::Quaternion& orientation, const Ogre::Vector3& velocity)
{
    Decision decision;
    mThinkTimer += dt;
    if (mThinkTimer < kThinkInterval || mPoints.size() < 3)
        return decision;
    const float step = mThinkTimer;
    mThinkTimer = 0;

    const size_t before = mNearest;
    const bool   knew = mKnowsWhere;
    findNearestPoint(position);
    if (knew)
        noteProgress(step, before);
    if (mHeldStill)
    {
        mSlowTime       = 0;
        mLostTime       = 0;
        mNoProgressTime = 0;
    }
    const Ogre::Vector3 forward = orientation * Ogre::Vector3::UNIT_Z;
    const Ogre::Vector3 up = orientation * Ogre::Vector3::UNIT_Y;
    if (isLost(step, position, up))
    {
        decision.resetToRoad = true;
        ++mResets;
        notifyReset();
        return decision;
    }

    const float speed = velocity.dotProduct(forward);
    const float lookahead = Ogre::Math::Clamp(5.0f + 0.45f * speed, 7.0f, 25.0f);
    const float error = signedAngle(forward, pointAhead(position, lookahead) - position);
    Keys        keys;
    if (!handleStuck(step, speed, error, keys))
    {
        steer(step, error, lookahead, keys);
        controlSpeed(speed, std::fabs(error), keys);
    }
    pressKeys(keys, decision);
    return decision;
}

void DriverBot::notifyReset()
{
    mKnowsWhere = false;
    mSlowTime = 0;
    mReverseTime = 0;
    mStuckCount = 0;
    mLostTime = 0;
    mNoProgressTime = 0;
    mSteerAngle = 0;
    mTravel = 0;
    mBestTravel = 0;
}

void DriverBot::findNearestPoint(const Ogre::Vector3& position)
{
    // Near the last known point only, so a bridge over the road never confuses the two.
    const int n = int(mPoints.size());
    const int from = mKnowsWhere ? -kSearchBehind : 0;
    const int count = mKnowsWhere ? kSearchBehind + kSearchAhead : n;
    size_t    best = mNearest;
    float     least = std::numeric_limits<float>::max();
    for (int i = from; i < from + count; ++i)
    {
        const size_t index = size_t(((int(mKnowsWhere ? mNearest : 0) + i) % n + n) % n);
        const float  d = (mPoints[index].position - position).squaredLength();
        if (d < least)
        {
            least = d;
            best = index;
        }
    }
    mNearest = best;
    mKnowsWhere = true;
}

void DriverBot::noteProgress(float dt, size_t before)
{
    // Net points gained along the lap; only a new best counts, so rocking against a wall
    // between two points does not.
    const int n = int(mPoints.size());
    int       advance = (int(mNearest) - int(before) + n) % n;
    if (advance > n / 2)
        advance -= n;
    mTravel += advance;
    if (mTravel > mBestTravel)
    {
        mBestTravel = mTravel;
        mNoProgressTime = 0;
        mStuckCount = 0;
    }
    else
        mNoProgressTime += dt;
}

bool DriverBot::isLost(float dt, const Ogre::Vector3& position, const Ogre::Vector3& up)
{
    const bool off = up.y < kUpsideDown || distanceToRoad(position) > kLostDistance;
    mLostTime = off ? mLostTime + dt : 0;
    return mLostTime > kLostTime || mNoProgressTime > kNoProgressTime || mStuckCount >= kStuckLimit;
}

float DriverBot::distanceToRoad(const Ogre::Vector3& position) const
{
    float least = std::numeric_limits<float>::max();
    for (size_t a : {(mNearest + mPoints.size() - 1) % mPoints.size(), mNearest})
    {
        const Ogre::Vector3 p = mPoints[a].position, q = mPoints[next(a)].position;
        const Ogre::Vector3 segment = q - p;
        const float         length = segment.squaredLength();
        const float         t =
            length > 0 ? Ogre::Math::Clamp((position - p).dotProduct(segment) / length, 0.0f, 1.0f) : 0;
        least = std::min(least, (p + t * segment - position).length());
    }
    return least;
}

Ogre::Vector3 DriverBot::pointAhead(const Ogre::Vector3& position, float distance) const
{
    // From the car along the line of points, starting with the first point still ahead of it.
    size_t index = mNearest;
    if ((position - mPoints[index].position).dotProduct(mPoints[index].direction) > 0)
        index = next(index);
    Ogre::Vector3 from = position;
    for (size_t walked = 0; walked < mPoints.size(); ++walked)
    {
        const Ogre::Vector3 to = mPoints[index].position;
        const float         length = (to - from).length();
        if (length >= distance)
            return from + (to - from) * (distance / length);
        distance -= length;
        from = to;
        index = next(index);
    }
    return from;
}

float DriverBot::turnAngleAt(size_t index) const
{
    const size_t        n = mPoints.size();
    const Ogre::Vector3 back = mPoints[(index + n - 2) % n].position;
    const Ogre::Vector3 centre = mPoints[index].position;
    const Ogre::Vector3 ahead = mPoints[next(index, 2)].position;
    return std::fabs(signedAngle(centre - back, ahead - centre));
}

float DriverBot::cornerSpeedAhead(float speed) const
{
    // The slowest speed now from which every corner within braking reach can still be taken.
    const float horizon = std::min(200.0f, speed * speed / (2 * kBraking) + 30.0f);
    float       allowed = kTopSpeed, travelled = 0;
    size_t      index = mNearest;
    for (size_t walked = 0; walked < mPoints.size() && travelled < horizon; ++walked)
    {
        const size_t n = mPoints.size();
        const float  span =
            (mPoints[next(index, 2)].position - mPoints[(index + n - 2) % n].position).length();
        const float bend = turnAngleAt(index) / std::max(span * 0.5f, 1.0f);
        const float here = bend > 1e-4f ? std::sqrt(kLateralGrip / bend) : kTopSpeed;
        allowed = std::min(allowed, std::sqrt(here * here + 2 * kBraking * travelled));
        travelled += (mPoints[next(index)].position - mPoints[index].position).length();
        index = next(index);
    }
    return allowed;
}

void DriverBot::steer(float dt, float headingError, float lookahead, Keys& keys)
{
    // Pure pursuit: the wheel angle whose arc passes through the point ahead.
    const float wanted = Ogre::Math::Clamp(std::atan(2 * kWheelBase * std::sin(headingError) / lookahead),
                                           -kSteerReach, kSteerReach);
    if (wanted > mSteerAngle + kSteerTolerance)
        keys.left = true;
    else if (wanted < mSteerAngle - kSteerTolerance)
        keys.right = true;
    // The bot's model of the steering motor: it turns toward the key's stop at a rate that
    // shrinks with the angle still to go.
    const float target = keys.left ? kSteerReach : keys.right ? -kSteerReach : 0.0f;
    mSteerAngle += (target - mSteerAngle) * std::min(1.0f, kSteerRate * dt);
}

void DriverBot::controlSpeed(float speed, float headingError, Keys& keys) const
{
    float allowed = cornerSpeedAhead(std::max(speed, 0.0f));
    // Facing well away from the road: slow down and turn first.
    if (headingError > 1.0f)
        allowed = std::min(allowed, 8.0f);
    if (speed > allowed + 1.5f)
        keys.brake = true;
    else if (speed < allowed)
        keys.throttle = true;
}

bool DriverBot::handleStuck(float dt, float speed, float headingError, Keys& keys)
{
    if (mReverseTime > 0)
    {
        mReverseTime -= dt;
        keys.reverse = mReverseTime > 0;
        keys.left = keys.reverse && mReverseSteer < 0;
        keys.right = keys.reverse && mReverseSteer > 0;
        return keys.reverse;
    }
    mSlowTime = (mHeld.throttle && std::fabs(speed) < kCrawlSpeed) ? mSlowTime + dt : 0;
    if (mSlowTime < kStuckTime)
        return false;
    // Backing out with the wheels turned away from the road swings the nose toward it.
    mSlowTime = 0;
    mReverseTime = kReverseTime;
    mReverseSteer = headingError > 0 ? 1.0f : -1.0f;
    ++mStuckCount;
    keys.reverse = true;
    keys.right = mReverseSteer > 0;
    keys.left = mReverseSteer < 0;
    return true;
}

void DriverBot::pressKeys(const Keys& keys, Decision& decision)
{
    std::vector<CarCommand> presses;
    press(keys.throttle, mHeld.throttle, CarCommand::ThrottleOn, CarCommand::ThrottleOff, decision.commands,
          presses);
    press(keys.brake, mHeld.brake, CarCommand::BrakeOn, CarCommand::BrakeOff, decision.commands, presses);
    press(keys.left, mHeld.left, CarCommand::LeftOn, CarCommand::LeftOff, decision.commands, presses);
    press(keys.right, mHeld.right, CarCommand::RightOn, CarCommand::RightOff, decision.commands, presses);
    press(keys.reverse, mHeld.reverse, CarCommand::ReverseOn, CarCommand::ReverseOff, decision.commands,
          presses);
    // Keys come up before others go down, as fingers move.
    decision.commands.insert(decision.commands.end(), presses.begin(), presses.end());
}

void DriverBot::press(bool want, bool& held, int onCode, int offCode, std::vector<CarCommand>& releases,
                      std::vector<CarCommand>& presses) const
{
    if (want == held)
        return;
    held = want;
    (want ? presses : releases).emplace_back(mCarName, want ? onCode : offCode);
}
