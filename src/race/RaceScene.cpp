#include "race/RaceScene.h"

#include "driving/Vehicle.h"
#include "race/ReflectionTimer.h"
#include "race/WeatherLook.h"
#include "render/ReflectionBinder.h"
#include "render/SceneDrawOrder.h"

#include <Ogre.h>

RaceScene::RaceScene(Ogre::SceneManager* sceneManager, Ogre::Viewport* viewport, Ogre::Camera* mainCamera)
    : mSceneManager(sceneManager), mViewport(viewport), mMainCamera(mainCamera)
{
    mSavedAmbient = mSceneManager->getAmbientLight();
    mSavedFog = {mSceneManager->getFogMode(), mSceneManager->getFogColour(), mSceneManager->getFogDensity()};
    mSavedBackground = mViewport->getBackgroundColour();
    mSavedNearClip = mMainCamera->getNearClipDistance();
    mMainCamera->setNearClipDistance(1);
}

RaceScene::~RaceScene()
{
    // The faces outlive the race (the cube map is kept for the next one): they must not call a
    // listener that is gone.
    if (mFaceListener)
        for (Ogre::RenderTarget* face : mCubeFaces)
            if (face)
                face->removeListener(mFaceListener.get());
    mSceneManager->setAmbientLight(mSavedAmbient);
    // The menus' 3D scenes (the garage) see no race weather.
    mSceneManager->setFog(mSavedFog.mode, mSavedFog.colour, mSavedFog.density);
    mViewport->setBackgroundColour(mSavedBackground);
    mMainCamera->setNearClipDistance(mSavedNearClip);
    mSceneManager->clearScene();
    mSceneManager->setSkyDome(false, "CloudySky");
    mDrawOrder.reset();
}

void RaceScene::build(const WeatherPreset& weather, const std::string& trackGroup,
                      const std::string& trackKey, bool bakedForNight)
{
    buildSkyAndFog(weather, trackGroup, trackKey, bakedForNight);
    prepareReflection();
    buildSun(weather);
}

void RaceScene::buildSkyAndFog(const WeatherPreset& weather, const std::string& trackGroup,
                               const std::string& trackKey, bool bakedForNight)
{
    // Drawn after the opaque scene, the dome must lie beyond the distant hills (the ground reaches
    // some 9 km past the track) and its corners within the far clip (100 km). Its sides keep 9 of
    // their 16 rows, down to at least 5 degrees below the horizon: the ground covers all lower
    // from a driver's eye, and the hidden half cost a window's worth of depth-tested fragments.
    const float kSkyDistance = 30000.0f; // metres, to the dome's sides
    mDrawOrder = std::make_unique<SceneDrawOrder>(mSceneManager, trackKey + "/");
    mSceneManager->_setSkyDome(true, WeatherLook::skyMaterial(weather), 5, 8, kSkyDistance,
                               SceneDrawOrder::kSkyQueue, Ogre::Quaternion::IDENTITY, 16, 16, 9,
                               Ogre::RGN_AUTODETECT);
    mSceneManager->setFog(weather.fogMode, weather.fogColour, weather.fogDensity, 0.3f, 0.8f);
    mSceneManager->setAmbientLight(weather.ambient);
    mViewport->setBackgroundColour(weather.fogColour);
    const int tinted = WeatherLook::tintTrack(trackGroup, trackKey, weather, bakedForNight);
    Ogre::LogManager::getSingleton().logMessage("Race weather " + weather.name + ": " +
                                                std::to_string(tinted) + " track materials tinted, sky " +
                                                WeatherLook::skyMaterial(weather));
    mRain = WeatherLook::makeRain(mSceneManager, weather);
}

void RaceScene::moveRain(const Ogre::Vector3& camera)
{
    WeatherLook::moveRain(mRain, camera);
}

void RaceScene::prepareReflection()
{
    mCubeCamera = mSceneManager->hasCamera("CubeMapCamera") ? mSceneManager->getCamera("CubeMapCamera")
                                                            : mSceneManager->createCamera("CubeMapCamera");
    mCubeCamera->setFOVy(Ogre::Degree(90));
    mCubeCamera->setAspectRatio(1);
    mCubeCamera->setFixedYawAxis(false);
    mCubeCamera->setNearClipDistance(1);
    const Ogre::TexturePtr cube = ReflectionBinder::cubeMap();
    for (size_t face = 0; face < CubeFaceListener::kFaces; ++face)
        mCubeFaces[face] = cube->getBuffer(face)->getRenderTarget();
    mFaceListener = std::make_unique<CubeFaceListener>(mCubeCamera, mCubeFaces);
    for (Ogre::RenderTarget* target : mCubeFaces)
    {
        target->removeAllViewports();
        target->removeAllListeners();
        Ogre::Viewport* view = target->addViewport(mCubeCamera);
        view->setOverlaysEnabled(false);
        // A 128-pixel reflection shows no shadows: drawing them would add a shadow pass per face.
        view->setShadowsEnabled(false);
        target->addListener(mFaceListener.get());
        target->setAutoUpdated(false);
    }
}

void RaceScene::buildSun(const WeatherPreset& weather)
{
    Ogre::Light* sun = mSceneManager->createLight("spSingleRaceLight");
    sun->setType(Ogre::Light::LT_DIRECTIONAL);
    sun->setDiffuseColour(weather.sunDiffuse);
    sun->setSpecularColour(weather.sunSpecular);
    Ogre::SceneNode* node = mSceneManager->getRootSceneNode()->createChildSceneNode("spSingleRaceLightNode");
    node->attachObject(sun);
    node->setDirection(Ogre::Vector3(1.01f, -1.0f, -0.01f).normalisedCopy(), Ogre::Node::TS_WORLD);
}

namespace
{
const int kDownFace = 3; // the cube map's -Y face
} // namespace

void RaceScene::updateReflection(ReflectionTimer& timer, float frequency, float dt)
{
    const ReflectionTimer::Faces faces = timer.facesDue(frequency, dt);
    if (faces.count == 0 || !mCubeCamera)
        return;
    Ogre::RenderQueue* queue = mSceneManager->getRenderQueue();
    // What a face keeps still goes through the scene's own draw order.
    Ogre::RenderQueue::RenderableListener* before = queue->getRenderableListener();
    mContent.setEye(mCubeCamera->getDerivedPosition());
    mContent.setNext(mDrawOrder.get());
    queue->setRenderableListener(&mContent);
    for (int face = faces.first; face < faces.first + faces.count; ++face)
        if (mCubeFaces[face])
        {
            // The cube camera rides lower above the road than its near clip: looking down it
            // sees no ground, and the dome stops above its view, so it shows the fog colour the
            // face is cleared to.
            mContent.setSkyOnly(face == kDownFace);
            mCubeFaces[face]->update(true);
        }
    queue->setRenderableListener(before);
}

void RaceScene::setReflectedFrom(const Vehicle* car)
{
    std::vector<const Ogre::Node*> hidden;
    if (car)
    {
        hidden.push_back(car->getSceneNode());
        // The wheels hang off the scene's root, beside the body.
        for (size_t wheel = 0; wheel < car->getWheelCount(); ++wheel)
            hidden.push_back(car->getWheel(wheel)->getSceneNode());
    }
    mContent.setHidden(std::move(hidden));
}
