#pragma once

#include <OgreVector.h>

#include <vector>

namespace Ogre
{
class ManualObject;
class SceneNode;
} // namespace Ogre
class PhysicsWorld;

// Draws the world's collision shapes as white lines: the static ones (the track) once,
// the moving ones again at every synchronisation.
class PhysicsDebugDrawer
{
public:
    explicit PhysicsDebugDrawer(PhysicsWorld* world);
    ~PhysicsDebugDrawer();
    PhysicsDebugDrawer(const PhysicsDebugDrawer&) = delete;
    PhysicsDebugDrawer& operator=(const PhysicsDebugDrawer&) = delete;

    // A shape came or went: rebuild the static lines too.
    void invalidate() { mStaticDirty = true; }
    void update();

private:
    void fill(Ogre::ManualObject* object, bool moving);

    PhysicsWorld*              mWorld;       // world whose shapes are drawn
    Ogre::SceneNode*           mNode;        // holds both line objects, at the origin
    Ogre::ManualObject*        mStatic;      // lines of shapes without a body
    Ogre::ManualObject*        mMoving;      // lines of shapes on bodies
    bool                       mStaticDirty; // static lines need rebuilding
    std::vector<Ogre::Vector3> mLines;       // scratch list of line ends
};
