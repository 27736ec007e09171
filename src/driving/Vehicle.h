#pragma once

#include "driving/physics/PhysicsUserObject.h"

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <memory>
#include <string>
#include <vector>

namespace Ogre
{
class Entity;
class SceneNode;
} // namespace Ogre
class PhysicsBody;
class PhysicsContact;
class PhysicsGeometry;
class PhysicsHinge2Joint;
class PhysicsSphereGeometry;
class PhysicsSpace;
class PhysicsTransformGeometry;
class PhysicsWorld;

// The rigid-body car: one chassis body and wheels on hinge-2 joints (steering and
// suspension on the first axis, spin on the second). The engine turns the driver's four
// switches into steering and wheel motor targets once a frame; the wheels fill in the
// surface of every contact their tyres make.
class Vehicle : public PhysicsUserObject
{
public:
    static constexpr int32_t kTypeId = 0;

    // Turns throttle and brake into wheel motor speed and force through a torque curve.
    class Engine
    {
    public:
        Engine();

        void       setRevLimit(Ogre::Real revLimit);
        Ogre::Real getRevLimit() const { return mRevLimit; }
        Ogre::Real getInverseRevLimit() const { return mInverseRevLimit; }
        // A curve of two samples.
        void setTorque(Ogre::Real minimum, Ogre::Real maximum);
        // A curve of count samples (count 0 leaves the curve as it was).
        void       setTorque(const Ogre::Real* samples, size_t count);
        void       setBrakeForce(Ogre::Real force) { mBrakeForce = force; }
        Ogre::Real getBrakeForce() const { return mBrakeForce; }
        // Power rises through the samples from rpm 0 to the rev limit and stays at the last
        // sample beyond it (and far below zero).
        Ogre::Real getPowerAtRPM(Ogre::Real rpm);
        Ogre::Real getLastRPM() const { return mLastRPM; }

        void       setInputs(bool throttle, bool brake);
        Ogre::Real getThrottle() const { return mThrottle; }
        Ogre::Real getBrake() const { return mBrake; }

    private:
        std::vector<Ogre::Real> mTorqueCurve;     // samples, then a copy of the last one
        Ogre::Real              mRevLimit;        // wheel target speed at full throttle, radians per second
        Ogre::Real              mInverseRevLimit; // 1 / mRevLimit
        Ogre::Real              mThrottle;        // 0 or 1
        Ogre::Real              mBrake;           // 0 or 1
        Ogre::Real              mLastRPM;         // rpm looked up last
        Ogre::Real              mBrakeForce;      // largest braking force of a wheel with brake factor 1
    };

    // One wheel: its body, sphere, joint to the chassis and tyre values.
    class Wheel : public PhysicsUserObject
    {
    public:
        static constexpr int32_t kTypeId = 2;

        // worldPosition: where the wheel's node and body start.
        Wheel(Vehicle* vehicle, const std::string& name, const std::string& mesh,
              const Ogre::Vector3& worldPosition, Ogre::Real mass);
        ~Wheel() override;
        Wheel(const Wheel&) = delete;
        Wheel& operator=(const Wheel&) = delete;

        // Joins the wheel to the chassis: anchor at the wheel, steering axis up, spin axis -x.
        void attachToChassis(PhysicsBody* chassis);

        void       setSteerFactor(Ogre::Real factor);
        Ogre::Real getSteerFactor() const { return mSteerFactor; }
        void       setSteerLimit(Ogre::Real limit);
        Ogre::Real getSteerLimit() const { return mSteerLimit; }
        // Turns the steering motor toward position (-1..1) times the wheel's largest angle.
        void setSteer(Ogre::Real position);
        void setSuspension(Ogre::Real spring, Ogre::Real damping, Ogre::Real step);
        // Sets the spin motor: target speed and largest force.
        void setMotor(Ogre::Real velocity, Ogre::Real force);
        // The contact surface of this tyre touching something.
        void setupTyreContact(PhysicsContact* contact) const;
        // The tyre touched grass in a step; takeGrassContacts counts them since the last call.
        void noteGrass() { ++mGrassContacts; }
        int  takeGrassContacts()
        {
            const int count = mGrassContacts;
            mGrassContacts = 0;
            return count;
        }

