#include "race/ReflectionContent.h"

#include "render/SceneDrawOrder.h"

#include <OgreEntity.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

#include <algorithm>

// 150 m holds the road, ground, trees and buildings round the car; farther on, where a tree is a
// pixel or two of a face, the track's skirt and the sky stand in for the land. A face spans 90 degrees over
// 128 pixels, so a thing of half size s at distance d covers about s / d * 64 pixels of it.
const float ReflectionContent::kReach = 150.0f;
const float ReflectionContent::kMinPixels = 1.0f;

namespace
{
const float kPixelsPerRadian = 64.0f; // half a face's 128 pixels over tan(45 degrees)

bool isSky(Ogre::uint8 queueGroup)
{
    return queueGroup == Ogre::RENDER_QUEUE_SKIES_EARLY || queueGroup == Ogre::RENDER_QUEUE_SKIES_LATE ||
           queueGroup == SceneDrawOrder::kSkyQueue;
}
} // namespace

bool ReflectionContent::keeps(Ogre::uint8 queueGroup, float gap, float halfSize)
{
    if (isSky(queueGroup))
        return true;
    if (queueGroup >= Ogre::RENDER_QUEUE_OVERLAY || gap > kReach)
        return false;
    return halfSize * kPixelsPerRadian >= kMinPixels * gap;
}

bool ReflectionContent::renderableQueued(Ogre::Renderable* renderable, Ogre::uint8 queueGroup,
                                         Ogre::ushort priority, Ogre::Technique** technique,
                                         Ogre::RenderQueue* queue)
{
    return drawn(renderable, queueGroup) &&
           (!mNext || mNext->renderableQueued(renderable, queueGroup, priority, technique, queue));
}

bool ReflectionContent::drawn(Ogre::Renderable* renderable, Ogre::uint8 queueGroup) const
{
    if (isSky(queueGroup))
        return true;
    if (mSkyOnly)
        return false;
    // Particles and billboards are no meshes: they stay out.
    const Ogre::SubEntity* sub = dynamic_cast<const Ogre::SubEntity*>(renderable);
    if (!sub)
        return false;
    const Ogre::Entity* entity = sub->getParent();
    if (hidden(entity->getParentNode()))
        return false;
    const Ogre::AxisAlignedBox& bounds = entity->getWorldBoundingBox(true);
    return keeps(queueGroup, bounds.distance(mEye), bounds.getHalfSize().length());
}

bool ReflectionContent::hidden(const Ogre::Node* node) const
{
    for (; node; node = node->getParent())
        if (std::find(mHidden.begin(), mHidden.end(), node) != mHidden.end())
            return true;
    return false;
}
