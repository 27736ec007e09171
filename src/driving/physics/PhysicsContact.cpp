/*
 * Gives the collision listener a typed view of one ODE contact. Reads and writes go straight to
 * the dContact passed in, which must outlive this wrapper, so the values set here are what ODE
 * sees when a joint is made from it.
 */
#include "driving/physics/PhysicsContact.h"

#include "driving/physics/PhysicsConversions.h"
#include "driving/physics/PhysicsGeometry.h"

namespace
{
// Slower impacts than this (scene units per second) do not bounce, so resting tyres stay put.
const dReal kBounceVelocity = 0.1;
} // namespace

PhysicsContact::PhysicsContact(dContact* contact) : mContact(contact)
{
    dSurfaceParameters& surface = mContact->surface;
    // Clears the mode flags too. Since addMode only ever adds flags, leftovers from earlier use of
    // the contact would otherwise stay on. The bounce threshold must follow this reset.
    surface = dSurfaceParameters();
    surface.bounce_vel = kBounceVelocity;
}

PhysicsGeometry* PhysicsContact::getFirstGeometry() const
{
    return PhysicsGeometry::fromGeometryID(mContact->geom.g1);
}

PhysicsGeometry* PhysicsContact::getSecondGeometry() const
{
    return PhysicsGeometry::fromGeometryID(mContact->geom.g2);
}

Ogre::Vector3 PhysicsContact::getPosition() const
{
    return PhysicsConversions::toVector(mContact->geom.pos);
}

Ogre::Vector3 PhysicsContact::getNormal() const
{
    return PhysicsConversions::toVector(mContact->geom.normal);
}

Ogre::Real PhysicsContact::getPenetrationDepth() const
{
    return Ogre::Real(mContact->geom.depth);
}

void PhysicsContact::setBounce(Ogre::Real bounce)
{
    mContact->surface.bounce = bounce;
    addMode(Bounce);
}

void PhysicsContact::setCoulombFriction(Ogre::Real mu)
{
    // Friction needs no flag, because ODE always reads mu.
    mContact->surface.mu = mu;
}

void PhysicsContact::setFirstFrictionDirection(const Ogre::Vector3& direction)
{
    mContact->fdir1[0] = direction.x;
    mContact->fdir1[1] = direction.y;
    mContact->fdir1[2] = direction.z;
    addMode(FirstFrictionDirection);
}

Ogre::Vector3 PhysicsContact::getFirstFrictionDirection() const
{
    return PhysicsConversions::toVector(mContact->fdir1);
}

void PhysicsContact::setSecondSlip(Ogre::Real slip)
{
    // The slip is a softness, not a force: 0 means no slip, and larger values let the surfaces
    // slide more under the same sideways load.
    mContact->surface.slip2 = slip;
    addMode(SecondSlip);
}
