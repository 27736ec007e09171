/*
 * Places another shape at an offset by means of an ODE transform geometry. The transform is what
 * joins the space and may ride on a body, while the wrapped shape supplies the form.
 */
#include "driving/physics/PhysicsTransformGeometry.h"

PhysicsTransformGeometry::PhysicsTransformGeometry(PhysicsWorld* world, PhysicsSpace* space)
    : PhysicsGeometry(world), mEncapsulated(nullptr)
{
    bind(dCreateGeomTransform(spaceID(space)));
    // The wrapped shape has its own owner; contacts name this transform, not the shape.
    dGeomTransformSetCleanup(getGeometryID(), 0);
    dGeomTransformSetInfo(getGeometryID(), 0);
}

PhysicsTransformGeometry::~PhysicsTransformGeometry()
{
    // Detaches the wrapped shape before the base destructor destroys the transform.
    dGeomTransformSetGeom(getGeometryID(), nullptr);
}

void PhysicsTransformGeometry::setEncapsulatedGeometry(PhysicsGeometry* geometry)
{
    mEncapsulated = geometry;
    // With cleanup off, a shape replaced here is let go, not destroyed.
    dGeomTransformSetGeom(getGeometryID(), geometry ? geometry->getGeometryID() : nullptr);
}

void PhysicsTransformGeometry::appendDebugLines(const Ogre::Vector3&        parentPosition,
                                                const Ogre::Quaternion&     parentOrientation,
                                                std::vector<Ogre::Vector3>& lines) const
{
    if (mEncapsulated == nullptr)
        return;
    // Combines the parent's pose with this transform's, and the wrapped shape adds its own offset
    // on top.
    mEncapsulated->appendDebugLines(parentPosition + parentOrientation * getPosition(),
                                    parentOrientation * getOrientation(), lines);
}
