#include "render/MyRenderSystem.h"

#include "config/GameSettings.h"
#include "config/PlayerProfile.h"
#include "config/RaceSetup.h"
#include "core/GameError.h"
#include "platform/GamePaths.h"
#include "platform/GameWindow.h"
#include "platform/ScreenMetrics.h"
#include "postfx/DOFManager.h"
#include "postfx/DepthOfFieldEffect.h"
#include "postfx/HDRLogic.h"
#include "render/GuiSystem.h"
#include "render/ShadowReceivers.h"
#include "render/WindowIcon.h"

#include <Ogre.h>
#include <OgreOverlaySystem.h>
#include <OgreShadowCameraSetupFocused.h>
#include <algorithm>

const char* const MyRenderSystem::kSceneManagerName = "MySceneManager";
const char* const MyRenderSystem::kCameraName = "MainCam";

namespace
{
const char* const kRenderSystemName = "OpenGL Rendering Subsystem";
const char* const kShadowVolumeMedia = "/usr/share/OGRE/Media/ShadowVolume";
} // namespace

MyRenderSystem::MyRenderSystem() : mSavedFovY(Ogre::Degree(45))
{
}

MyRenderSystem::~MyRenderSystem() = default;

void MyRenderSystem::init(GameWindow& window, const std::string& title,
                          const std::function<void()>& windowReady)
{
    // The log goes to its file only; the console keeps the game's own diagnostic lines.
    Ogre::LogManager* logs = new Ogre::LogManager();
    logs->createLog(GamePaths::instance().logFile("Zentravoxel.log"), true, false, false);
    mRoot = new Ogre::Root("", "", "");
    loadPlugins();
    mRenderSystem = mRoot->getRenderSystemByName(kRenderSystemName);
    if (mRenderSystem)
        mRoot->setRenderSystem(mRenderSystem);
    if (!mRoot->getRenderSystem())
        throw GameError("渲染系统初始化失败！");
    mRoot->initialise(false);
    Ogre::LogManager::getSingleton().setLogDetail(Ogre::LL_NORMAL);
    // Overlay scripts are parsed only if the overlay system exists before groups are initialised.
    mOverlaySystem = new Ogre::OverlaySystem();
    createWindow(window, title);
    if (windowReady)
        windowReady();
    createScene();

    const GameSettings& settings = GameSettings::instance();
    mUseShadows = settings.useRealtimeShadows;
    mUseHDR = settings.useHDR;
    mUseDepthOfField = settings.useDepthOfField;
    RaceSetup::instance().reflectionFrequency = settings.reflectionFrequency;
    mSettingsSwitches = GraphicsQuality::fromSettings(settings);
    mQuality = mSettingsSwitches;
}

const GraphicsQuality::Switches& MyRenderSystem::setQuality(GraphicsQuality::Level level)
{
    const GraphicsQuality::Switches wished = GraphicsQuality::apply(level, mSettingsSwitches);
    if (mShadowsOn && (!wished.shadows || wished.shadowMapSize != mQuality.shadowMapSize ||
                       wished.shadowFarDistance != mQuality.shadowFarDistance))
        disableShadows();
    if (mHDROn && !wished.hdr)
        disableHDR();
    mQuality = wished;
    mUseShadows = wished.shadows;
    mUseHDR = wished.hdr;
    mUseDepthOfField = wished.depthOfField;
    if (mDOFManager)
        mDOFManager->setEnabled(mUseDepthOfField);
    RaceSetup::instance().reflectionFrequency = wished.reflectionFrequency;
    Ogre::LogManager::getSingleton().logMessage(std::string("Graphics quality: ") +
                                                GraphicsQuality::name(level) + " (" +
                                                GraphicsQuality::describe(wished) + ")");
    return mQuality;
}

void MyRenderSystem::loadPlugins()
{
    const std::string dir = ZV_OGRE_PLUGIN_DIR;
    mRoot->loadPlugin(dir + "/RenderSystem_GL");
    mRoot->loadPlugin(dir + "/Plugin_ParticleFX");
    // FreeImage alone: with STBI loaded too it fails to register JPEG.
    mRoot->loadPlugin(dir + "/Codec_FreeImage");
    Ogre::LogManager::getSingleton().logMessage(
        "Zentravoxel: Direct3D 9 and the Cg program manager do not exist on this platform; "
        "rendering with OpenGL and GLSL programs.");
}

