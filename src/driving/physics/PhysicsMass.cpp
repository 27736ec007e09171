/*
 * Fills ODE mass records from a total mass instead of a density, so a different radius or box size
 * changes the inertia but not the mass.
 */
#include "driving/physics/PhysicsMass.h"

PhysicsMass::PhysicsMass()
{
    dMassSetZero(&mMass);
}

PhysicsMass PhysicsMass::sphereTotal(Ogre::Real totalMass, Ogre::Real radius)
{
    PhysicsMass mass;
    dMassSetSphereTotal(&mass.mMass, totalMass, radius);
    return mass;
}

PhysicsMass PhysicsMass::boxTotal(Ogre::Real totalMass, const Ogre::Vector3& size)
{
    PhysicsMass mass;
    dMassSetBoxTotal(&mass.mMass, totalMass, size.x, size.y, size.z);
    return mass;
}
