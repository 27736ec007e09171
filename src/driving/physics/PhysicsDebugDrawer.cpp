/*
 * Turns the world's collision shapes into line lists held by two Ogre manual objects. update()
 * refills the moving one on each call and the static one only when its dirty flag is set, as it is
 * at first and after invalidate(). Both go through fill(), which picks shapes by whether they have
 * a body and gathers their line ends in one scratch vector.
 */
#include "driving/physics/PhysicsDebugDrawer.h"

#include "driving/physics/PhysicsGeometry.h"
#include "driving/physics/PhysicsWorld.h"

#include <OgreManualObject.h>
#include <OgreSceneManager.h>

namespace
{
const char* const kMaterial = "BaseWhiteNoLighting";
}

PhysicsDebugDrawer::PhysicsDebugDrawer(PhysicsWorld* world)
    : mWorld(world), mNode(nullptr), mStatic(nullptr), mMoving(nullptr), mStaticDirty(true)
{
    Ogre::SceneManager* scene = mWorld->getSceneManager();
    mNode = scene->getRootSceneNode()->createChildSceneNode();
    mStatic = scene->createManualObject();
    mMoving = scene->createManualObject();
    mMoving->setDynamic(true);
    mNode->attachObject(mStatic);
    mNode->attachObject(mMoving);
}

PhysicsDebugDrawer::~PhysicsDebugDrawer()
{
    // The world and its scene manager must still exist when the drawer is destroyed.
    Ogre::SceneManager* scene = mWorld->getSceneManager();
    scene->destroyManualObject(mStatic);
    scene->destroyManualObject(mMoving);
    scene->destroySceneNode(mNode);
}

void PhysicsDebugDrawer::update()
{
    if (mStaticDirty)
    {
        fill(mStatic, false);
        mStaticDirty = false;
    }
    fill(mMoving, true);
}

void PhysicsDebugDrawer::fill(Ogre::ManualObject* object, bool moving)
{
    mLines.clear();
    for (PhysicsGeometry* geometry : mWorld->getGeometries())
    {
        // Shapes wrapped by a transform sit in no space and are drawn through it.
        if (dGeomGetSpace(geometry->getGeometryID()) == nullptr)
            continue;
        if ((geometry->getBody() != nullptr) == moving)
            geometry->appendDebugLines(mLines);
    }
    // Cleared before the empty test, so old lines vanish even when no shape is left to draw.
    object->clear();
    if (mLines.empty())
        return;
    object->begin(kMaterial, Ogre::RenderOperation::OT_LINE_LIST);
    for (const Ogre::Vector3& end : mLines)
        object->position(end);
    object->end();
}
