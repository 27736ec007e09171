#include "driving/DriverBot.h"

#include "driving/RaceCar.h"
#include "driving/Vehicle.h"
#include "driving/physics/PhysicsBody.h"
#include "driving/physics/PhysicsHinge2Joint.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const float kWheelBase = 2.4f;         // front to rear axle, metres (close for every car)
const float kSteerReach = 0.75f;       // largest steering angle of the front wheels, radians
const float kSteerRate = 4.0f;         // the steering motor closes this share of the gap per second
const float kSteerLearnAngle = 0.02f;  // smallest modelled turn of the wheels the bot learns from, radians
const float kSteerLearning = 0.2f;     // share of a new observation in the learnt steering response
const int   kSteerPlanFrames = 4;      // frames of steering keys planned ahead
const float kSteerPlanStep = 0.04f;    // shortest frame planned with, seconds
const float kKeyChangeCost = 0.00005f; // a key change is worth this much squared steering miss, rad^2 s
const float kRollLean = 0.17f;      // rise of the chassis' left axis that ends a turn that way (10 degrees)
const float kLongestFrame = 0.125f; // the physics steps no more of a frame than this, seconds
const float kFrameSmoothing = 0.3f; // share of a new frame time in the smoothed one
const float kLateralGrip = 7.0f;
const float kUsualTyreGrip = 2.2f;       // rear tyre friction the lateral grip above is for    // sideways
                                         // acceleration the bot dares in a corner, m/s^2
const float kFineFrame = 0.02f;          // frames up to this long steer finely, seconds
const float kGripPerCoarseSecond = 2.0f; // share of the grip spared per second of frame beyond that
const float kMostGripSpared = 0.15f;     // and at most this share
const float kBraking = 6.0f;             // deceleration the bot counts on when braking, m/s^2
const float kTopSpeed = 60.0f;           // no corner limit above this, m/s
const float kPacedTopSpeed = 30.0f;  // a bot below its best pace goes no faster than this share of it, m/s
const float kBrakePress = 1.5f;      // above the allowed speed by this, the brake goes down, m/s
const float kBrakeRelease = 0.5f;    // and comes up again below this
const float kThrottleBand = 1.0f;    // below the allowed speed by this, the throttle goes down, m/s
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
    : mCarName(carName), mPoints(points), mNearest(0), mKnowsWhere(false), mFrameTime(0), mSteerAngle(0),
      mSteerResponse(1), mSpeed(0), mSlowTime(0), mReverseTime(0), mReverseSteer(0), mStuckCount(0),
      mLostTime(0), mResets(0), mNoProgressTime(0), mTravel(0), mBestTravel(0), mHeldStill(false)
{
}

DriverBot::Decision DriverBot::drive(float dt, const RaceCar& car)
{
    const Vehicle* vehicle = car.getVehicle();
    Reading        reading;
    reading.measured = true;
    reading.frozen = car.isFrozen();
    reading.queued = car.getQueuedCommandCount();
    reading.held = {car.isThrottleHeld(), car.isBrakeHeld(), car.isLeftHeld(), car.isRightHeld(),
                    car.isReverseHeld()};
    // The steering joints turn positive toward the right key's stop.
    float angle = 0;
    int   steered = 0;
    for (size_t i = 0; i < vehicle->getWheelCount(); ++i)
    {
        const Vehicle::Wheel* wheel = vehicle->getWheel(i);
        if (wheel->getSteerFactor() == 0 || !wheel->getJoint())
            continue;
        angle -= wheel->getJoint()->getFirstAngle() / wheel->getSteerFactor();
        ++steered;
    }
    reading.steerAngle = steered > 0 ? angle / float(steered) : 0.0f;
    reading.assist = car.getSteeringAssist();
    // A car on grippier tyres than the usual 2.2 takes its corners a little faster.
    mTyreGrip = Ogre::Math::Clamp(car.getFullRearGrip() / kUsualTyreGrip, 0.8f, 1.2f);
    return think(dt, vehicle->getPosition(), vehicle->getOrientation(),
                 vehicle->getBody()->getLinearVelocity(), reading);
}

DriverBot::Decision DriverBot::decide(float dt, const Ogre::Vector3& position,
                                      const Ogre::Quaternion& orientation, const Ogre::Vector3& velocity)
{
    return think(dt, position, orientation, velocity, Reading());
}

