#include "postfx/DepthOfFieldEffect.h"

#include "postfx/HDRListener.h"
#include "postfx/SceneDepthCopy.h"

#include <OgreCamera.h>
#include <OgreCompositorManager.h>
#include <OgreException.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <algorithm>

const char* const DepthOfFieldEffect::kDepthTexture = "DoF_Depth";
const char* const DepthOfFieldEffect::kCompositor = "DoF_Compositor";
const char* const DepthOfFieldEffect::kBlendMaterial = "DoF_DepthOfField";
const char* const DepthOfFieldEffect::kBloomBlendMaterial = "DoF_DepthOfFieldBloom";
const char* const DepthOfFieldEffect::kBloomScheme = "Bloom";
const char* const DepthOfFieldEffect::kSceneTarget = "scene";

namespace
{
Ogre::MaterialPtr loadedMaterial(const char* name)
{
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name);
    if (!material)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, std::string("material ") + name + " not found",
                    "DepthOfFieldEffect");
    material->load();
    return material;
}

void setConstant(const Ogre::MaterialPtr& material, const char* name, const float* values, size_t count)
{
    Ogre::Pass* pass = material->getBestTechnique()->getPass(0);
    if (!pass->hasFragmentProgram())
        return;
    Ogre::GpuProgramParametersSharedPtr params = pass->getFragmentProgramParameters();
    if (params->_findNamedConstantDefinition(name, false))
        params->setNamedConstant(name, values, 1, count);
}
} // namespace

DepthOfFieldEffect::DepthOfFieldEffect(Ogre::Viewport* viewport, Ogre::Camera* camera)
    : mWidth(viewport->getActualWidth()), mHeight(viewport->getActualHeight()), mViewport(viewport),
      mCamera(camera),
      mDepth(std::make_unique<SceneDepthCopy>(kDepthTexture)), mDofParams{10.0f, 100.0f, 190.0f, 0.5f}
{
    pointBlendAtDepth(kBlendMaterial);
    pointBlendAtDepth(kBloomBlendMaterial);
    addCompositor();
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
    unit->setTexture(mDepth->texture());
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
    // The scene's texture goes with the compositor, and this no longer hears of it then.
    mDepth->watch(nullptr);
    giveBackBloom();
    mCompositorInstance->setEnabled(false);
    mCompositorInstance->removeListener(this);
    Ogre::CompositorManager::getSingleton().removeCompositor(mViewport, kCompositor);
}

void DepthOfFieldEffect::setEnabled(bool enabled)
{
    mCompositorInstance->setEnabled(enabled);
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
    const float value[3] = {x, y, z};
    setConstant(material, name, value, 3);
}

void DepthOfFieldEffect::notifyMaterialRender(Ogre::uint32 passId, Ogre::MaterialPtr& material)
{
    if (passId != 1)
        return;
    setConstant(material, "dofParams", mDofParams, 4);
    const Ogre::Vector2 mapping = depthToDistance(mCamera->getProjectionMatrix());
    setConstant(material, "depthToDistance", mapping.ptr(), 2);
}

void DepthOfFieldEffect::notifyResourcesCreated(bool)
{
    mDepth->watch(mCompositorInstance->getRenderTarget(kSceneTarget));
}

void DepthOfFieldEffect::notifyResourcesReleased(bool)
{
    mDepth->watch(nullptr);
}

Ogre::Vector2 DepthOfFieldEffect::depthToDistance(const Ogre::Matrix4& projection)
{
    // A point at distance e along the view lands at depth z = -p22 + p23 / e in [-1, 1]
    // (p22, p23 from the projection's third row), and the buffer holds d = (z + 1) / 2.
    return Ogre::Vector2(projection[2][3], projection[2][2]);
}
