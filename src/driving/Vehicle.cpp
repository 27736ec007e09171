/*
 * Assembles a car from a chassis body, its scene nodes and jointed wheels, and passes the driver's
 * inputs on to the wheel motors. Steering reaches the wheels as soon as inputs are set, whereas
 * throttle and brake are stored in the engine until update turns them into motor speed and force.
 * Tyre contacts find their wheel through the user object on the geometry. The world is borrowed
 * and must outlive the vehicle, whose destructor still needs its scene manager.
 */
#include "driving/Vehicle.h"

#include "driving/physics/PhysicsBody.h"
#include "driving/physics/PhysicsContact.h"
#include "driving/physics/PhysicsGeometry.h"
#include "driving/physics/PhysicsHinge2Joint.h"
#include "driving/physics/PhysicsSpace.h"
#include "driving/physics/PhysicsTransformGeometry.h"
#include "driving/physics/PhysicsWorld.h"

#include <OgreEntity.h>
#include <OgreSceneManager.h>

#include <cfloat>

int Vehicle::sInstanceCount = 0;

Vehicle::Vehicle(const std::string& name, PhysicsWorld* world, PhysicsSpace* parentSpace,
                 PhysicsGeometry* geometry)
    : PhysicsUserObject(kTypeId), mWorld(world), mNode(nullptr), mTransNode(nullptr), mEntity(nullptr),
      mName(name), mOffset(Ogre::Vector3::ZERO)
{
    // Counted before any name is built, because the count is part of the node and body names.
    ++sInstanceCount;
    mSpace = std::make_unique<PhysicsSpace>(parentSpace ? parentSpace : world->getDefaultSpace());
    mSpace->setInternalCollisions(false);
    // The vehicle and its wheels own their shapes through unique_ptr, so the space must not
    // destroy them as well.
    mSpace->setAutoCleanup(false);
    mEngine = std::make_unique<Engine>();

    Ogre::SceneManager* scene = mWorld->getSceneManager();
    const std::string   nodeName = mName + std::to_string(sInstanceCount) + "_Node";
    mNode = scene->getRootSceneNode()->createChildSceneNode(nodeName);
    mChassisBody = std::make_unique<PhysicsBody>(mWorld, mName + std::to_string(sInstanceCount) + "_Body");
    mTransNode = mNode->createChildSceneNode("Trans_" + nodeName);
    mChassisBody->attachTo(mNode);
    if (geometry)
        setGeometry(geometry);
}

Vehicle::~Vehicle()
{
    // Explicit order: wheels are joined to the chassis, bodies are attached to nodes, and shapes
    // lie in the space, so each goes before what it depends on. Default member destruction would
    // drop the space before the shapes.
    mWheels.clear();
    mChassisBody.reset();
    mGeometry.reset();
    mTransformGeometry.reset();
    mSpace.reset();
    mEngine.reset();
    Ogre::SceneManager* scene = mWorld->getSceneManager();
    // The owner's part and exhaust nodes hang below the trans node and go with it.
    mTransNode->removeAndDestroyAllChildren();
    scene->destroySceneNode(mTransNode);
    scene->destroySceneNode(mNode);
    if (mEntity)
        scene->destroyEntity(mEntity);
    --sInstanceCount;
}

void Vehicle::setGeometry(PhysicsGeometry* geometry)
{
    mGeometry.reset(geometry);
    // A shape in no space is left off the body; ODE requires that of a shape encapsulated in a
    // geometry transform.
    if (mGeometry && dGeomGetSpace(mGeometry->getGeometryID()) != nullptr)
        mGeometry->setBody(mChassisBody.get());
}

void Vehicle::setTransformGeometry(PhysicsTransformGeometry* geometry)
{
    mTransformGeometry.reset(geometry);
}