void MyRenderSystem::createWindow(GameWindow& window, const std::string& title)
{
    const PlayerProfile&        profile = PlayerProfile::instance();
    const ScreenMetrics&        screen = ScreenMetrics::instance();
    const GameWindow::Placement place =
        GameWindow::centre(profile.width, profile.height, screen.width, screen.height);

    Ogre::NameValuePairList params;
    params["title"] = title;
    params["left"] = std::to_string(place.left);
    params["top"] = std::to_string(place.top);
    params["vsync"] = profile.vsync;
    params["gamma"] = profile.gamma;
    params["FSAA"] = profile.fsaa;
    mRenderWindow =
        mRoot->createRenderWindow("Zentravoxel", profile.width, profile.height, profile.fullScreen, &params);
    GuiSystem::setRenderWindow(mRenderWindow);
    window.attach(mRenderWindow);
    window.setTitle(title);
    window.setIdentity("zentravoxel", "Zentravoxel", WindowIcon::load("Media/Icons"));
}

void MyRenderSystem::createScene()
{
    mSceneManager =
        mRoot->createSceneManager(Ogre::DefaultSceneManagerFactory::FACTORY_TYPE_NAME, kSceneManagerName);
    mCamera = mSceneManager->createCamera(kCameraName);
    mCamera->setPosition(Ogre::Vector3(0, 300, 500));
    mCamera->lookAt(Ogre::Vector3(0, 0, -300));
    mCamera->setNearClipDistance(1);
    mViewport = mRenderWindow->addViewport(mCamera, 0, 0, 0, 1, 1);
    mCamera->setAspectRatio(Ogre::Real(mViewport->getActualWidth()) /
                            Ogre::Real(mViewport->getActualHeight()));
    // This listener goes first so the overlays it frames with a 45-degree camera come after it.
    mSceneManager->addRenderQueueListener(this);
    mSceneManager->addRenderQueueListener(mOverlaySystem);

    // Texture shadows still look up OGRE's own shadow-volume materials.
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(kShadowVolumeMedia, "FileSystem", Ogre::RGN_INTERNAL);
    groups.initialiseResourceGroup(Ogre::RGN_INTERNAL);
}

int MyRenderSystem::shadowTextureSize(int windowWidth, int windowHeight)
{
    // The shadow texture shares its depth buffer with the window's targets, which caps the part
    // of it that gets drawn at the window's size: the rest would stay black and blacken what it
    // is projected on. 512 texels cover the car's shadow as sharply as the eye sees at 800 x 600.
    int size = 512;
    while (size > 64 && (size > windowWidth || size > windowHeight))
        size /= 2;
    return size;
}

void MyRenderSystem::enableShadows()
{
    if (!mUseShadows || mShadowsOn)
        return;
    const bool renderToTexture =
        mRoot->getRenderSystem()->getCapabilities()->hasCapability(Ogre::RSC_HWRENDER_TO_TEXTURE);
    // The receivers take the shadow texture in their own pass (ShadowReceivers): a second
    // pass over every receiving surface cost as many fragments as the scene itself.
    mSceneManager->setShadowTechnique(Ogre::SHADOWTYPE_TEXTURE_MODULATIVE_INTEGRATED);
    const int fitting = shadowTextureSize(mRenderWindow->getWidth(), mRenderWindow->getHeight());
    const int wished = renderToTexture ? mQuality.shadowMapSize : std::min(mQuality.shadowMapSize, 512);
    mSceneManager->setShadowTextureSettings(static_cast<unsigned short>(std::min(wished, fitting)), 1,
                                            Ogre::PF_X8R8G8B8);
    mSceneManager->setShadowColour(Ogre::ColourValue(0.6f, 0.6f, 0.6f, 1.0f));
    mSceneManager->setShadowTextureSelfShadow(false);
    mSceneManager->setShadowFarDistance(mQuality.shadowFarDistance);
    mSceneManager->setShadowTextureFadeStart(0.5f);
    mSceneManager->setShadowTextureFadeEnd(0.9f);
    // The shadow camera is focused on what the view sees. A light-space perspective set-up drew
    // distant boards, barriers and trees solid black on this OGRE and Mesa.
    mSceneManager->setShadowCameraSetup(Ogre::ShadowCameraSetupPtr(new Ogre::FocusedShadowCameraSetup()));
    mShadowsOn = true;
}

