/*
 * Aims one shared camera at the cube face about to be drawn, found by comparing the event's source
 * with the stored targets.
 */
#include "race/CubeFaceListener.h"

#include <Ogre.h>

CubeFaceListener::CubeFaceListener(Ogre::Camera* cubeCamera, Ogre::RenderTarget* const (&faces)[kFaces])
    : mCubeCamera(cubeCamera)
{
    for (int face = 0; face < kFaces; ++face)
        mFaces[face] = faces[face];
}

void CubeFaceListener::preRenderTargetUpdate(const Ogre::RenderTargetEvent& event)
{
    // Yaw and pitch are relative turns, so without this reset each face would add to the previous
    // one's.
    mCubeCamera->setOrientation(Ogre::Quaternion::IDENTITY);
    // Which face is being drawn decides where the camera looks.
    for (int face = 0; face < kFaces; ++face)
    {
        if (event.source != mFaces[face])
            continue;
        switch (face)
        {
        case 0:
            // From the default view along -Z, this turns the camera to +X.
            mCubeCamera->yaw(Ogre::Degree(-90));
            break;
        case 1:
            mCubeCamera->yaw(Ogre::Degree(90));
            break;
        case 2:
            mCubeCamera->pitch(Ogre::Degree(90));
            break;
        case 3:
            mCubeCamera->pitch(Ogre::Degree(-90));
            break;
        case 5:
            mCubeCamera->yaw(Ogre::Degree(180));
            break;
        // Face 4 keeps the reset orientation, looking along -Z.
        default:
            break;
        }
    }
}
