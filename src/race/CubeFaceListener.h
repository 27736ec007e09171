#pragma once

#include <OgreRenderTargetListener.h>

namespace Ogre
{
class Camera;
class RenderTarget;
class SceneNode;
} // namespace Ogre

// Draws the reflection cube map's faces from the player's car: before a face is drawn the car
// itself is hidden and the cube camera turned to that face; afterwards the car is shown again.
class CubeFaceListener : public Ogre::RenderTargetListener
{
public:
    static const int kFaces = 6;

    CubeFaceListener(Ogre::Camera* cubeCamera, Ogre::RenderTarget* const (&faces)[kFaces]);

    // The node hidden while a face is drawn (the player car's); null for none.
    void setHiddenNode(Ogre::SceneNode* node) { mHidden = node; }

    void preRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;
    void postRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;

private:
    Ogre::Camera*       mCubeCamera = nullptr; // "CubeMapCamera", not owned
    Ogre::RenderTarget* mFaces[kFaces] = {};   // the faces of "dyncubemap", in face order
    Ogre::SceneNode*    mHidden = nullptr;     // the player car's node, not owned
};