        void       setSteerForce(Ogre::Real force) { mSteerForce = force; }
        Ogre::Real getSteerForce() const { return mSteerForce; }
        void       setSteerSpeed(Ogre::Real speed) { mSteerSpeed = speed; }
        Ogre::Real getSteerSpeed() const { return mSteerSpeed; }
        void       setPowerFactor(Ogre::Real factor) { mPowerFactor = factor; }
        Ogre::Real getPowerFactor() const { return mPowerFactor; }
        void       setBrakeFactor(Ogre::Real factor) { mBrakeFactor = factor; }
        Ogre::Real getBrakeFactor() const { return mBrakeFactor; }
        void       setBounce(Ogre::Real bounce) { mBounce = bounce; }
        Ogre::Real getBounce() const { return mBounce; }
        void       setFriction(Ogre::Real friction) { mFriction = friction; }
        Ogre::Real getFriction() const { return mFriction; }
        void       setSlipGain(Ogre::Real gain) { mSlipGain = gain; }
        Ogre::Real getSlipGain() const { return mSlipGain; }

        const std::string&     getName() const { return mName; }
        Ogre::Real             getRadius() const { return mRadius; }
        PhysicsBody*           getBody() const { return mBody.get(); }
        PhysicsSphereGeometry* getGeometry() const { return mGeometry.get(); }
        PhysicsHinge2Joint*    getJoint() const { return mJoint.get(); }
        Ogre::SceneNode*       getSceneNode() const { return mNode; }
        Ogre::Entity*          getEntity() const { return mEntity; }
        Vehicle*               getVehicle() const { return mVehicle; }

    private:
        void applySteerStops();

        PhysicsWorld*                          mWorld;       // world of the vehicle
        Ogre::SceneNode*                       mNode;        // follows the wheel body
        Ogre::Entity*                          mEntity;      // the wheel mesh
        Ogre::Real                             mSteerFactor; // share of the steering input, 0: not steered
        Ogre::Real                             mSteerLimit;  // largest steering angle, radians
        Ogre::Real                             mSteerForce;  // largest force of the steering motor
        Ogre::Real                             mSteerSpeed;  // steering motor speed per radian left to turn
        Ogre::Real                             mPowerFactor; // share of engine power, 0: not driven
        Ogre::Real                             mBrakeFactor; // share of the brake force
        Ogre::Real                             mSpring;      // suspension spring constant
        Ogre::Real                             mDamping;     // suspension damping constant
        Ogre::Real                             mStep;        // step size the suspension is tuned for, seconds
        Ogre::Real                             mBounce;      // tyre restitution
        Ogre::Real                             mFriction;    // tyre Coulomb friction (mu)
        Ogre::Real                             mSlipGain;    // sideways slip per unit of wheel speed
        Ogre::Real                             mRadius;      // half the largest extent of the mesh
        int                                    mGrassContacts = 0; // grass contacts since last asked
        std::unique_ptr<PhysicsBody>           mBody;              // the wheel's body
        std::unique_ptr<PhysicsSphereGeometry> mGeometry;          // tyre shape in the vehicle's space
        std::unique_ptr<PhysicsHinge2Joint>    mJoint;             // to the chassis, once attached
        std::string                            mName;    // vehicle name + counter + "_Wheel" + number
        Vehicle*                               mVehicle; // owner
    };

    // parentSpace null: the vehicle's space sits in the world's default space.
    Vehicle(const std::string& name, PhysicsWorld* world, PhysicsSpace* parentSpace = nullptr,
            PhysicsGeometry* geometry = nullptr);
    ~Vehicle() override;
    Vehicle(const Vehicle&) = delete;
    Vehicle& operator=(const Vehicle&) = delete;

