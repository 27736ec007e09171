/*
 * Owns one ODE hinge-2 joint and passes anchor, axes and parameters on to it. ODE stores anchor
 * and axes relative to the attached bodies, so attach() must come before setAnchor() and
 * setAxes(). Parameter access goes through odeParameter(), which turns a parameter and an axis
 * number into ODE's single code.
 */
#include "driving/physics/PhysicsHinge2Joint.h"

#include "driving/physics/PhysicsBody.h"
#include "driving/physics/PhysicsConversions.h"
#include "driving/physics/PhysicsWorld.h"

#include <OgreException.h>

PhysicsHinge2Joint::PhysicsHinge2Joint(PhysicsWorld* world)
    : mJoint(dJointCreateHinge2(world->getWorldID(), nullptr))
{
}

PhysicsHinge2Joint::~PhysicsHinge2Joint()
{
    // Must run while the ODE world exists, because destroying that world also destroys joints that
    // are in no group.
    dJointDestroy(mJoint);
}

void PhysicsHinge2Joint::attach(PhysicsBody* first, PhysicsBody* second)
{
    // A null body ties that side of the joint to the static environment.
    dJointAttach(mJoint, first ? first->getBodyID() : nullptr, second ? second->getBodyID() : nullptr);
}

void PhysicsHinge2Joint::setAnchor(const Ogre::Vector3& anchor)
{
    dJointSetHinge2Anchor(mJoint, anchor.x, anchor.y, anchor.z);
}

void PhysicsHinge2Joint::setAxes(const Ogre::Vector3& first, const Ogre::Vector3& second)
{
    const dReal axis1[3] = {first.x, first.y, first.z};
    const dReal axis2[3] = {second.x, second.y, second.z};
    dJointSetHinge2Axes(mJoint, axis1, axis2);
}

Ogre::Vector3 PhysicsHinge2Joint::getFirstAxis() const
{
    dVector3 axis;
    dJointGetHinge2Axis1(mJoint, axis);
    return PhysicsConversions::toVector(axis);
}

Ogre::Vector3 PhysicsHinge2Joint::getSecondAxis() const
{
    dVector3 axis;
    dJointGetHinge2Axis2(mJoint, axis);
    return PhysicsConversions::toVector(axis);
}

int PhysicsHinge2Joint::odeParameter(Parameter parameter, int axis)
{
    if (axis != 1 && axis != 2)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "a hinge-2 joint has axes 1 and 2",
                    "PhysicsHinge2Joint::odeParameter");
    // The entries must stay in the order of the Parameter enum, which indexes them. ODE repeats
    // its codes once per axis, dParamGroup apart: MotorVelocity on axis 2 gives dParamVel +
    // dParamGroup, which is dParamVel2.
    static const int base[] = {dParamLoStop,      dParamHiStop,        dParamVel,          dParamFMax,
                               dParamFudgeFactor, dParamSuspensionERP, dParamSuspensionCFM};
    return base[parameter] + (axis - 1) * dParamGroup;
}

void PhysicsHinge2Joint::setParameter(Parameter parameter, Ogre::Real value, int axis)
{
    dJointSetHinge2Param(mJoint, odeParameter(parameter, axis), value);
}

Ogre::Real PhysicsHinge2Joint::getParameter(Parameter parameter, int axis) const
{
    return Ogre::Real(dJointGetHinge2Param(mJoint, odeParameter(parameter, axis)));
}

Ogre::Real PhysicsHinge2Joint::getFirstAngle() const
{
    return Ogre::Real(dJointGetHinge2Angle1(mJoint));
}
