#include "postfx/HDRListener.h"

#include <OgreCompositionTechnique.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>
#include <OgreMath.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

const int          HDRListener::kSamples;
const Ogre::uint32 HDRListener::kVerticalPass;
const Ogre::uint32 HDRListener::kHorizontalPass;

HDRListener::HDRListener(float deviation, int viewportWidth, int viewportHeight)
    : mDeviation(deviation), mViewportWidth(viewportWidth), mViewportHeight(viewportHeight)
{
}

float HDRListener::gaussian(float x) const
{
    return Ogre::Math::gaussianDistribution(x, 0.0f, mDeviation);
}

void HDRListener::notifyCompositor(Ogre::CompositorInstance* instance)
{
    computeKernel(*instance->getTechnique());
}

void HDRListener::computeKernel(const Ogre::CompositionTechnique& technique)
{
    for (const Ogre::CompositionTechnique::TextureDefinition* def : technique.getTextureDefinitions())
    {
        if (def->name != "rt_bloom0")
            continue;
        mBloomSize = int(def->width);
        const float texel = 1.0f / float(mBloomSize);

        const float centre = gaussian(0.0f);
        float*      w0 = mWeights[0];
        w0[0] = w0[1] = w0[2] = centre;
        w0[3] = 1.0f;
        // The side taps are weighted up a little so the glow reaches further.
        for (int i = 1; i <= 7; ++i)
        {
            const float w = 1.25f * gaussian(float(i));
            mWeights[i][0] = mWeights[i][1] = mWeights[i][2] = w;
            mWeights[i][3] = 1.0f;
            mOffsetsHorz[i][0] = float(i) * texel;
            mOffsetsVert[i][1] = float(i) * texel;
        }
        // Taps 8 to 14 are taps 1 to 7 on the other side.
        for (int i = 8; i < kSamples; ++i)
        {
            mWeights[i][0] = mWeights[i][1] = mWeights[i][2] = mWeights[i - 7][0];
            mWeights[i][3] = 1.0f;
            mOffsetsHorz[i][0] = -mOffsetsHorz[i - 7][0];
            mOffsetsVert[i][1] = -mOffsetsVert[i - 7][1];
        }
    }
}

void HDRListener::notifyMaterialSetup(Ogre::uint32 passId, Ogre::MaterialPtr& material)
{
    if (passId != kVerticalPass && passId != kHorizontalPass)
        return;
    material->load(false);
    if (passId == kVerticalPass)
        setKernel(material->getTechnique(0), mOffsetsVert[0], mWeights[0]);
    else
        setKernel(material->getBestTechnique(), mOffsetsHorz[0], mWeights[0]);
}

void HDRListener::setKernel(Ogre::Technique* technique, const float* offsets, const float* weights)
{
    Ogre::GpuProgramParametersSharedPtr params = technique->getPass(0)->getFragmentProgramParameters();
    params->setNamedConstant("sampleOffsets", offsets, kSamples, 4);
    params->setNamedConstant("sampleWeights", weights, kSamples, 4);
}
