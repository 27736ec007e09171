#pragma once

#include <OgreRenderQueue.h>
#include <OgreRenderable.h>
#include <OgreSceneManager.h>

#include <string>

// The race scene drawn near to far where that is cheap to know, so that the depth test turns
// away what is hidden before it is shaded: the cars first, then the track's objects and road,
// then its ground (under and behind all of them), then the sky, then the see-through things
// (particles, glass, water, glows), which must come after the sky. Each renderable is queued
// again in its place while the scene is queued, except for the shadow textures. The sky goes
// in kSkyQueue, which draws no shadows; its dome must lie beyond the farthest scenery and within
// the far clip.
class SceneDrawOrder : public Ogre::RenderQueue::RenderableListener, public Ogre::SceneManager::Listener
{
public:
    static constexpr Ogre::uint8  kSkyQueue = Ogre::RENDER_QUEUE_MAIN + 1;          // the sky's queue
    static constexpr Ogre::uint8  kSeeThroughQueue = Ogre::RENDER_QUEUE_MAIN + 2;   // after the sky
    static constexpr Ogre::ushort kFirst = Ogre::Renderable::DEFAULT_PRIORITY - 10; // not the track's
    static constexpr Ogre::ushort kLast = Ogre::Renderable::DEFAULT_PRIORITY + 10;  // the ground

    // trackPrefix: what the track's material names start with ("1_1002/").
    SceneDrawOrder(Ogre::SceneManager* scene, const std::string& trackPrefix);
    ~SceneDrawOrder() override;
    SceneDrawOrder(const SceneDrawOrder&) = delete;
    SceneDrawOrder& operator=(const SceneDrawOrder&) = delete;

    // The queue a renderable of that technique, queued in that group, is drawn in.
    static Ogre::uint8 queueFor(Ogre::uint8 group, const Ogre::Technique& technique);
    // Its priority in the main queue, by its material's name; a priority set on purpose stays.
    static Ogre::ushort priorityFor(Ogre::ushort priority, const std::string& material,
                                    const std::string& trackPrefix);

    bool renderableQueued(Ogre::Renderable* renderable, Ogre::uint8 group, Ogre::ushort priority,
                          Ogre::Technique** technique, Ogre::RenderQueue* queue) override;
    // Another pass (the depth of field's) may set its own queue listener for a while and clear it
    // after: this one is put back before each view of the scene that has none.
    void preFindVisibleObjects(Ogre::SceneManager* scene, Ogre::SceneManager::IlluminationRenderStage stage,
                               Ogre::Viewport* viewport) override;

private:
    Ogre::SceneManager* mScene = nullptr; // not owned
    std::string         mTrackPrefix;     // "1_1002/"
};
