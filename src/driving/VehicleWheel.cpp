/*
 * Builds one wheel as a scene node with a mesh, a rigid body and a sphere for collisions, and
 * hangs it on the chassis by a hinge-2 joint. Steering, suspension and drive all act by setting
 * parameters of that joint, while setupTyreContact shapes the friction of a contact from the
 * wheel's speed and steering angle. Attach the wheel before setting steering or suspension:
 * without a joint the setters only store their values, and attaching does not apply them later.
 */
#include "driving/Vehicle.h"

#include "driving/physics/PhysicsBody.h"
#include "driving/physics/PhysicsContact.h"
#include "driving/physics/PhysicsEntityInformer.h"
#include "driving/physics/PhysicsHinge2Joint.h"
#include "driving/physics/PhysicsMass.h"
#include "driving/physics/PhysicsSphereGeometry.h"
#include "driving/physics/PhysicsWorld.h"

#include <OgreEntity.h>
#include <OgreSceneManager.h>

#include <algorithm>

namespace
{
float maxExtent(const Ogre::Vector3& size)
{
    return std::max(size.x, std::max(size.y, size.z));
}
} // namespace

Vehicle::Wheel::Wheel(Vehicle* vehicle, const std::string& name, const std::string& mesh,
                      const Ogre::Vector3& worldPosition, Ogre::Real mass)
    : PhysicsUserObject(kTypeId), mWorld(vehicle->getWorld()), mNode(nullptr), mEntity(nullptr),
      mSteerFactor(0), mSteerLimit(0), mSteerForce(0), mSteerSpeed(0), mPowerFactor(0), mBrakeFactor(0),
      mSpring(0), mDamping(0), mStep(0), mBounce(0), mFriction(0), mSlipGain(0), mRadius(0), mName(name),
      mVehicle(vehicle)
{
    ++Vehicle::sInstanceCount;
    Ogre::SceneManager* scene = mWorld->getSceneManager();
    mEntity = scene->createEntity(mName + "_Entity", mesh);
    // Half the largest extent is the radius whichever way the mesh's axle points, provided the
    // wheel is wider across than it is thick.
    mRadius = 0.5f * maxExtent(PhysicsEntityInformer(mEntity).getSize());
    mNode = scene->getRootSceneNode()->createChildSceneNode(mName + "_Node", worldPosition);
    mBody = std::make_unique<PhysicsBody>(mWorld, mName + "_Body");
    mNode->attachObject(mEntity);
    // The body copies the node's pose here, so the node must already stand at worldPosition.
    mBody->attachTo(mNode);
    mBody->setMass(PhysicsMass::sphereTotal(mass, mRadius));
    mGeometry = std::make_unique<PhysicsSphereGeometry>(mRadius, mWorld, vehicle->getSpace());
    mGeometry->setBody(mBody.get());
    mGeometry->setUserObject(this);
}

Vehicle::Wheel::~Wheel()
{
    // The joint goes before the body it holds, and the body before the node it follows, so neither
    // is left pointing at something destroyed.
    mJoint.reset();
    mBody.reset();
    mGeometry.reset();
    Ogre::SceneManager* scene = mWorld->getSceneManager();
    scene->destroySceneNode(mNode);
    scene->destroyEntity(mEntity);
    --Vehicle::sInstanceCount;
}

void Vehicle::Wheel::attachToChassis(PhysicsBody* chassis)
{
    mJoint = std::make_unique<PhysicsHinge2Joint>(mWorld);
    mJoint->attach(chassis, mBody.get());
    // The wheel must be in its final place by now, since its current position becomes the pivot.
    // The first axis steers, the second spins the wheel.
    mJoint->setAnchor(mBody->getPosition());
    mJoint->setAxes(Ogre::Vector3::UNIT_Y, Ogre::Vector3::NEGATIVE_UNIT_X);
    mJoint->setParameter(PhysicsHinge2Joint::FudgeFactor, 0.1f);
}

