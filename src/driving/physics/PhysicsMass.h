#pragma once

#include <OgreVector.h>

#include <ode/ode.h>

// A body's mass distribution; the game uses solid spheres (wheels) and boxes (chassis).
class PhysicsMass
{
public:
    // A solid sphere of this total mass and radius.
    static PhysicsMass sphereTotal(Ogre::Real totalMass, Ogre::Real radius);
    // A solid box of this total mass and edge lengths.
    static PhysicsMass boxTotal(Ogre::Real totalMass, const Ogre::Vector3& size);

    const dMass* getMass() const { return &mMass; }
    Ogre::Real   getTotal() const { return Ogre::Real(mMass.mass); }

private:
    PhysicsMass();

    dMass mMass; // ODE's mass, centre and inertia tensor
};