DriverBot::Decision DriverBot::think(float dt, const Ogre::Vector3& position,
                                     const Ogre::Quaternion& orientation, const Ogre::Vector3& velocity,
                                     const Reading& reading)
{
    Decision decision;
    if (mPoints.size() < 3 || dt <= 0)
        return decision;
    mHeldStill = reading.frozen;
    mSpeed = std::max(0.0f, velocity.dotProduct(orientation * Ogre::Vector3::UNIT_Z));
    followSteering(dt, reading);
    // With nothing waiting, the car's own keys are the truth (a reset or a player may have
    // changed them); while commands wait, the keys they will leave held.
    if (reading.measured && reading.queued == 0)
        mHeld = reading.held;

    const size_t before = mNearest;
    const bool   knew = mKnowsWhere;
    findNearestPoint(position);
    if (knew)
        noteProgress(dt, before);
    if (mHeldStill)
    {
        mSlowTime = 0;
        mLostTime = 0;
        mNoProgressTime = 0;
    }
    const Ogre::Vector3 forward = orientation * Ogre::Vector3::UNIT_Z;
    const Ogre::Vector3 up = orientation * Ogre::Vector3::UNIT_Y;
    if (isLost(dt, position, up))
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
    if (!handleStuck(dt, speed, error, keys))
    {
        steer(error, lookahead, (orientation * Ogre::Vector3::UNIT_X).y, keys);
        controlSpeed(position, speed, std::fabs(error), keys);
    }
    // One command a frame reaches the car: more would only wait in its queue and act late.
    if (reading.queued == 0)
        pressOneKey(keys, decision);
    return decision;
}

