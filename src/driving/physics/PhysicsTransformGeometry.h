#pragma once

#include "driving/physics/PhysicsGeometry.h"

// Wraps another geometry so that it can sit off the body's origin: the wrapped shape's own
// position and orientation are then relative to this transform. The wrapped shape is not
// owned and must be in no space.
class PhysicsTransformGeometry : public PhysicsGeometry
{
public:
    PhysicsTransformGeometry(PhysicsWorld* world, PhysicsSpace* space);
    ~PhysicsTransformGeometry() override;

    void             setEncapsulatedGeometry(PhysicsGeometry* geometry);
    PhysicsGeometry* getEncapsulatedGeometry() const { return mEncapsulated; }

    void appendDebugLines(const Ogre::Vector3& parentPosition, const Ogre::Quaternion& parentOrientation,
                          std::vector<Ogre::Vector3>& lines) const override;

private:
    PhysicsGeometry* mEncapsulated; // the wrapped shape, or null
};
