#pragma once

#include <ode/ode.h>

// A simple collision space inside a parent space. A vehicle keeps its shapes in one so
// that they are tested against the rest of the world but never against each other.
class PhysicsSpace
{
public:
    // parent null: a top-level space (the world's own).
    explicit PhysicsSpace(PhysicsSpace* parent);
    ~PhysicsSpace();
    PhysicsSpace(const PhysicsSpace&) = delete;
    PhysicsSpace& operator=(const PhysicsSpace&) = delete;

    // The space behind an ODE space made by this kit, or null.
    static PhysicsSpace* fromGeometryID(dGeomID geometry);

    dSpaceID getSpaceID() const { return mSpace; }

    // Whether shapes of this space are tested against each other.
    void setInternalCollisions(bool collide) { mInternalCollisions = collide; }
    bool getInternalCollisions() const { return mInternalCollisions; }
    // Whether destroying the space destroys the shapes still in it.
    void setAutoCleanup(bool cleanup);

private:
    dSpaceID mSpace;              // the ODE simple space
    bool     mInternalCollisions; // shapes of this space collide with each other
};
