#pragma once

#include <OgreVector.h>

#include <ode/ode.h>

class PhysicsGeometry;

// One contact point found by the collision pass, handed to the collision listener to fill
// in its surface. Setters of values that ODE reads only under a mode flag also set the flag.
class PhysicsContact
{
public:
    enum Flag
    {
        FirstFrictionDirection = dContactFDir1, // friction direction 1 is given
        Bounce = dContactBounce,                // restitution on
        SecondSlip = dContactSlip2,             // force-dependent slip in direction 2
        FrictionPyramid = dContactApprox1       // friction pyramid in both directions
    };

    // The contact's surface starts with no flags, no friction and no bounce.
    explicit PhysicsContact(dContact* contact);

    PhysicsGeometry* getFirstGeometry() const;
    PhysicsGeometry* getSecondGeometry() const;
    Ogre::Vector3    getPosition() const;
    Ogre::Vector3    getNormal() const;
    Ogre::Real       getPenetrationDepth() const;
    // The triangle of a triangle-mesh geometry that was touched (first or second geometry).
    int getFirstSide() const { return mContact->geom.side1; }
    int getSecondSide() const { return mContact->geom.side2; }

    int  getMode() const { return mContact->surface.mode; }
    void addMode(int flags) { mContact->surface.mode |= flags; }

    void          setBounce(Ogre::Real bounce);
    Ogre::Real    getBounce() const { return Ogre::Real(mContact->surface.bounce); }
    Ogre::Real    getBounceVelocity() const { return Ogre::Real(mContact->surface.bounce_vel); }
    void          setCoulombFriction(Ogre::Real mu);
    Ogre::Real    getCoulombFriction() const { return Ogre::Real(mContact->surface.mu); }
    void          setFirstFrictionDirection(const Ogre::Vector3& direction);
    Ogre::Vector3 getFirstFrictionDirection() const;
    void          setSecondSlip(Ogre::Real slip);
    Ogre::Real    getSecondSlip() const { return Ogre::Real(mContact->surface.slip2); }

private:
    dContact* mContact; // the ODE contact being filled in, owned by the collision pass
};
