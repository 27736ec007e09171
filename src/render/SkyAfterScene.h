#pragma once

#include <OgreRenderQueue.h>
#include <OgreSceneManager.h>

// Draws a scene's sky after its opaque things and before its see-through ones. Drawn first, the
// sky is shaded over the whole window and mostly painted over; drawn after the opaque scene, the
// depth test turns its hidden part away before it is shaded. The see-through things (particles,
// glass, water, glows) must still come after the sky: they are moved from the main queue to one
// after it while the scene is queued, except for its shadow textures. The sky goes in kSkyQueue,
// which draws no shadows; its dome must lie beyond the farthest scenery and within the far clip.
class SkyAfterScene : public Ogre::RenderQueue::RenderableListener, public Ogre::SceneManager::Listener
{
public:
    static constexpr Ogre::uint8 kSkyQueue = Ogre::RENDER_QUEUE_MAIN + 1;        // the sky's queue
    static constexpr Ogre::uint8 kSeeThroughQueue = Ogre::RENDER_QUEUE_MAIN + 2; // after the sky

    explicit SkyAfterScene(Ogre::SceneManager* scene);
    ~SkyAfterScene() override;
    SkyAfterScene(const SkyAfterScene&) = delete;
    SkyAfterScene& operator=(const SkyAfterScene&) = delete;

    // The queue a renderable of that technique, queued in that group, is drawn in.
    static Ogre::uint8 queueFor(Ogre::uint8 group, const Ogre::Technique& technique);

    bool renderableQueued(Ogre::Renderable* renderable, Ogre::uint8 group, Ogre::ushort priority,
                          Ogre::Technique** technique, Ogre::RenderQueue* queue) override;
    // Another pass (the depth of field's) may set its own queue listener for a while and clear it
    // after: this one is put back before each view of the scene that has none.
    void preFindVisibleObjects(Ogre::SceneManager* scene, Ogre::SceneManager::IlluminationRenderStage stage,
                               Ogre::Viewport* viewport) override;

private:
    Ogre::SceneManager* mScene = nullptr; // not owned
};
