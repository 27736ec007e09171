#include "render/SkyAfterScene.h"

#include <OgreRenderQueueSortingGrouping.h>
#include <OgreTechnique.h>

SkyAfterScene::SkyAfterScene(Ogre::SceneManager* scene) : mScene(scene)
{
    // The sky lies beyond every shadow receiver: a shadow pass over it would shade it again.
    mScene->getRenderQueue()->getQueueGroup(kSkyQueue)->setShadowsEnabled(false);
    mScene->getRenderQueue()->setRenderableListener(this);
    mScene->addListener(this);
}

SkyAfterScene::~SkyAfterScene()
{
    mScene->removeListener(this);
    if (mScene->getRenderQueue()->getRenderableListener() == this)
        mScene->getRenderQueue()->setRenderableListener(nullptr);
}

Ogre::uint8 SkyAfterScene::queueFor(Ogre::uint8 group, const Ogre::Technique& technique)
{
    return group == Ogre::RENDER_QUEUE_MAIN && technique.isTransparent() ? kSeeThroughQueue : group;
}

bool SkyAfterScene::renderableQueued(Ogre::Renderable* renderable, Ogre::uint8 group, Ogre::ushort priority,
                                     Ogre::Technique** technique, Ogre::RenderQueue* queue)
{
    // A shadow texture has no sky: its casters keep their queues.
    if (mScene->_getCurrentRenderStage() == Ogre::SceneManager::IRS_RENDER_TO_TEXTURE)
        return true;
    const Ogre::uint8 wanted = queueFor(group, **technique);
    if (wanted == group)
        return true;
    // Queued again in the later group, where this listener lets it through.
    queue->addRenderable(renderable, wanted, priority);
    return false;
}

void SkyAfterScene::preFindVisibleObjects(Ogre::SceneManager* scene,
                                          Ogre::SceneManager::IlluminationRenderStage, Ogre::Viewport*)
{
    if (!scene->getRenderQueue()->getRenderableListener())
        scene->getRenderQueue()->setRenderableListener(this);
}
