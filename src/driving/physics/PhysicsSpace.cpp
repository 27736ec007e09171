/*
 * Owns an ODE simple space and links it back to this object, so collision code holding only an ODE
 * id can find it.
 */
#include "driving/physics/PhysicsSpace.h"

PhysicsSpace::PhysicsSpace(PhysicsSpace* parent)
    : mSpace(dSimpleSpaceCreate(parent ? parent->getSpaceID() : nullptr)), mInternalCollisions(true)
{
    // An ODE space is also a geometry, which makes this cast valid.
    dGeomSetData(reinterpret_cast<dGeomID>(mSpace), this);
}

PhysicsSpace::~PhysicsSpace()
{
    dSpaceDestroy(mSpace);
}

PhysicsSpace* PhysicsSpace::fromGeometryID(dGeomID geometry)
{
    if (geometry == nullptr || !dGeomIsSpace(geometry))
        return nullptr;
    return static_cast<PhysicsSpace*>(dGeomGetData(geometry));
}

void PhysicsSpace::setAutoCleanup(bool cleanup)
{
    dSpaceSetCleanup(mSpace, cleanup ? 1 : 0);
}
