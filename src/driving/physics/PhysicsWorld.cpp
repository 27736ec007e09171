#include "driving/physics/PhysicsWorld.h"

#include "driving/physics/PhysicsBody.h"
#include "driving/physics/PhysicsCollisionListener.h"
#include "driving/physics/PhysicsContact.h"
#include "driving/physics/PhysicsConversions.h"
#include "driving/physics/PhysicsDebugDrawer.h"
#include "driving/physics/PhysicsGeometry.h"
#include "driving/physics/PhysicsSpace.h"

#include <algorithm>

namespace
{
// Contact points asked of ODE for one pair of shapes; a tyre on the road needs one or two.
const int kMaxContactsPerPair = 8;
// ODE is set up once for the whole process and closed with the last world.
int sOpenWorlds = 0;
} // namespace

PhysicsWorld::PhysicsWorld(Ogre::SceneManager* sceneManager)
    : mSceneManager(sceneManager), mWorld(nullptr), mContacts(nullptr), mListener(nullptr), mContactCount(0)
{
    if (sOpenWorlds++ == 0)
        dInitODE2(0);
    // The stepper shuffles its constraints with ODE's process-wide random sequence, which outlives
    // dCloseODE: starting it afresh makes a new world step the same way whatever ran before it.
    dRandSetSeed(0);
    mWorld = dWorldCreate();
    mDefaultSpace = std::make_unique<PhysicsSpace>(nullptr);
    mContacts = dJointGroupCreate(0);
}

PhysicsWorld::~PhysicsWorld()
{
    mDebugDrawer.reset();
    dJointGroupDestroy(mContacts);
    mDefaultSpace.reset();
    dWorldDestroy(mWorld);
    if (--sOpenWorlds == 0)
        dCloseODE();
}

void PhysicsWorld::setGravity(const Ogre::Vector3& gravity)
{
    dWorldSetGravity(mWorld, gravity.x, gravity.y, gravity.z);
}

Ogre::Vector3 PhysicsWorld::getGravity() const
{
    dVector3 gravity;
    dWorldGetGravity(mWorld, gravity);
    return PhysicsConversions::toVector(gravity);
}

void PhysicsWorld::setCFM(Ogre::Real cfm)
{
    dWorldSetCFM(mWorld, cfm);
}

Ogre::Real PhysicsWorld::getCFM() const
{
    return Ogre::Real(dWorldGetCFM(mWorld));
}

void PhysicsWorld::setERP(Ogre::Real erp)
{
    dWorldSetERP(mWorld, erp);
}

Ogre::Real PhysicsWorld::getERP() const
{
    return Ogre::Real(dWorldGetERP(mWorld));
}

void PhysicsWorld::setAutoSleep(bool sleep)
{
    dWorldSetAutoDisableFlag(mWorld, sleep ? 1 : 0);
}

bool PhysicsWorld::getAutoSleep() const
{
    return dWorldGetAutoDisableFlag(mWorld) != 0;
}

void PhysicsWorld::setContactCorrectionVelocity(Ogre::Real velocity)
{
    dWorldSetContactMaxCorrectingVel(mWorld, velocity);
}

Ogre::Real PhysicsWorld::getContactCorrectionVelocity() const
{
    return Ogre::Real(dWorldGetContactMaxCorrectingVel(mWorld));
}

void PhysicsWorld::collide()
{
    mContactCount = 0;
    const dSpaceID root = mDefaultSpace->getSpaceID();
    dSpaceCollide(root, this, &PhysicsWorld::nearCallback);
    // A space's own shapes meet only if it says so (a vehicle's never do).
    for (int i = 0, n = dSpaceGetNumGeoms(root); i < n; ++i)
    {
        PhysicsSpace* space = PhysicsSpace::fromGeometryID(dSpaceGetGeom(root, i));
        if (space && space->getInternalCollisions())
            dSpaceCollide(space->getSpaceID(), this, &PhysicsWorld::nearCallback);
    }
}

void PhysicsWorld::quickStep(Ogre::Real stepSize)
{
    dWorldQuickStep(mWorld, stepSize);
}

void PhysicsWorld::step(Ogre::Real stepSize)
{
    dWorldStep(mWorld, stepSize);
}

void PhysicsWorld::clearContacts()
{
    dJointGroupEmpty(mContacts);
}

void PhysicsWorld::nearCallback(void* data, dGeomID first, dGeomID second)
{
    static_cast<PhysicsWorld*>(data)->collidePair(first, second);
}

bool PhysicsWorld::worthTesting(dGeomID first, dGeomID second) const
{
    const dBodyID a = dGeomGetBody(first), b = dGeomGetBody(second);
    // Two static shapes never move; shapes of resting bodies wait until one wakes.
    const bool aAwake = a && dBodyIsEnabled(a), bAwake = b && dBodyIsEnabled(b);
    if (!aAwake && !bAwake)
        return false;
    // A wheel and its chassis are held together by their joint.
    return !(a && b && dAreConnectedExcluding(a, b, dJointTypeContact));
}

void PhysicsWorld::collidePair(dGeomID first, dGeomID second)
{
    if (dGeomIsSpace(first) || dGeomIsSpace(second))
    {
        // The shapes of one space against the other side.
        dSpaceCollide2(first, second, this, &PhysicsWorld::nearCallback);
        return;
    }
    if (!worthTesting(first, second))
        return;

    dContact  contacts[kMaxContactsPerPair];
    const int found = dCollide(first, second, kMaxContactsPerPair, &contacts[0].geom, sizeof(dContact));
    for (int i = 0; i < found; ++i)
    {
        PhysicsContact contact(&contacts[i]);
        if (mListener)
        {
            if (!mListener->collision(&contact))
                continue;
        }
        else
            contact.setCoulombFriction(1);
        dJointID joint = dJointCreateContact(mWorld, mContacts, &contacts[i]);
        dJointAttach(joint, dGeomGetBody(first), dGeomGetBody(second));
        ++mContactCount;
    }
}

void PhysicsWorld::synchronise()
{
    for (PhysicsBody* body : mBodies)
        body->synchronise();
    if (mDebugDrawer)
        mDebugDrawer->update();
}

void PhysicsWorld::setShowDebugGeometries(bool show)
{
    if (show && !mDebugDrawer)
    {
        mDebugDrawer = std::make_unique<PhysicsDebugDrawer>(this);
        mDebugDrawer->update();
    }
    else if (!show)
        mDebugDrawer.reset();
}

void PhysicsWorld::registerBody(PhysicsBody* body)
{
    mBodies.push_back(body);
}

void PhysicsWorld::unregisterBody(PhysicsBody* body)
{
    mBodies.erase(std::remove(mBodies.begin(), mBodies.end(), body), mBodies.end());
}

void PhysicsWorld::registerGeometry(PhysicsGeometry* geometry)
{
    mGeometries.push_back(geometry);
    if (mDebugDrawer)
        mDebugDrawer->invalidate();
}

void PhysicsWorld::unregisterGeometry(PhysicsGeometry* geometry)
{
    mGeometries.erase(std::remove(mGeometries.begin(), mGeometries.end(), geometry), mGeometries.end());
    if (mDebugDrawer)
        mDebugDrawer->invalidate();
}