void DriverBot::followSteering(float dt, const Reading& reading)
{
    const float frame = std::min(dt, kLongestFrame);
    mFrameTime = mFrameTime > 0 ? mFrameTime + (frame - mFrameTime) * kFrameSmoothing : frame;
    // The model of the steering: over the frame just run the assistance (when the car has it)
    // moved the wheels' target toward the key held (or back to the middle), and the motor
    // turned the wheels toward that target at a speed proportional to the angle still to go.
    const float wish = mHeld.left ? -1.0f : mHeld.right ? 1.0f : 0.0f;
    if (reading.measured)
        mAssist = reading.assist;
    else
        mAssist.update(frame, wish, mSpeed, false);
    const float target = -mAssist.update(0, wish, mSpeed, false) * kSteerReach;
    const float modelled = (target - mSteerAngle) * std::min(1.0f, steerRate(frame) * frame) *
                           (target != 0 ? mSteerResponse : 1);
    if (!reading.measured)
    {
        mSteerAngle += modelled;
        return;
    }
    // On the move the tyres hold the wheels back: they turn out more slowly than the motor
    // alone would turn them. The bot learns by how much from what it sees.
    const float seen = reading.steerAngle - mSteerAngle;
    if (target != 0 && !mHeldStill && std::fabs(modelled) > kSteerLearnAngle)
    {
        const float ratio = Ogre::Math::Clamp(mSteerResponse * seen / modelled, 0.3f, 1.2f);
        mSteerResponse += (ratio - mSteerResponse) * kSteerLearning;
    }
    mSteerAngle = reading.steerAngle;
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

float DriverBot::cornerSpeedAhead(const Ogre::Vector3& position, float speed) const
{
    // The slowest speed now from which every corner within braking reach can still be taken,
    // braking from the end of the next frame on (a key pressed now is held that long).
    // Distances count from the car, not from its nearest point, so the limit falls smoothly
    // on the way into a corner rather than in steps from point to point.
    const float         reaction = speed * mFrameTime;
    const float         braking = kBraking * mGrip;
    const float         horizon = std::min(200.0f, speed * speed / (2 * braking) + 30.0f + reaction);
    const Ogre::Vector3 along = mPoints[next(mNearest)].position - mPoints[mNearest].position;
    float               allowed = kTopSpeed;
    float  travelled = -(position - mPoints[mNearest].position).dotProduct(along.normalisedCopy());
    size_t index = mNearest;
    // Keys held for long frames steer coarsely: the bot leaves itself more grip to spare.
    const float grip =
        kLateralGrip * mGrip * mTyreGrip *
        (1 - Ogre::Math::Clamp((mFrameTime - kFineFrame) * kGripPerCoarseSecond, 0.0f, kMostGripSpared));
    for (size_t walked = 0; walked < mPoints.size() && travelled < horizon; ++walked)
    {
        const size_t n = mPoints.size();
        const float  span =
            (mPoints[next(index, 2)].position - mPoints[(index + n - 2) % n].position).length();
        const float bend = turnAngleAt(index) / std::max(span * 0.5f, 1.0f);
        const float here = bend > 1e-4f ? std::sqrt(grip / bend) : kTopSpeed;
        allowed =
            std::min(allowed, std::sqrt(here * here + 2 * braking * std::max(0.0f, travelled - reaction)));
        travelled += (mPoints[next(index)].position - mPoints[index].position).length();
        index = next(index);
    }
    return allowed;
}

void DriverBot::steer(float headingError, float lookahead, float lean, Keys& keys) const
{
    // Pure pursuit: the wheel angle whose arc passes through the point ahead.
    float wanted = Ogre::Math::Clamp(std::atan(2 * kWheelBase * std::sin(headingError) / lookahead),
                                     -steerReach(), steerReach());
    // A car leaning hard out of a turn (its left side up in a left turn) is close to rolling
    // over: no more turning that way until it settles.
    if (lean > kRollLean)
        wanted = std::min(wanted, 0.0f);
    else if (lean < -kRollLean)
        wanted = std::max(wanted, 0.0f);
    // A key only sends the wheels toward its stop, and no key lets them come back, so the bot
    // holds an angle between by timing its presses. It plans the next few frames' keys, one
    // change a frame as the car takes them, for the wheels to stay nearest the wanted angle,
    // and presses the first of the best plan. Each change costs a little, so short frames do
    // not chatter.
    const int held = mHeld.left ? 1 : mHeld.right ? -1 : 0;
    const int first = planSteering(held, wanted);
    keys.left = first > 0;
    keys.right = first < 0;
}

float DriverBot::steerReach() const
{
    return kSteerReach * (mAssist.isEnabled() ? SteeringAssist::speedLimit(mSpeed) : 1.0f);
}

float DriverBot::steerRate(float frame) const
{
    return kSteerRate * (mAssist.isEnabled() ? SteeringAssist::gain(frame) : 1.0f);
}

int DriverBot::planSteering(int held, float wanted) const
{
    int plans = 1;
    for (int i = 0; i < kSteerPlanFrames; ++i)
        plans *= 3;
    float bestCost = std::numeric_limits<float>::max();
    int   bestFirst = held;
    for (int plan = 0; plan < plans; ++plan)
    {
        const float cost = planCost(held, plan, wanted);
        if (cost < bestCost)
        {
            bestCost = cost;
            bestFirst = plan % 3 - 1;
        }
    }
    return bestFirst;
}

float DriverBot::planCost(int held, int plan, float wanted) const
{
    const float    step = std::max(mFrameTime, kSteerPlanStep);
    float          angle = mSteerAngle, cost = 0;
    int            key = held;
    SteeringAssist assist = mAssist;
    for (int i = 0; i < kSteerPlanFrames; ++i, plan /= 3)
    {
        const int next = plan % 3 - 1; // -1 right, 0 none, 1 left
        // Left to right takes two changes, and a key against the wanted side only swings the
        // wheels through the middle and past it.
        if ((next != key && next != 0 && key != 0) || next * wanted < 0)
            return std::numeric_limits<float>::max();
        cost += next != key ? kKeyChangeCost : 0.0f;
        key = next;
        const float share = std::min(1.0f, steerRate(step) * step) * (next != 0 ? mSteerResponse : 1);
        const float target = -assist.update(step, -float(next), mSpeed, false) * kSteerReach;
        const float after = angle + (target - angle) * share;
        const float miss = 0.5f * (angle + after) - wanted;
        cost += miss * miss * step;
        angle = after;
    }
    // The wheels stay about where the plan leaves them for a while afterwards.
    return cost + (angle - wanted) * (angle - wanted) * (1 / kSteerRate);
}

void DriverBot::controlSpeed(const Ogre::Vector3& position, float speed, float headingError, Keys& keys) const
{
    // A slower driver takes every corner at a share of the speed it could, and lifts early on
    // the straights.
    float allowed = cornerSpeedAhead(position, std::max(speed, 0.0f)) * mPace;
    if (mPace < 1.0f)
        allowed = std::min(allowed, kPacedTopSpeed * mPace);
    // Facing well away from the road: slow down and turn first.
    if (headingError > 1.0f)
        allowed = std::min(allowed, 8.0f);
    // Each pedal has a band between pressing and letting go, so the car is not asked to
    // flick a key every frame (its one command a frame is better spent on steering).
    if (speed > allowed + (mHeld.brake ? kBrakeRelease : kBrakePress))
        keys.brake = true;
    else if (speed < allowed - (mHeld.throttle ? 0.0f : kThrottleBand))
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

void DriverBot::pressOneKey(const Keys& keys, Decision& decision)
{
    struct Key
    {
        bool  wanted;
        bool& held;
        int   on, off;
    };
    Key throttle{keys.throttle, mHeld.throttle, CarCommand::ThrottleOn, CarCommand::ThrottleOff};
    Key brake{keys.brake, mHeld.brake, CarCommand::BrakeOn, CarCommand::BrakeOff};
    Key left{keys.left, mHeld.left, CarCommand::LeftOn, CarCommand::LeftOff};
    Key right{keys.right, mHeld.right, CarCommand::RightOn, CarCommand::RightOff};
    Key reverse{keys.reverse, mHeld.reverse, CarCommand::ReverseOn, CarCommand::ReverseOff};
    // Keys come up before others go down, as fingers move; a steering key held a frame too
    // long turns the wheels too far, so it comes up first of all. The pedals go down before
    // the steering keys: their bands keep them from asking often.
    Key* const releases[] = {&left, &right, &throttle, &brake, &reverse};
    Key* const presses[] = {&throttle, &brake, &left, &right, &reverse};
    for (Key* const* order : {releases, presses})
        for (int i = 0; i < 5; ++i)
        {
            Key& key = *order[i];
            if (key.wanted != key.held && key.held == (order == releases))
            {
                key.held = key.wanted;
                decision.commands.emplace_back(mCarName, key.wanted ? key.on : key.off);
                return;
            }
        }
}
