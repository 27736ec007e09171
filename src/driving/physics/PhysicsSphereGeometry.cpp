/*
 * Creates an ODE sphere and draws it as circles in its local xy, yz and xz planes. The radius is
 * kept by ODE and read back from there.
 */
#include "driving/physics/PhysicsSphereGeometry.h"

#include <OgreMath.h>

PhysicsSphereGeometry::PhysicsSphereGeometry(Ogre::Real radius, PhysicsWorld* world, PhysicsSpace* space)
    : PhysicsGeometry(world)
{
    bind(dCreateSphere(spaceID(space), radius));
}

Ogre::Real PhysicsSphereGeometry::getRadius() const
{
    return Ogre::Real(dGeomSphereGetRadius(getGeometryID()));
}

void PhysicsSphereGeometry::appendDebugLines(const Ogre::Vector3&        parentPosition,
                                             const Ogre::Quaternion&     parentOrientation,
                                             std::vector<Ogre::Vector3>& lines) const
{
    // Three great circles of 16 segments, turning with the shape so a spinning wheel shows.
    const int              segments = 16;
    const Ogre::Quaternion orientation = parentOrientation * getOrientation();
    // The shape's own offset is turned by the parent's orientation before it is added, since it is
    // given in the parent's axes.
    const Ogre::Vector3    centre = parentPosition + parentOrientation * getPosition();
    const Ogre::Real       radius = getRadius();
    for (int circle = 0; circle < 3; ++circle)
        for (int i = 0; i < segments; ++i)
        {
            Ogre::Vector3 ends[2];
            for (int e = 0; e < 2; ++e)
            {
                // Segment i runs from angle step i to i + 1, so the last one ends at 16/16 of a
                // turn and closes the circle. For i = 4, e = 0 the angle is a quarter turn, and
                // circle 0 gives (0, radius, 0), up to rounding.
                const Ogre::Real    a = Ogre::Math::TWO_PI * Ogre::Real(i + e) / segments;
                const Ogre::Real    c = radius * Ogre::Math::Cos(a), s = radius * Ogre::Math::Sin(a);
                const Ogre::Vector3 local = circle == 0   ? Ogre::Vector3(c, s, 0)
                                            : circle == 1 ? Ogre::Vector3(0, c, s)
                                                          : Ogre::Vector3(c, 0, s);
                ends[e] = centre + orientation * local;
            }
            lines.push_back(ends[0]);
            lines.push_back(ends[1]);
        }
}