Vehicle::Wheel* Vehicle::addWheel(const std::string& mesh, const Ogre::Vector3& position, Ogre::Real mass)
{
    const std::string name =
        mName + std::to_string(sInstanceCount) + "_Wheel" + std::to_string(mWheels.size() + 1);
    // Uses the offset as it is now, so setOffset has to come before the wheels are added; a later
    // change does not move them.
    const Ogre::Vector3 worldPosition = position + mChassisBody->getPosition() + mOffset;
    auto                wheel = std::make_unique<Wheel>(this, name, mesh, worldPosition, mass);
    wheel->attachToChassis(mChassisBody.get());
    // A new wheel neither steers, drives nor brakes until the owner gives it values.
    wheel->setSlipGain(0);
    wheel->setFriction(0);
    wheel->setBounce(0);
    wheel->setSteerFactor(0);
    wheel->setSteerLimit(0);
    wheel->setSteerForce(0);
    wheel->setSteerSpeed(0);
    wheel->setPowerFactor(0);
    wheel->setBrakeFactor(0);
    wheel->setSteer(0);
    mWheels.push_back(std::move(wheel));
    return mWheels.back().get();
}

void Vehicle::setSuspension(Ogre::Real spring, Ogre::Real damping, Ogre::Real step)
{
    for (auto& wheel : mWheels)
        wheel->setSuspension(spring, damping, step);
}

void Vehicle::setInputs(bool left, bool right, bool throttle, bool brake)
{
    // Left and right together cancel to 0.
    setInputs(Ogre::Real((right ? 1 : 0) - (left ? 1 : 0)), throttle, brake);
}

void Vehicle::setInputs(Ogre::Real steering, bool throttle, bool brake)
{
    // Steering or accelerating brings bodies back that the automatic disabling put to rest.
    if (steering != 0 || throttle)
    {
        // Every body is woken, not just the chassis. Braking alone wakes nothing.
        for (auto& wheel : mWheels)
            wheel->getBody()->wake();
        mChassisBody->wake();
    }
    mEngine->setInputs(throttle, brake);
    setSteering(steering);
}

void Vehicle::setSteering(Ogre::Real position)
{
    for (auto& wheel : mWheels)
        wheel->setSteer(position);
}

void Vehicle::update(Ogre::Real)
{
    // The engine runs at the speed the driven wheels were last told to reach.
    Ogre::Real rpm = FLT_MIN;
    // The fastest driven wheel decides. Starting at FLT_MIN, the smallest normal positive float,
    // keeps the rpm above zero when no wheel is driven or the targets are negative.
    for (auto& wheel : mWheels)
        if (wheel->getJoint() && wheel->getPowerFactor() > 0)
            rpm = std::max(rpm, wheel->getJoint()->getParameter(PhysicsHinge2Joint::MotorVelocity, 2));
    const Ogre::Real power = mEngine->getPowerAtRPM(rpm);
    // With the throttle released this is 0, so the engine's share of force slows a driven wheel.
    const Ogre::Real desired = mEngine->getThrottle() * mEngine->getRevLimit();
    const Ogre::Real brake = mEngine->getBrakeForce() * mEngine->getBrake();
    for (auto& wheel : mWheels)
    {
        if (!wheel->getJoint())
            continue;
        // The larger of drive and brake wins: 0.5 x 500 - 0.4 x 1000 = -150 brakes with force 150
        // toward a near-zero speed. At exactly 0 the motor gets no force and the wheel rolls
        // freely.
        const Ogre::Real t = wheel->getPowerFactor() * power - wheel->getBrakeFactor() * brake;
        if (t > 0)
            wheel->setMotor(desired, t);
        else
            wheel->setMotor(0.01f, -t);
    }
}

bool Vehicle::handleTyreCollision(PhysicsContact* contact)
{
    for (PhysicsGeometry* geometry : {contact->getFirstGeometry(), contact->getSecondGeometry()})
    {
        PhysicsUserObject* object = geometry ? geometry->getUserObject() : nullptr;
        // The type id makes the static_cast valid, since a user object may also be a Vehicle.
        if (object && object->getTypeId() == Wheel::kTypeId)
        {
            static_cast<Wheel*>(object)->setupTyreContact(contact);
            return true;
        }
    }
    return false;
}

Ogre::Vector3 Vehicle::getPosition() const
{
    // The offset is added unrotated, as in addWheel, so it does not turn with the chassis.
    return mChassisBody->getPosition() + mOffset;
}

Ogre::Quaternion Vehicle::getOrientation() const
{
    return mChassisBody->getOrientation();
}

Ogre::Real Vehicle::getSpeed() const
{
    // Length of the whole velocity, so it includes vertical movement and is positive in reverse
    // too.
    return mChassisBody->getLinearVelocity().length();
}
