/*
 * Creates an ODE box, reports its edge lengths and draws it as line segments for debugging. The
 * lengths are read back from ODE, so no second copy can drift apart from the real shape.
 */
#include "driving/physics/PhysicsBoxGeometry.h"

#include "driving/physics/PhysicsConversions.h"

PhysicsBoxGeometry::PhysicsBoxGeometry(const Ogre::Vector3& size, PhysicsWorld* world, PhysicsSpace* space)
    : PhysicsGeometry(world)
{
    bind(dCreateBox(spaceID(space), size.x, size.y, size.z));
}

Ogre::Vector3 PhysicsBoxGeometry::getSize() const
{
    dVector3 size;
    dGeomBoxGetLengths(getGeometryID(), size);
    return PhysicsConversions::toVector(size);
}

void PhysicsBoxGeometry::appendDebugLines(const Ogre::Vector3&        parentPosition,
                                          const Ogre::Quaternion&     parentOrientation,
                                          std::vector<Ogre::Vector3>& lines) const
{
    const Ogre::Quaternion orientation = parentOrientation * getOrientation();
    // The box's own offset is given in the parent's frame, so it is rotated before being added.
    const Ogre::Vector3    centre = parentPosition + parentOrientation * getPosition();
    const Ogre::Vector3    half = getSize() * 0.5f;
    Ogre::Vector3          corners[8];
    for (int i = 0; i < 8; ++i)
    {
        // Bits 0, 1 and 2 of the index choose the sign on x, y and z: corner 5 is (+x, -y, +z).
        const Ogre::Vector3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                  (i & 4) ? half.z : -half.z);
        corners[i] = centre + orientation * local;
    }
    // Each edge joins two corners that differ in one axis bit.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if ((i & bit) == 0)
            {
                // Starting only from the corner whose bit is clear yields each of the 12 edges
                // once, as 24 points.
                lines.push_back(corners[i]);
                lines.push_back(corners[i | bit]);
            }
}
