#pragma once

#include "race/CubeFaceListener.h"
#include "race/ReflectionContent.h"

#include <OgreColourValue.h>
#include <OgreCommon.h>
#include <OgreVector.h>

#include <memory>
#include <string>

namespace Ogre
{
class Camera;
class RenderTarget;
class SceneManager;
class SceneNode;
class Viewport;
class ParticleSystem;
} // namespace Ogre
class ReflectionTimer;
class SceneDrawOrder;
class Vehicle;
struct WeatherPreset;

// The race's world around the track in the race's weather: the sky dome, the fog, the sun, the
// track's tint, the rain round the camera and the reflection cube map taken at the player's car. Made when a
// race starts on the cleared shared scene; when it goes it puts back the ambient light, the background, the
// main camera's near clip and an empty scene without a sky.
class RaceScene
{
public:
    // Remembers what the race changes and sets the main camera's near clip to 1.
    RaceScene(Ogre::SceneManager* sceneManager, Ogre::Viewport* viewport, Ogre::Camera* mainCamera);
    ~RaceScene();
    RaceScene(const RaceScene&) = delete;
    RaceScene& operator=(const RaceScene&) = delete;

    // Sky, fog, tint and rain of the weather, the cube map's camera and faces, and the sun; once
    // the track's resources are in. bakedForNight: the track's own light already is the night's.
    void build(const WeatherPreset& weather, const std::string& trackGroup, const std::string& trackKey,
               bool bakedForNight);
    // The rain follows the camera.
    void moveRain(const Ogre::Vector3& camera);
    // Draws the cube map faces that are due this frame.
    void updateReflection(ReflectionTimer& timer, float frequency, float dt);
    // The car kept out of the reflection, body and wheels (the player's); null for none.
    void setReflectedFrom(const Vehicle* car);

    Ogre::Camera* cubeCamera() const { return mCubeCamera; }

private:
    void buildSkyAndFog(const WeatherPreset& weather, const std::string& trackGroup,
                        const std::string& trackKey, bool bakedForNight);
    void prepareReflection();
    void buildSun(const WeatherPreset& weather);

    Ogre::SceneManager*               mSceneManager = nullptr; // "MySceneManager", not owned
    Ogre::Viewport*                   mViewport = nullptr;     // the window's viewport 0
    Ogre::Camera*                     mMainCamera = nullptr;   // "MainCam"
    Ogre::Camera*                     mCubeCamera = nullptr;   // "CubeMapCamera", of the scene
    Ogre::RenderTarget*               mCubeFaces[CubeFaceListener::kFaces] = {}; // of "dyncubemap"
    std::unique_ptr<CubeFaceListener> mFaceListener;                             // listens to the six faces
    ReflectionContent                 mContent;                                  // what the faces draw
    Ogre::ColourValue                 mSavedAmbient = Ogre::ColourValue::White;
    Ogre::ColourValue                 mSavedBackground = Ogre::ColourValue::White;
    float                             mSavedNearClip = 1.0f; // main camera's, put back at the end
    Ogre::ParticleSystem*             mRain = nullptr;       // rain round the camera, null when dry
    std::unique_ptr<SceneDrawOrder>   mDrawOrder;            // near to far, the sky after the opaque scene
    struct Fog
    {
        Ogre::FogMode     mode = Ogre::FOG_NONE;
        Ogre::ColourValue colour;
        float             density = 0;
    } mSavedFog; // the scene manager's fog at race start, put back at the end
};
