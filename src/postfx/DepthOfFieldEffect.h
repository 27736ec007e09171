#pragma once

#include <OgreCompositorInstance.h>
#include <OgreMaterial.h>
#include <OgreRenderQueue.h>
#include <OgreRenderTargetListener.h>
#include <OgreTexture.h>

#include <memory>

namespace Ogre
{
class Camera;
class RenderTarget;
class Technique;
class Viewport;
} // namespace Ogre
class HDRListener;

// The picture's depth of field: every frame the scene's main queue is drawn once more, with one
// technique for everything, into the 8-bit texture "DoF_Depth" (how far each pixel is from the
// sharp range) at half the viewport's size and only out to just beyond the sharp range's far
// limit; the compositor "DoF_Compositor" on the main viewport blends the sharp and the blurred
// picture by it. With the bloom on as well, the compositor draws the glow too (its scheme
// "Bloom") and the bloom's own compositor stays off while the depth of field is on.
class DepthOfFieldEffect : public Ogre::CompositorInstance::Listener,
                           public Ogre::RenderTargetListener,
                           public Ogre::RenderQueue::RenderableListener
{
public:
    static const char* const kDepthTexture;       // "DoF_Depth"
    static const char* const kCompositor;         // "DoF_Compositor"
    static const char* const kDepthMaterial;      // "DoF_Depth"
    static const char* const kBlendMaterial;      // "DoF_DepthOfField"
    static const char* const kBloomBlendMaterial; // "DoF_DepthOfFieldBloom", the blend with the glow
    static const char* const kBloomScheme;        // "Bloom", the compositor's technique with the glow
    static const char* const kDepthSequence;      // render queue invocation sequence of the depth pass

    // Builds the depth pass for the camera and adds the compositor, enabled, at the end of the
    // viewport's chain.
    DepthOfFieldEffect(Ogre::Viewport* viewport, Ogre::Camera* camera);
    ~DepthOfFieldEffect() override;

    // Pixel sizes for the blur (pass 0) and the blend (pass 1).
    void notifyMaterialSetup(Ogre::uint32 passId, Ogre::MaterialPtr& material) override;
    // Just before the depth viewport is drawn: the focus limits, and the technique swap on.
    void preViewportUpdate(const Ogre::RenderTargetViewportEvent& event) override;
    // After it: the technique swap off.
    void postViewportUpdate(const Ogre::RenderTargetViewportEvent& event) override;
    // Draws the renderable with the depth technique.
    bool renderableQueued(Ogre::Renderable* renderable, Ogre::uint8 groupId, Ogre::ushort priority,
                          Ogre::Technique** technique, Ogre::RenderQueue* queue) override;

    // Switches the compositor instance on or off (and the bloom it stands in for the other way).
    void setEnabled(bool enabled);
    bool enabled() const;
    // While this effect is on, draws the glow of the bloom compositor instance as well, with a
    // kernel of that deviation (texels of the 128-texel bloom texture), and keeps that instance
    // off; while it is off, that instance draws the glow. Null gives the bloom back for good.
    void takeOverBloom(Ogre::CompositorInstance* bloom, float deviation);
    // The bloom compositor instance this effect draws the glow for, or null.
    Ogre::CompositorInstance* bloom() const { return mBloom; }
    // Near limit, focal distance and far limit of the sharp range, scene units.
    void         setFocusLimits(float nearLimit, float focal, float farLimit);
    const float* dofParams() const { return mDofParams; }
    // The camera's far clip for the depth pass: just beyond the far limit of the sharp range
    // when that is nearer than the camera's own far clip, else the camera's own.
    static float              depthPassFarClip(float farLimit, float cameraFarClip);
    Ogre::CompositorInstance* compositorInstance() const { return mCompositorInstance; }

private:
    void        createDepthTarget(Ogre::Camera* camera);
    void        createDepthSequence();
    void        pointBlendAtDepth(const char* materialName);
    void        giveBackBloom();
    void        addCompositor();
    static void setPixelSize(const Ogre::MaterialPtr& material, const char* name, float x, float y, float z);

    int                          mWidth;                        // main viewport width when made, pixels
    int                          mHeight;                       // main viewport height when made, pixels
    Ogre::Viewport*              mDepthViewport = nullptr;      // on the depth texture, same camera
    Ogre::Viewport*              mViewport = nullptr;           // the main viewport (window viewport 0)
    Ogre::RenderTarget*          mDepthTarget = nullptr;        // render target of "DoF_Depth"
    Ogre::TexturePtr             mDepthTexture;                 // "DoF_Depth", one 8-bit channel
    Ogre::MaterialPtr            mDepthMaterial;                // "DoF_Depth"
    Ogre::Technique*             mDepthTechnique = nullptr;     // draws every renderable of the depth pass
    Ogre::CompositorInstance*    mCompositorInstance = nullptr; // "DoF_Compositor" on the main viewport
    float                        mDofParams[4];                 // near limit, focal, far limit, 0.5
    float                        mSavedFarClip = 0.0f; // the camera's own far clip during the depth pass
    Ogre::CompositorInstance*    mBloom = nullptr;     // the bloom drawn here while on; not owned
    std::unique_ptr<HDRListener> mBloomKernel;         // the glow's blur kernel for the scheme "Bloom"
};
