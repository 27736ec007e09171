#include "postfx/DepthOfFieldEffect.h"

#include "postfx/HDRListener.h"

#include <OgreCamera.h>
#include <OgreCompositorManager.h>
#include <OgreException.h>
#include <OgreGpuProgramParams.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderQueueInvocation.h>
#include <OgreRenderTexture.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cmath>

const char* const DepthOfFieldEffect::kDepthTexture = "DoF_Depth";
const char* const DepthOfFieldEffect::kCompositor = "DoF_Compositor";
const char* const DepthOfFieldEffect::kDepthMaterial = "DoF_Depth";
const char* const DepthOfFieldEffect::kBlendMaterial = "DoF_DepthOfField";
const char* const DepthOfFieldEffect::kBloomBlendMaterial = "DoF_DepthOfFieldBloom";
const char* const DepthOfFieldEffect::kBloomScheme = "Bloom";
const char* const DepthOfFieldEffect::kDepthSequence = "DoF_Depth";

namespace
{
// The depth picture is drawn at half the viewport's width and height: a quarter of the
// fragments, and the blend samples it filtered, so the sharp-to-blurred change stays smooth.
const int kDepthDivisor = 2;

Ogre::MaterialPtr loadedMaterial(const char* name)
{
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name);
    if (!material)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, std::string("material ") + name + " not found",
                    "DepthOfFieldEffect");
    material->load();
    return material;
}
} // namespace

DepthOfFieldEffect::DepthOfFieldEffect(Ogre::Viewport* viewport, Ogre::Camera* camera)
    : mWidth(viewport->getActualWidth()), mHeight(viewport->getActualHeight()),
      mViewport(viewport), mDofParams{10.0f, 100.0f, 190.0f, 0.5f}
{
    createDepthTarget(camera);
    mDepthMaterial = loadedMaterial(kDepthMaterial);
    mDepthTechnique = mDepthMaterial->getBestTechnique(0);
    createDepthSequence();
    pointBlendAtDepth(kBlendMaterial);
    pointBlendAtDepth(kBloomBlendMaterial);
    addCompositor();
}

void DepthOfFieldEffect::createDepthTarget(Ogre::Camera* camera)
{
    mDepthTexture = Ogre::TextureManager::getSingleton().createManual(
        kDepthTexture, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, Ogre::TEX_TYPE_2D,
        std::max(mWidth / kDepthDivisor, 1), std::max(mHeight / kDepthDivisor, 1), 0, Ogre::PF_L8,
        Ogre::TU_RENDERTARGET);
    mDepthTarget = mDepthTexture->getBuffer(0, 0)->getRenderTarget(0);

    // The camera keeps reporting the main viewport as its own.
    Ogre::Viewport* cameraViewport = camera->getViewport();
    mDepthViewport = mDepthTarget->addViewport(camera, 0, 0, 0, 1, 1);
    camera->_notifyViewport(cameraViewport);
    // What the depth pass does not draw (the sky) counts as far away; no shadows, no sky, no
    // overlays are needed to know how far things are.
    mDepthViewport->setBackgroundColour(Ogre::ColourValue::White);
    mDepthViewport->setShadowsEnabled(false);
    mDepthViewport->setSkiesEnabled(false);
    mDepthViewport->setOverlaysEnabled(false);
    mDepthTarget->addListener(this);
}

void DepthOfFieldEffect::createDepthSequence()
{
    Ogre::RenderQueueInvocationSequence* sequence =
        Ogre::Root::getSingleton().createRenderQueueInvocationSequence(kDepthSequence);
    Ogre::RenderQueueInvocation* main = sequence->add(Ogre::RENDER_QUEUE_MAIN, "main");
    main->setSuppressShadows(true);
    mDepthViewport->setRenderQueueInvocationSequenceName(kDepthSequence);
}

void DepthOfFieldEffect::pointBlendAtDepth(const char* materialName)
{
    // The blend material is parsed before the depth texture exists, so it names it only now.
    // It is handed the texture itself, not only its name: the material's group and that of the
    // compositor's copies of it are not the group the texture lives in, and a name is looked up
    // in the material's own group.
    Ogre::MaterialPtr       blend = loadedMaterial(materialName);
    Ogre::TextureUnitState* unit = blend->getBestTechnique()->getPass(0)->getTextureUnitState("depth");
    if (!unit)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND,
                    std::string("texture unit depth not found in ") + materialName, "DepthOfFieldEffect");
    unit->setTexture(mDepthTexture);
    blend->unload();
}

void DepthOfFieldEffect::addCompositor()
{
    mCompositorInstance = Ogre::CompositorManager::getSingleton().addCompositor(mViewport, kCompositor, -1);
    if (!mCompositorInstance)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "compositor DoF_Compositor not usable",
                    "DepthOfFieldEffect");
    mCompositorInstance->addListener(this);
    mCompositorInstance->setEnabled(true);
}

DepthOfFieldEffect::~DepthOfFieldEffect()
{
    giveBackBloom();
    mCompositorInstance->setEnabled(false);
    mCompositorInstance->removeListener(this);
    Ogre::CompositorManager::getSingleton().removeCompositor(mViewport, kCompositor);

    mDepthViewport->setRenderQueueInvocationSequenceName("");
    Ogre::Root::getSingleton().destroyRenderQueueInvocationSequence(kDepthSequence);
    mDepthMaterial->unload();
    mDepthTarget->removeAllListeners();
    mDepthTarget->removeAllViewports();
    Ogre::TextureManager::getSingleton().remove(mDepthTexture);
}

