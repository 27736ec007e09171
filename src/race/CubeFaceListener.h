#pragma once

#include <OgreRenderTargetListener.h>

namespace Ogre
{
class Camera;
class RenderTarget;
} // namespace Ogre

// Turns the reflection cube map's camera to each face before the face is drawn.
class CubeFaceListener : public Ogre::RenderTargetListener
{
public:
    static const int kFaces = 6;

    CubeFaceListener(Ogre::Camera* cubeCamera, Ogre::RenderTarget* const (&faces)[kFaces]);

    void preRenderTargetUpdate(const Ogre::RenderTargetEvent& event) override;

private:
    Ogre::Camera*       mCubeCamera = nullptr; // "CubeMapCamera", not owned
    Ogre::RenderTarget* mFaces[kFaces] = {};   // the faces of "dyncubemap", in face order
};
