#pragma once

#include <OgreVector.h>

#include <ode/ode.h>

class PhysicsBody;
class PhysicsWorld;

// A hinge-2 joint: the first axis turns and springs (steering, suspension), the second
// spins (the wheel). Parameters are set per axis, 1 or 2.
class PhysicsHinge2Joint
{
public:
    enum Parameter
    {
        LowStop,       // smallest angle, radians (first axis)
        HighStop,      // largest angle, radians (first axis)
        MotorVelocity, // motor target speed, radians per second
        MotorForce,    // largest force or torque the motor may use
        FudgeFactor,   // scales the excess force at the stops, 0..1
        SuspensionERP, // error reduction along the first axis, 0..1
        SuspensionCFM  // softness along the first axis
    };

    explicit PhysicsHinge2Joint(PhysicsWorld* world);
    ~PhysicsHinge2Joint();
    PhysicsHinge2Joint(const PhysicsHinge2Joint&) = delete;
    PhysicsHinge2Joint& operator=(const PhysicsHinge2Joint&) = delete;

    dJointID getJointID() const { return mJoint; }

    void attach(PhysicsBody* first, PhysicsBody* second);
    void setAnchor(const Ogre::Vector3& anchor);
    // ODE refuses to take the two axes one at a time when the second would, for a moment,
    // not be independent of the first; they are always set together.
    void          setAxes(const Ogre::Vector3& first, const Ogre::Vector3& second);
    Ogre::Vector3 getFirstAxis() const;
    Ogre::Vector3 getSecondAxis() const;

    void       setParameter(Parameter parameter, Ogre::Real value, int axis = 1);
    Ogre::Real getParameter(Parameter parameter, int axis = 1) const;
    // Angle of the first axis (steering), radians.
    Ogre::Real getFirstAngle() const;

private:
    static int odeParameter(Parameter parameter, int axis);

    dJointID mJoint; // the ODE joint, in no joint group
};
