#pragma once

#include <OgreRenderQueue.h>
#include <OgreVector.h>

#include <vector>

namespace Ogre
{
class Node;
}

// What a face of the reflection cube map draws. A 128-pixel face spread over a car's curved paint
// shows only the big shapes round the car, so a face leaves out whatever starts farther than
// kReach from the car or would cover less than kMinPixels of the face, and every particle system
// (exhaust flames, rain), billboard and HUD piece; the car the reflection is taken from is left
// out too, its wheels included. The sky is always drawn. What is kept is handed on to the next
// listener (the scene's draw order).
class ReflectionContent : public Ogre::RenderQueue::RenderableListener
{
public:
    static const float kReach;     // metres from the car to the nearest point of an object
    static const float kMinPixels; // an object's size on a face, in pixels

    // Whether a mesh in `queueGroup` whose bounding box is `gap` metres from the cube camera at
    // its nearest and `halfSize` metres from its centre to a corner is drawn into a face.
    static bool keeps(Ogre::uint8 queueGroup, float gap, float halfSize);

    // The cube camera's place for the faces drawn next, world space.
    void setEye(const Ogre::Vector3& eye) { mEye = eye; }
    // The nodes whose meshes (children's included) stay out of the faces: the player car's.
    void setHidden(std::vector<const Ogre::Node*> nodes) { mHidden = std::move(nodes); }

    // The listener that queues what this one keeps (the scene's draw order); null for none.
    void setNext(Ogre::RenderQueue::RenderableListener* next) { mNext = next; }
    // Only the sky for the faces drawn next.
    void setSkyOnly(bool skyOnly) { mSkyOnly = skyOnly; }

    bool renderableQueued(Ogre::Renderable* renderable, Ogre::uint8 queueGroup, Ogre::ushort priority,
                          Ogre::Technique** technique, Ogre::RenderQueue* queue) override;

private:
    bool drawn(Ogre::Renderable* renderable, Ogre::uint8 queueGroup) const;
    bool hidden(const Ogre::Node* node) const;

    Ogre::Vector3                          mEye = Ogre::Vector3::ZERO; // the cube camera, world space
    std::vector<const Ogre::Node*>         mHidden;                    // not owned
    bool                                   mSkyOnly = false;           // the face looking down
    Ogre::RenderQueue::RenderableListener* mNext = nullptr;            // not owned
};
