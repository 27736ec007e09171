#pragma once

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <ode/ode.h>

#include <vector>

class PhysicsBody;
class PhysicsSpace;
class PhysicsUserObject;
class PhysicsWorld;

// A collision shape. It may ride on a body, and it may carry a user object that the
// game reads back when the shape takes part in a contact.
class PhysicsGeometry
{
public:
    virtual ~PhysicsGeometry();
    PhysicsGeometry(const PhysicsGeometry&) = delete;
    PhysicsGeometry& operator=(const PhysicsGeometry&) = delete;

    // The geometry behind an ODE geometry made by this kit, or null.
    static PhysicsGeometry* fromGeometryID(dGeomID geometry);

    dGeomID       getGeometryID() const { return mGeometry; }
    PhysicsWorld* getWorld() const { return mWorld; }

    // Fixes the shape to a body (null frees it); it then moves with the body.
    void         setBody(PhysicsBody* body);
    PhysicsBody* getBody() const { return mBody; }

    // Inside a transform geometry this is the offset from the transform's origin.
    void             setPosition(const Ogre::Vector3& position);
    Ogre::Vector3    getPosition() const;
    void             setOrientation(const Ogre::Quaternion& orientation);
    Ogre::Quaternion getOrientation() const;

    void               setUserObject(PhysicsUserObject* object) { mUserObject = object; }
    PhysicsUserObject* getUserObject() const { return mUserObject; }

    // Appends the outline of the shape as pairs of line ends, seen through a parent pose.
    virtual void appendDebugLines(const Ogre::Vector3&        parentPosition,
                                  const Ogre::Quaternion&     parentOrientation,
                                  std::vector<Ogre::Vector3>& lines) const = 0;
    // Outline in world space (a shape inside a transform draws through its transform).
    void appendDebugLines(std::vector<Ogre::Vector3>& lines) const;

protected:
    explicit PhysicsGeometry(PhysicsWorld* world);
    // Takes over a freshly created ODE geometry.
    void bind(dGeomID geometry);
    // Destroys the ODE geometry ahead of this object (for shapes whose data must outlive it).
    void destroyGeometry();
    // The ODE space of a given space, or none.
    static dSpaceID spaceID(PhysicsSpace* space);

private:
    PhysicsWorld*      mWorld;      // world whose debug display lists the shape
    dGeomID            mGeometry;   // the ODE geometry, destroyed with this object
    PhysicsBody*       mBody;       // body the shape rides on, or null
    PhysicsUserObject* mUserObject; // game object read back in contacts, not owned
};
