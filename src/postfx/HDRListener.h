#pragma once

#include <OgreCompositorInstance.h>

namespace Ogre
{
class CompositionTechnique;
}

// Feeds the two bloom passes of one "HDR" compositor instance their separable Gaussian
// kernel: fifteen texels' offsets (in texels of "rt_bloom0") and weights, which the passes
// read as nine filtered taps: the centre texel, and on either side pairs of neighbouring
// texels read at the one place between them that weights each as the kernel does.
class HDRListener : public Ogre::CompositorInstance::Listener
{
public:
    static const int          kSamples = 15;         // texels of the blur, centre first
    static const int          kFilteredTaps = 9;     // filtered reads of them, centre first
    static const Ogre::uint32 kVerticalPass = 700;   // renders "rt_bloom0"
    static const Ogre::uint32 kHorizontalPass = 701; // blurs "rt_bloom0" sideways

    HDRListener(float deviation, int viewportWidth, int viewportHeight);
    ~HDRListener() override = default;

    // Hands the kernel to the bloom passes; other passes get nothing.
    void notifyMaterialSetup(Ogre::uint32 passId, Ogre::MaterialPtr& material) override;
    void notifyMaterialRender(Ogre::uint32, Ogre::MaterialPtr&) override {}

    // Computes the kernel from the size of the instance's "rt_bloom0".
    void notifyCompositor(Ogre::CompositorInstance* instance);
    // The same from a technique's texture definitions; without "rt_bloom0" nothing changes.
    void computeKernel(const Ogre::CompositionTechnique& technique);

    int          bloomSize() const { return mBloomSize; }
    const float* weights() const { return mWeights[0]; }
    const float* offsetsHorz() const { return mOffsetsHorz[0]; }
    const float* offsetsVert() const { return mOffsetsVert[0]; }
    // The same kernel as the passes read it: kFilteredTaps taps laid out as the texels' ones.
    const float* filteredWeights() const { return mFilteredWeights[0]; }
    const float* filteredOffsetsHorz() const { return mFilteredOffsetsHorz[0]; }
    const float* filteredOffsetsVert() const { return mFilteredOffsetsVert[0]; }

private:
    float       gaussian(float x) const;
    void        computeFilteredTaps();
    static void setKernel(Ogre::Technique* technique, const float* offsets, const float* weights);

    float mDeviation;                                  // kernel standard deviation, texels of "rt_bloom0"
    int   mViewportWidth;                              // viewport size when the listener was made, pixels
    int   mViewportHeight;                             // (kept for reference)
    int   mBloomSize = 0;                              // width of "rt_bloom0", pixels; 0 until computed
    float mWeights[kSamples][4] = {};                  // per tap (w, w, w, 1)
    float mOffsetsHorz[kSamples][4] = {};              // per tap (x, 0, 0, 0), texture coordinates
    float mOffsetsVert[kSamples][4] = {};              // per tap (0, y, 0, 0), texture coordinates
    float mFilteredWeights[kFilteredTaps][4] = {};     // per filtered tap (w, w, w, 1)
    float mFilteredOffsetsHorz[kFilteredTaps][4] = {}; // per filtered tap (x, 0, 0, 0)
    float mFilteredOffsetsVert[kFilteredTaps][4] = {}; // per filtered tap (0, y, 0, 0)
};
