/*
 * Turns a Gaussian into shader constants for the two bloom blur passes. computeKernel reads the
 * width of "rt_bloom0", fills the per-texel tables and folds them into the filtered ones;
 * notifyMaterialSetup later uploads only the filtered ones. The kernel therefore has to be
 * computed before a pass's material is set up, or that pass receives zeros.
 */
#include "postfx/HDRListener.h"

#include <OgreCompositionTechnique.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>
#include <OgreMath.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <algorithm>

const int          HDRListener::kSamples;
const int          HDRListener::kFilteredTaps;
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
        // The height is not read: both directions step by the width's texel, which fits a square
        // texture. The width must be a fixed, non-zero number since it is divided by.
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
            // The weights are not normalised afterwards, so the side boost also brightens the
            // result.
            mWeights[i][0] = mWeights[i][1] = mWeights[i][2] = w;
            mWeights[i][3] = 1.0f;
            // For a width of 128 a texel is 0.0078125, so tap 3 lies at 0.0234375.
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
        // Must come last: it reads the weights of taps 1 to 7 and the one-texel offsets in tap 1.
        computeFilteredTaps();
    }
}

void HDRListener::computeFilteredTaps()
{
    // One side's texels 1 to 7 become reads of (1, 2), (3, 4), (5, 6) and 7 alone: a filtered
    // read between two texels gives each the weight its distance leaves it, so a read where
    // the pair's weights balance, weighted by their sum, is the two texels' taps exactly.
    for (int k = 0; k < 4; ++k)
    {
        // For k = 3 both indices are 7; the zero weight then keeps texel 7 from counting twice.
        const int   a = 2 * k + 1, b = std::min(a + 1, 7);
        const float wa = mWeights[a][0], wb = b != a ? mWeights[b][0] : 0.0f;
        // With weights 0.3 and 0.1 for texels 1 and 2, the read lies at 1.25 with weight 0.4;
        // linear filtering splits that into 0.75 * 0.4 = 0.3 and 0.25 * 0.4 = 0.1. The passes must
        // sample with linear filtering for this to hold.
        const float at = (float(a) * wa + float(b) * wb) / (wa + wb);
        for (int side : {1, 5})
        {
            // Taps 1 to 4 take the positive side, 5 to 8 the negative one; tap 0 stays the centre.
            const int   i = side + k;
            const float sign = side == 1 ? 1.0f : -1.0f;
            mFilteredWeights[i][0] = mFilteredWeights[i][1] = mFilteredWeights[i][2] = wa + wb;
            mFilteredWeights[i][3] = 1.0f;
            mFilteredOffsetsHorz[i][0] = sign * at * mOffsetsHorz[1][0];
            mFilteredOffsetsVert[i][1] = sign * at * mOffsetsVert[1][1];
        }
    }
    for (int c = 0; c < 4; ++c)
        mFilteredWeights[0][c] = mWeights[0][c];
}

void HDRListener::notifyMaterialSetup(Ogre::uint32 passId, Ogre::MaterialPtr& material)
{
    if (passId != kVerticalPass && passId != kHorizontalPass)
        return;
    // Loading compiles the material, which getBestTechnique needs to choose a supported technique.
    material->load(false);
    if (passId == kVerticalPass)
        setKernel(material->getTechnique(0), mFilteredOffsetsVert[0], mFilteredWeights[0]);
    else
        setKernel(material->getBestTechnique(), mFilteredOffsetsHorz[0], mFilteredWeights[0]);
}

void HDRListener::setKernel(Ogre::Technique* technique, const float* offsets, const float* weights)
{
    Ogre::GpuProgramParametersSharedPtr params = technique->getPass(0)->getFragmentProgramParameters();
    // Uploads nine rows of four floats, 36 values, read contiguously from the first row's address.
    params->setNamedConstant("sampleOffsets", offsets, kFilteredTaps, 4);
    params->setNamedConstant("sampleWeights", weights, kFilteredTaps, 4);
}
