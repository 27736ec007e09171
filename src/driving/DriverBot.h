#pragma once

#include "driving/CarCommand.h"
#include "driving/RoadPoint.h"
#include "driving/SteeringAssist.h"

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <string>
#include <vector>

class RaceCar;

// A computer driver. It looks at its car's pose and the track's road points and presses
// the same keys a player would: throttle, left and right, brake, reverse when stuck, and
// asks for a reset to the road when lost. Its only effect on the car is the commands it
// returns. Call it once a frame with the frame's time, whatever the frame rate: a car takes
// one queued command a frame, so the bot changes at most one key a call and none while
// commands still wait, and it chooses each key for the frame it will be held. While the car
// is frozen (the start countdown, after a reset) it holds its keys without counting the car
// as stuck.
class DriverBot
{
public:
    // What the bot wants done this frame.
    struct Decision
    {
        std::vector<CarCommand> commands;            // key changes, to queue in this order
        bool                    resetToRoad = false; // the R key: put the car back on the road
    };

    DriverBot(const std::string& carName, const std::vector<RoadPoint>& points);

    // Reads the car: its chassis pose and velocity, the front wheels' steering angle, the keys
    // it holds, whether it is frozen and whether commands still wait in its queue.
    Decision drive(float dt, const RaceCar& car);
    // The same from a pose alone: position and orientation of the chassis, its velocity. The
    // bot then follows the steering with its own model of the steering motor and counts on
    // the car taking one command a call.
    Decision decide(float dt, const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                    const Ogre::Vector3& velocity);

    // The car was put back on the road: forget where it was and what it tried.
    void notifyReset();

    // How fast the bot dares go, as a share of its best (1): every speed it aims for, in corners
    // and on the straights, is scaled by it. The race's difficulty sets it (BotDifficulty).
    void  setPace(float pace) { mPace = Ogre::Math::Clamp(pace, 0.3f, 1.0f); }
    float getPace() const { return mPace; }
    // The road's grip as a share of a dry road's: the bot corners and brakes within it.
    void  setGrip(float grip) { mGrip = Ogre::Math::Clamp(grip, 0.3f, 1.0f); }
    float getGrip() const { return mGrip; }

    size_t getNearestPoint() const { return mNearest; }
    int    getResetCount() const { return mResets; }

private:
    // The keys the bot holds.
    struct Keys
    {
        bool throttle = false, brake = false, left = false, right = false, reverse = false;
    };
    // What drive reads from the car beyond its pose.
    struct Reading
    {
        bool           measured = false; // the fields below hold the car's values
        float          steerAngle = 0;   // front wheels, radians, left +
        bool           frozen = false;   // the car ignores its inputs
        SteeringAssist assist;           // the car's steering assistance as it stands
        size_t         queued = 0;       // commands waiting in the car's queue
        Keys           held;             // keys the car holds now
    };

    Decision      think(float dt, const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                        const Ogre::Vector3& velocity, const Reading& reading);
    void          followSteering(float dt, const Reading& reading);
    void          findNearestPoint(const Ogre::Vector3& position);
    void          noteProgress(float dt, size_t before);
    bool          isLost(float dt, const Ogre::Vector3& position, const Ogre::Vector3& up);
    float         distanceToRoad(const Ogre::Vector3& position) const;
    Ogre::Vector3 pointAhead(const Ogre::Vector3& position, float distance) const;
    float         cornerSpeedAhead(const Ogre::Vector3& position, float speed) const;
    float         turnAngleAt(size_t index) const;
    // lean: height of the unit axis to the car's left, positive when it rolls to the right.
    void steer(float headingError, float lookahead, float lean, Keys& keys) const;
    // Largest steering angle the keys reach at the car's speed, radians.
    float steerReach() const;
    // Share of the gap to their target the wheels close per second in a frame of that length.
    float  steerRate(float frame) const;
    int    planSteering(int held, float wanted) const;
    float  planCost(int held, int plan, float wanted) const;
    void   controlSpeed(const Ogre::Vector3& position, float speed, float headingError, Keys& keys) const;
    bool   handleStuck(float dt, float speed, float headingError, Keys& keys);
    void   pressOneKey(const Keys& keys, Decision& decision);
    size_t next(size_t index, size_t steps = 1) const { return (index + steps) % mPoints.size(); }

    std::string            mCarName;       // car the commands address
    std::vector<RoadPoint> mPoints;        // the racing line, in driving order
    size_t                 mNearest;       // road point closest to the car
    bool                   mKnowsWhere;    // mNearest is valid (false after a reset)
    Keys                   mHeld;          // keys the car holds once the commands sent are applied
    float                  mFrameTime;     // smoothed frame time: how long a key pressed now is held, seconds
    float                  mSteerAngle;    // front wheels' angle, measured or modelled, radians (left +)
    float                  mSteerResponse; // how fast the wheels turn out against the motor alone, 0..1.2
    SteeringAssist         mAssist;        // the car's steering assistance, read or modelled
    float                  mSpeed;         // the car's speed along its heading, m/s
    float                  mSlowTime;      // seconds the car has crawled while the bot pressed throttle
    float                  mReverseTime;   // seconds of reversing left
    float                  mReverseSteer;  // steering while reversing: -1 left, 1 right
    int                    mStuckCount;    // reversals since the car last made good progress
    float                  mLostTime;      // seconds the car has been off the road or upside down
    int                    mResets;        // resets asked for
    float                  mNoProgressTime;  // seconds since the car last reached a road point further on
    int                    mTravel;          // road points gained since the last reset, net
    int                    mBestTravel;      // most road points gained so far
    bool                   mHeldStill;       // the car is frozen: not stuck, not lost
    float                  mPace = 1.0f;     // share of the best speeds the bot aims for
    float                  mGrip = 1.0f;     // share of a dry road's grip
    float                  mTyreGrip = 1.0f; // the car's tyres against the usual ones
};
