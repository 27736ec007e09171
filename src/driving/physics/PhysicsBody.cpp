/*
 * Wraps one ODE rigid body and converts between OGRE's and ODE's vectors and quaternions. The
 * constructor creates the body and registers it with the world, and the destructor undoes both.
 * The pose passes from node to body once, in attachTo, and from body to node at each synchronise.
 */
#include "driving/physics/PhysicsBody.h"

#include "driving/physics/PhysicsConversions.h"
#include "driving/physics/PhysicsMass.h"
#include "driving/physics/PhysicsWorld.h"

#include <OgreSceneNode.h>

using PhysicsConversions::toQuaternion;
using PhysicsConversions::toVector;

PhysicsBody::PhysicsBody(PhysicsWorld* world, const Ogre::String& name)
    : mWorld(world), mName(name), mBody(dBodyCreate(world->getWorldID())), mNode(nullptr)
{
    // Lets code that holds only the ODE handle get back to this object.
    dBodySetData(mBody, this);
    mWorld->registerBody(this);
}

PhysicsBody::~PhysicsBody()
{
    // Unregistering comes first, so the world never lists a body whose ODE handle is gone.
    mWorld->unregisterBody(this);
    dBodyDestroy(mBody);
}

void PhysicsBody::attachTo(Ogre::SceneNode* node)
{
    mNode = node;
    if (mNode == nullptr)
        return;
    setPosition(mNode->_getDerivedPosition());
    setOrientation(mNode->_getDerivedOrientation());
}

void PhysicsBody::synchronise()
{
    if (mNode == nullptr)
        return;
    // The body's world pose is written as the node's local pose, which agrees only while the
    // node's parent has no offset, rotation or scale, as with a child of the root node.
    mNode->setPosition(getPosition());
    mNode->setOrientation(getOrientation());
}

void PhysicsBody::setMass(const PhysicsMass& mass)
{
    dBodySetMass(mBody, mass.getMass());
}

void PhysicsBody::setPosition(const Ogre::Vector3& position)
{
    dBodySetPosition(mBody, position.x, position.y, position.z);
}

Ogre::Vector3 PhysicsBody::getPosition() const
{
    return toVector(dBodyGetPosition(mBody));
}

void PhysicsBody::setOrientation(const Ogre::Quaternion& orientation)
{
    dQuaternion q;
    PhysicsConversions::fromQuaternion(orientation, q);
    dBodySetQuaternion(mBody, q);
}

Ogre::Quaternion PhysicsBody::getOrientation() const
{
    return toQuaternion(dBodyGetQuaternion(mBody));
}

void PhysicsBody::setLinearVelocity(const Ogre::Vector3& velocity)
{
    dBodySetLinearVel(mBody, velocity.x, velocity.y, velocity.z);
}

void PhysicsBody::setLinearDamping(Ogre::Real share)
{
    dBodySetLinearDamping(mBody, share);
}

Ogre::Vector3 PhysicsBody::getLinearVelocity() const
{
    return toVector(dBodyGetLinearVel(mBody));
}

void PhysicsBody::setAngularVelocity(const Ogre::Vector3& velocity)
{
    dBodySetAngularVel(mBody, velocity.x, velocity.y, velocity.z);
}

Ogre::Vector3 PhysicsBody::getAngularVelocity() const
{
    return toVector(dBodyGetAngularVel(mBody));
}

void PhysicsBody::setForce(const Ogre::Vector3& force)
{
    // ODE clears the force and torque accumulators after each step, so a lasting force has to be
    // set again before every step.
    dBodySetForce(mBody, force.x, force.y, force.z);
}

void PhysicsBody::setTorque(const Ogre::Vector3& torque)
{
    dBodySetTorque(mBody, torque.x, torque.y, torque.z);
}

Ogre::Vector3 PhysicsBody::getForce() const
{
    return toVector(dBodyGetForce(mBody));
}

Ogre::Vector3 PhysicsBody::getTorque() const
{
    return toVector(dBodyGetTorque(mBody));
}

void PhysicsBody::wake()
{
    // Setting a velocity or force does not enable a resting body in ODE, so a caller that wants it
    // to move must also wake it.
    dBodyEnable(mBody);
}

bool PhysicsBody::isAwake() const
{
    return dBodyIsEnabled(mBody) != 0;
}