void DepthOfFieldEffect::setEnabled(bool enabled)
{
    mCompositorInstance->setEnabled(enabled);
    // Nothing reads the depth picture while the effect is off: spare its pass.
    mDepthTarget->setAutoUpdated(enabled);
    if (mBloom)
        mBloom->setEnabled(!enabled);
}

void DepthOfFieldEffect::takeOverBloom(Ogre::CompositorInstance* bloom, float deviation)
{
    giveBackBloom();
    mCompositorInstance->setScheme(bloom ? kBloomScheme : "", false);
    if (!bloom)
        return;
    if (mCompositorInstance->getScheme() != kBloomScheme)
        return; // no such technique here: the bloom stays where it is
    mBloom = bloom;
    mBloomKernel = std::make_unique<HDRListener>(deviation, mWidth, mHeight);
    mBloomKernel->notifyCompositor(mCompositorInstance);
    mCompositorInstance->addListener(mBloomKernel.get());
    mBloom->setEnabled(!enabled());
}

void DepthOfFieldEffect::giveBackBloom()
{
    if (mBloomKernel)
    {
        mCompositorInstance->removeListener(mBloomKernel.get());
        mBloomKernel.reset();
    }
    if (mBloom)
        mBloom->setEnabled(true);
    mBloom = nullptr;
}

bool DepthOfFieldEffect::enabled() const
{
    return mCompositorInstance->getEnabled();
}

void DepthOfFieldEffect::setFocusLimits(float nearLimit, float focal, float farLimit)
{
    mDofParams[0] = nearLimit;
    mDofParams[1] = focal;
    mDofParams[2] = farLimit;
}

void DepthOfFieldEffect::notifyMaterialSetup(Ogre::uint32 passId, Ogre::MaterialPtr& material)
{
    // The blur works on a quarter-size picture, so it steps in quarter-size pixels.
    const float w4 = float(std::max(mWidth / 4, 1));
    const float h4 = float(std::max(mHeight / 4, 1));
    if (passId == 0)
        setPixelSize(material, "pixelSize", 1.0f / w4, 1.0f / h4, 1.0f);
    else if (passId == 1)
    {
        setPixelSize(material, "pixelSizeScene", 1.0f / float(mWidth), 1.0f / float(mHeight), 0.0f);
        setPixelSize(material, "pixelSizeBlur", 1.0f / w4, 1.0f / h4, 0.0f);
    }
}

void DepthOfFieldEffect::setPixelSize(const Ogre::MaterialPtr& material, const char* name, float x, float y,
                                      float z)
{
    Ogre::Pass* pass = material->getBestTechnique()->getPass(0);
    if (!pass->hasFragmentProgram())
        return;
    Ogre::GpuProgramParametersSharedPtr params = pass->getFragmentProgramParameters();
    if (!params->_findNamedConstantDefinition(name, false))
        return;
    const float value[3] = {x, y, z};
    params->setNamedConstant(name, value, 1, 3);
}

void DepthOfFieldEffect::preViewportUpdate(const Ogre::RenderTargetViewportEvent& event)
{
    Ogre::Pass* pass = mDepthTechnique->getPass(0);
    if (pass->hasFragmentProgram())
    {
        Ogre::GpuProgramParametersSharedPtr params = pass->getFragmentProgramParameters();
        if (params->_findNamedConstantDefinition("dofParams", false))
            params->setNamedConstant("dofParams", mDofParams, 1, 4);
    }
    Ogre::Camera* camera = event.source->getCamera();
    camera->getSceneManager()->getRenderQueue()->setRenderableListener(this);
    // Whatever lies beyond the far limit is wholly blurred, as the cleared background says:
    // the depth pass need not draw it.
    mSavedFarClip = camera->getFarClipDistance();
    const float farClip = depthPassFarClip(mDofParams[2], mSavedFarClip);
    if (farClip != mSavedFarClip)
        camera->setFarClipDistance(farClip);
}

void DepthOfFieldEffect::postViewportUpdate(const Ogre::RenderTargetViewportEvent& event)
{
    Ogre::Camera* camera = event.source->getCamera();
    camera->getSceneManager()->getRenderQueue()->setRenderableListener(nullptr);
    if (camera->getFarClipDistance() != mSavedFarClip)
        camera->setFarClipDistance(mSavedFarClip);
}

float DepthOfFieldEffect::depthPassFarClip(float farLimit, float cameraFarClip)
{
    // A little beyond the limit, so that what ends there still shows as fully blurred; a far
    // clip of 0 is OGRE's infinite one.
    const float wanted = farLimit * 1.05f;
    if (!std::isfinite(wanted) || wanted <= 0.0f)
        return cameraFarClip;
    if (cameraFarClip > 0.0f && cameraFarClip <= wanted)
        return cameraFarClip;
    return wanted;
}

bool DepthOfFieldEffect::renderableQueued(Ogre::Renderable*, Ogre::uint8, Ogre::ushort,
                                          Ogre::Technique** technique, Ogre::RenderQueue*)
{
    *technique = mDepthTechnique;
    return true;
}
