#pragma once

#include <OgreVector.h>

#include <ode/ode.h>

#include <memory>
#include <vector>

namespace Ogre
{
class SceneManager;
}
class PhysicsBody;
class PhysicsCollisionListener;
class PhysicsDebugDrawer;
class PhysicsGeometry;
class PhysicsSpace;

// The physics world over a scene manager: ODE's world, its default collision space and
// contact joints, the collision pass that hands every contact to the listener, and the
// synchronisation that moves every body's scene node to the body.
class PhysicsWorld
{
public:
    explicit PhysicsWorld(Ogre::SceneManager* sceneManager);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    dWorldID            getWorldID() const { return mWorld; }
    PhysicsSpace*       getDefaultSpace() const { return mDefaultSpace.get(); }
    Ogre::SceneManager* getSceneManager() const { return mSceneManager; }

    void          setGravity(const Ogre::Vector3& gravity);
    Ogre::Vector3 getGravity() const;
    void          setCFM(Ogre::Real cfm);
    Ogre::Real    getCFM() const;
    void          setERP(Ogre::Real erp);
    Ogre::Real    getERP() const;
    // Resting bodies leave the simulation until something wakes them.
    void       setAutoSleep(bool sleep);
    bool       getAutoSleep() const;
    void       setContactCorrectionVelocity(Ogre::Real velocity);
    Ogre::Real getContactCorrectionVelocity() const;

    // The listener set last decides every contact; null removes it (contacts then get
    // the kit's plain surface, friction 1 and no bounce).
    void setCollisionListener(PhysicsCollisionListener* listener) { mListener = listener; }
    PhysicsCollisionListener* getCollisionListener() const { return mListener; }

    // One step's parts, in order: find contacts, advance, drop the contacts.
    void collide();
    void quickStep(Ogre::Real stepSize);
    void step(Ogre::Real stepSize);
    void clearContacts();
    // Contact joints made by the last collision pass.
    size_t getContactCount() const { return mContactCount; }

    // Moves every attached scene node to its body, and redraws the collision shapes if shown.
    void synchronise();

    void setShowDebugGeometries(bool show);
    bool getShowDebugGeometries() const { return mDebugDrawer != nullptr; }

    // Bookkeeping of the kit's own objects.
    void                                 registerBody(PhysicsBody* body);
    void                                 unregisterBody(PhysicsBody* body);
    void                                 registerGeometry(PhysicsGeometry* geometry);
    void                                 unregisterGeometry(PhysicsGeometry* geometry);
    const std::vector<PhysicsGeometry*>& getGeometries() const { return mGeometries; }

private:
    static void nearCallback(void* data, dGeomID first, dGeomID second);
    void        collidePair(dGeomID first, dGeomID second);
    bool        worthTesting(dGeomID first, dGeomID second) const;

    Ogre::SceneManager*                 mSceneManager; // scene whose nodes follow the bodies
    dWorldID                            mWorld;        // the ODE world
    std::unique_ptr<PhysicsSpace>       mDefaultSpace; // top-level collision space
    dJointGroupID                       mContacts;     // contact joints of the current step
    PhysicsCollisionListener*           mListener;     // decides contact surfaces, not owned
    size_t                              mContactCount; // contact joints made by the last pass
    std::vector<PhysicsBody*>           mBodies;       // every live body, in creation order
    std::vector<PhysicsGeometry*>       mGeometries;   // every live shape, in creation order
    std::unique_ptr<PhysicsDebugDrawer> mDebugDrawer;  // shape display while it is on
};