    // Vehicles and wheels alive in the process; scene object names carry it.
    static int getInstanceCount() { return sInstanceCount; }

    // position is relative to the chassis body (plus the offset), unrotated.
    Wheel* addWheel(const std::string& mesh, const Ogre::Vector3& position, Ogre::Real mass);
    void   setSuspension(Ogre::Real spring, Ogre::Real damping, Ogre::Real step);
    void   setInputs(bool left, bool right, bool throttle, bool brake);
    // As above with the steering as a share of full lock, -1 (left) to 1 (right).
    void setInputs(Ogre::Real steering, bool throttle, bool brake);
    // Steering position -1 (left) .. 1 (right) for every wheel.
    void setSteering(Ogre::Real position);
    void update(Ogre::Real dt);

    // Sets up the contact when one of its shapes is a tyre (the first one when both are);
    // false when no wheel takes part.
    static bool handleTyreCollision(PhysicsContact* contact);

    Wheel*           getWheel(size_t index) const { return mWheels.at(index).get(); }
    size_t           getWheelCount() const { return mWheels.size(); }
    Ogre::Vector3    getPosition() const;
    Ogre::Quaternion getOrientation() const;
    // The road's grip under every wheel, as a share of a dry road's (rain lowers it).
    void       setRoadGrip(Ogre::Real grip) { mRoadGrip = grip; }
    Ogre::Real getRoadGrip() const { return mRoadGrip; }
    Ogre::Real getSpeed() const;

    // Parts the owner sets up: the drawn chassis entity, the chassis shape and its wrapper,
    // and the offset of the visual parts, the shape and the wheel anchors.
    void                      setEntity(Ogre::Entity* entity) { mEntity = entity; }
    Ogre::Entity*             getEntity() const { return mEntity; }
    void                      setGeometry(PhysicsGeometry* geometry);
    PhysicsGeometry*          getGeometry() const { return mGeometry.get(); }
    void                      setTransformGeometry(PhysicsTransformGeometry* geometry);
    PhysicsTransformGeometry* getTransformGeometry() const { return mTransformGeometry.get(); }
    void                      setOffset(const Ogre::Vector3& offset) { mOffset = offset; }
    const Ogre::Vector3&      getOffset() const { return mOffset; }

    const std::string& getName() const { return mName; }
    PhysicsWorld*      getWorld() const { return mWorld; }
    PhysicsBody*       getBody() const { return mChassisBody.get(); }
    PhysicsSpace*      getSpace() const { return mSpace.get(); }
    Ogre::SceneNode*   getSceneNode() const { return mNode; }
    Ogre::SceneNode*   getTransNode() const { return mTransNode; }
    Engine*            getEngine() const { return mEngine.get(); }

private:
    PhysicsWorld*                mWorld;       // not owned
    Ogre::SceneNode*             mNode;        // follows the chassis body
    Ogre::SceneNode*             mTransNode;   // child of mNode at the offset; visual parts hang here
    Ogre::Entity*                mEntity;      // chassis entity set by the owner
    std::unique_ptr<PhysicsBody> mChassisBody; // the chassis
    std::unique_ptr<PhysicsTransformGeometry> mTransformGeometry; // wraps the chassis shape on the body
    std::unique_ptr<PhysicsGeometry>          mGeometry;          // the chassis shape
    std::vector<std::unique_ptr<Wheel>>       mWheels;            // in the order added
    std::string                               mName;              // the car's name
    std::unique_ptr<PhysicsSpace>             mSpace;             // the vehicle's own shapes
    Ogre::Vector3                             mOffset; // shift of parts, shape and anchors from the body
    std::unique_ptr<Engine>                   mEngine; // motor targets from the inputs
    Ogre::Real mRoadGrip = 1; // the road's grip as a share of a dry road's: scales every tyre's friction

    static int sInstanceCount; // vehicles and wheels alive
};
