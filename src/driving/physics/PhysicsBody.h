#pragma once

#include <OgreQuaternion.h>
#include <OgreString.h>
#include <OgreVector.h>

#include <ode/ode.h>

namespace Ogre
{
class SceneNode;
}
class PhysicsMass;
class PhysicsWorld;

// A rigid body of the physics world. When attached to a scene node, the world's
// synchronisation moves that node to the body's pose.
class PhysicsBody
{
public:
    PhysicsBody(PhysicsWorld* world, const Ogre::String& name);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    const Ogre::String& getName() const { return mName; }
    dBodyID             getBodyID() const { return mBody; }

    // Ties the body to a node (null unties it): the body starts at the node's pose, and the
    // node follows the body from then on.
    void             attachTo(Ogre::SceneNode* node);
    Ogre::SceneNode* getSceneNode() const { return mNode; }
    // Moves the attached node to the body's pose.
    void synchronise();

    void setMass(const PhysicsMass& mass);

    void             setPosition(const Ogre::Vector3& position);
    Ogre::Vector3    getPosition() const;
    void             setOrientation(const Ogre::Quaternion& orientation);
    Ogre::Quaternion getOrientation() const;
    void             setLinearVelocity(const Ogre::Vector3& velocity);
    // Share of the linear velocity taken away at every step (0: none).
    void          setLinearDamping(Ogre::Real share);
    Ogre::Vector3 getLinearVelocity() const;
    void          setAngularVelocity(const Ogre::Vector3& velocity);
    Ogre::Vector3 getAngularVelocity() const;
    // Replaces the force and torque accumulated for the next step.
    void          setForce(const Ogre::Vector3& force);
    void          setTorque(const Ogre::Vector3& torque);
    Ogre::Vector3 getForce() const;
    Ogre::Vector3 getTorque() const;

    // Brings a body that the automatic disabling put to rest back into the simulation.
    void wake();
    bool isAwake() const;

private:
    PhysicsWorld*    mWorld; // world that owns the ODE body
    Ogre::String     mName;  // unique name, used for diagnostics
    dBodyID          mBody;  // the ODE body
    Ogre::SceneNode* mNode;  // node that follows the body, or null
};
