#pragma once

#include "driving/physics/PhysicsGeometry.h"

// A box of given edge lengths centred on its position.
class PhysicsBoxGeometry : public PhysicsGeometry
{
public:
    // space may be null: a box wrapped by a transform geometry sits in no space.
    PhysicsBoxGeometry(const Ogre::Vector3& size, PhysicsWorld* world, PhysicsSpace* space);

    Ogre::Vector3 getSize() const;

    void appendDebugLines(const Ogre::Vector3& parentPosition, const Ogre::Quaternion& parentOrientation,
                          std::vector<Ogre::Vector3>& lines) const override;
};
