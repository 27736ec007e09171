/*
 * Changes the order of the main render queue while objects enter it: transparent ones go to
 * another queue, opaque ones get a priority from their material's name. It hooks into the scene as
 * renderable listener, to redirect objects, and as scene listener, to restore the first hook if it
 * was cleared. The scene has to outlive this object, whose destructor still uses it.
 */
#include "render/SceneDrawOrder.h"

#include <OgreMaterial.h>
#include <OgreRenderQueueSortingGrouping.h>
#include <OgreTechnique.h>

SceneDrawOrder::SceneDrawOrder(Ogre::SceneManager* scene, const std::string& trackPrefix)
    : mScene(scene), mTrackPrefix(trackPrefix)
{
    // The sky lies beyond every shadow receiver: a shadow pass over it would shade it again.
    mScene->getRenderQueue()->getQueueGroup(kSkyQueue)->setShadowsEnabled(false);
    mScene->getRenderQueue()->setRenderableListener(this);
    mScene->addListener(this);
}

SceneDrawOrder::~SceneDrawOrder()
{
    mScene->removeListener(this);
    // The queue holds a single renderable listener; one that has replaced this object stays in
    // place.
    if (mScene->getRenderQueue()->getRenderableListener() == this)
        mScene->getRenderQueue()->setRenderableListener(nullptr);
}

Ogre::uint8 SceneDrawOrder::queueFor(Ogre::uint8 group, const Ogre::Technique& technique)
{
    return group == Ogre::RENDER_QUEUE_MAIN && technique.isTransparent() ? kSeeThroughQueue : group;
}

// With the prefix "City/", "City/Ground" gives kLast, "City/GroundEdge" keeps the default because
// the rest must match exactly, and "Car" gives kFirst.
Ogre::ushort SceneDrawOrder::priorityFor(Ogre::ushort priority, const std::string& material,
                                         const std::string& trackPrefix)
{
    if (priority != Ogre::Renderable::DEFAULT_PRIORITY)
        return priority;
    if (material.compare(0, trackPrefix.size(), trackPrefix) != 0)
        return kFirst;
    return material.compare(trackPrefix.size(), std::string::npos, "Ground") == 0 ? kLast : priority;
}

bool SceneDrawOrder::renderableQueued(Ogre::Renderable* renderable, Ogre::uint8 group, Ogre::ushort priority,
                                      Ogre::Technique** technique, Ogre::RenderQueue* queue)
{
    // A shadow texture has no sky: its casters keep their places.
    if (group != Ogre::RENDER_QUEUE_MAIN ||
        mScene->_getCurrentRenderStage() == Ogre::SceneManager::IRS_RENDER_TO_TEXTURE)
        return true;
    const Ogre::uint8  wantedGroup = queueFor(group, **technique);
    const Ogre::ushort wantedPriority =
        wantedGroup == group ? priorityFor(priority, (*technique)->getParent()->getName(), mTrackPrefix)
                             : priority;
    if (wantedGroup == group && wantedPriority == priority)
        return true;
    // Queued again in its place, where this listener lets it through.
    queue->addRenderable(renderable, wantedGroup, wantedPriority);
    // False drops the original entry. The call above enters this method again and passes, as the
    // group is no longer the main one or the priority is no longer the default.
    return false;
}

void SceneDrawOrder::preFindVisibleObjects(Ogre::SceneManager* scene,
                                           Ogre::SceneManager::IlluminationRenderStage, Ogre::Viewport*)
{
    // Runs before the visible objects are collected, so an empty slot is filled before they are
    // queued.
    if (!scene->getRenderQueue()->getRenderableListener())
        scene->getRenderQueue()->setRenderableListener(this);
}