void MyRenderSystem::enableHDR()
{
    if (!mUseHDR || mHDROn)
        return;
    Ogre::CompositorManager& compositors = Ogre::CompositorManager::getSingleton();
    mHDRLogic = new HDRLogic(10.0f);
    compositors.registerCompositorLogic(HDRLogic::kName, mHDRLogic);
    compositors.addCompositor(mViewport, "HDR", 0);
    compositors.setCompositorEnabled(mViewport, "HDR", true);
    mHDROn = true;
    mergeBloomIntoDepthOfField();
}

void MyRenderSystem::mergeBloomIntoDepthOfField()
{
    // With both effects on, the depth of field's blend adds the glow: one full-window pass
    // instead of two.
    if (!mHDROn || !mDOFManager)
        return;
    Ogre::CompositorInstance* bloom =
        Ogre::CompositorManager::getSingleton().getCompositorChain(mViewport)->getCompositor("HDR");
    mDOFManager->effect()->takeOverBloom(bloom, mHDRLogic->deviation());
}

void MyRenderSystem::disableShadows()
{
    if (!mShadowsOn)
        return;
    mSceneManager->setShadowTechnique(Ogre::SHADOWTYPE_NONE);
    ShadowReceivers::releaseAll();
    mShadowsOn = false;
}

void MyRenderSystem::disableHDR()
{
    if (!mHDROn)
        return;
    if (mDOFManager)
        mDOFManager->effect()->takeOverBloom(nullptr, 0.0f);
    Ogre::CompositorManager& compositors = Ogre::CompositorManager::getSingleton();
    compositors.setCompositorEnabled(mViewport, "HDR", false);
    compositors.removeCompositor(mViewport, "HDR");
    compositors.unregisterCompositorLogic(HDRLogic::kName);
    delete mHDRLogic;
    mHDRLogic = nullptr;
    mHDROn = false;
}

void MyRenderSystem::enableDepthOfField()
{
    if (mDOFManager)
        return;
    DOFManager::View view;
    view.root = mRoot;
    view.scene = mSceneManager;
    view.camera = mCamera;
    view.viewport = mViewport;
    view.wanted = [this] { return mUseDepthOfField; };
    mDOFManager = new DOFManager(view);
    mDOFManager->setEnabled(mUseDepthOfField);
    mDOFManager->setFocusMode(DOFManager::DOF_Auto);
    mDepthOfFieldOn = true;
    mergeBloomIntoDepthOfField();
}

void MyRenderSystem::disableDepthOfField()
{
    if (!mDepthOfFieldOn)
        return;
    delete mDOFManager;
    mDOFManager = nullptr;
    mDepthOfFieldOn = false;
}

void MyRenderSystem::shutdown()
{
    if (!mSceneManager)
        return;
    disableShadows();
    disableHDR();
    disableDepthOfField();
    mSceneManager->removeRenderQueueListener(this);
}

void MyRenderSystem::renderOneFrame()
{
    if (mRoot)
        mRoot->renderOneFrame();
}

void MyRenderSystem::renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String&, bool&)
{
    // Overlays always see a 45-degree camera, whatever the race camera does with its view.
    if (queueGroupId != Ogre::RENDER_QUEUE_OVERLAY || !mCamera)
        return;
    mSavedFovY = mCamera->getFOVy();
    mCamera->setFOVy(Ogre::Degree(45));
}

void MyRenderSystem::renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String&, bool&)
{
    if (queueGroupId == Ogre::RENDER_QUEUE_OVERLAY && mCamera)
        mCamera->setFOVy(mSavedFovY);
}
