/*
 * Ties a shape object to its ODE geometry. A derived constructor creates the geometry and passes
 * it to bind(), which stores this object as the geometry's user data and registers it with the
 * world; fromGeometryID() reads that pointer back. Position and orientation live in ODE alone, so
 * their accessors need a bound geometry.
 */
#include "driving/physics/PhysicsGeometry.h"

#include "driving/physics/PhysicsBody.h"
#include "driving/physics/PhysicsConversions.h"
#include "driving/physics/PhysicsSpace.h"
#include "driving/physics/PhysicsWorld.h"

PhysicsGeometry::PhysicsGeometry(PhysicsWorld* world)
    : mWorld(world), mGeometry(nullptr), mBody(nullptr), mUserObject(nullptr)
{
}

PhysicsGeometry::~PhysicsGeometry()
{
    destroyGeometry();
}

void PhysicsGeometry::destroyGeometry()
{
    // Lets a derived destructor call this early: the base destructor then finds null and does
    // nothing.
    if (mGeometry == nullptr)
        return;
    mWorld->unregisterGeometry(this);
    dGeomDestroy(mGeometry);
    mGeometry = nullptr;
}

void PhysicsGeometry::bind(dGeomID geometry)
{
    mGeometry = geometry;
    dGeomSetData(mGeometry, this);
    mWorld->registerGeometry(this);
}

dSpaceID PhysicsGeometry::spaceID(PhysicsSpace* space)
{
    return space ? space->getSpaceID() : nullptr;
}

PhysicsGeometry* PhysicsGeometry::fromGeometryID(dGeomID geometry)
{
    // Spaces are ODE geometries too, but their user data points to a PhysicsSpace, so the cast
    // below would be wrong for them.
    if (geometry == nullptr || dGeomIsSpace(geometry))
        return nullptr;
    return static_cast<PhysicsGeometry*>(dGeomGetData(geometry));
}

void PhysicsGeometry::setBody(PhysicsBody* body)
{
    mBody = body;
    dGeomSetBody(mGeometry, body ? body->getBodyID() : nullptr);
}

void PhysicsGeometry::setPosition(const Ogre::Vector3& position)
{
    dGeomSetPosition(mGeometry, position.x, position.y, position.z);
}

Ogre::Vector3 PhysicsGeometry::getPosition() const
{
    return PhysicsConversions::toVector(dGeomGetPosition(mGeometry));
}

void PhysicsGeometry::setOrientation(const Ogre::Quaternion& orientation)
{
    dQuaternion q;
    PhysicsConversions::fromQuaternion(orientation, q);
    dGeomSetQuaternion(mGeometry, q);
}

Ogre::Quaternion PhysicsGeometry::getOrientation() const
{
    dQuaternion q;
    dGeomGetQuaternion(mGeometry, q);
    return PhysicsConversions::toQuaternion(q);
}

void PhysicsGeometry::appendDebugLines(std::vector<Ogre::Vector3>& lines) const
{
    appendDebugLines(Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY, lines);
}