void Vehicle::Wheel::setSteerFactor(Ogre::Real factor)
{
    mSteerFactor = factor;
    applySteerStops();
}

void Vehicle::Wheel::setSteerLimit(Ogre::Real limit)
{
    mSteerLimit = limit;
    applySteerStops();
}

void Vehicle::Wheel::applySteerStops()
{
    if (!mJoint)
        return;
    // The absolute value keeps the low stop below the high one for wheels that steer the opposite
    // way: factor -0.5 and limit 0.6 give stops at -0.3 and 0.3.
    const Ogre::Real reach = Ogre::Math::Abs(mSteerFactor) * mSteerLimit;
    mJoint->setParameter(PhysicsHinge2Joint::HighStop, reach);
    mJoint->setParameter(PhysicsHinge2Joint::LowStop, -reach);
}

void Vehicle::Wheel::setSteer(Ogre::Real position)
{
    if (mSteerFactor * mSteerLimit == 0 || !mJoint)
        return;
    const Ogre::Real target = mSteerFactor * mSteerLimit * position;
    const Ogre::Real current = mJoint->getFirstAngle();
    // The motor speed is proportional to the remaining angle, so the wheel slows as it nears the
    // target. With factor 1, speed 10, target 0.5 and current angle 0.3 it turns at 2 radians per
    // second.
    mJoint->setParameter(PhysicsHinge2Joint::MotorVelocity,
                         (target - current) * Ogre::Math::Abs(mSteerFactor) * mSteerSpeed);
    mJoint->setParameter(PhysicsHinge2Joint::MotorForce, mSteerForce);
}

void Vehicle::Wheel::setSuspension(Ogre::Real spring, Ogre::Real damping, Ogre::Real step)
{
    mSpring = spring;
    mDamping = damping;
    mStep = step;
    if (!mJoint)
        return;
    // Turns spring and damper constants into ODE's error reduction and softness. The step must
    // match the simulation step: step 0.01, spring 2000 and damping 20 give an ERP of 20 / 40 =
    // 0.5 and a CFM of 1 / 40 = 0.025.
    const Ogre::Real stiffness = step * spring;
    mJoint->setParameter(PhysicsHinge2Joint::SuspensionERP, stiffness / (stiffness + damping));
    mJoint->setParameter(PhysicsHinge2Joint::SuspensionCFM, 1 / (stiffness + damping));
}

void Vehicle::Wheel::setMotor(Ogre::Real velocity, Ogre::Real force)
{
    if (!mJoint)
        return;
    // The trailing 2 selects the spin axis; setSteer leaves it out and so drives the steering
    // axis.
    mJoint->setParameter(PhysicsHinge2Joint::MotorVelocity, velocity, 2);
    mJoint->setParameter(PhysicsHinge2Joint::MotorForce, force, 2);
}

void Vehicle::Wheel::setupTyreContact(PhysicsContact* contact) const
{
    const Ogre::Quaternion chassis = mVehicle->getBody()->getOrientation();
    const Ogre::Vector3    up = chassis * Ogre::Vector3::UNIT_Y;
    const Ogre::Real       angle = (mJoint && mSteerFactor != 0) ? mJoint->getFirstAngle() : 0;
    // The tyre grips along the chassis' forward axis turned by the steering angle.
    const Ogre::Vector3 rolling =
        Ogre::Quaternion(Ogre::Radian(angle), up) * (chassis * Ogre::Vector3::UNIT_Z);
    const Ogre::Real speed = mBody->getLinearVelocity().length();

    contact->addMode(PhysicsContact::FrictionPyramid);
    contact->setBounce(mBounce);
    contact->setCoulombFriction(mFriction * mVehicle->getRoadGrip());
    contact->setFirstFrictionDirection(rolling);
    // Sideways slip grows with speed: at rest it is 0 and the tyre holds fully, while at speed 20
    // a gain of 0.001 gives 0.02.
    contact->setSecondSlip(speed * mSlipGain);
}
