/*
 * A sphere shape that adds only its radius and outline; pose, body, user object and the life of
 * the ODE geometry come from the base class.
 */
#pragma once

#include "driving/physics/PhysicsGeometry.h"

// A sphere centred on its position.
class PhysicsSphereGeometry : public PhysicsGeometry
{
public:
    PhysicsSphereGeometry(Ogre::Real radius, PhysicsWorld* world, PhysicsSpace* space);

    Ogre::Real getRadius() const;

    void appendDebugLines(const Ogre::Vector3& parentPosition, const Ogre::Quaternion& parentOrientation,
                          std::vector<Ogre::Vector3>& lines) const override;
};
