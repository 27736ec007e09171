#pragma once

#include <OgreCompositorInstance.h>
#include <OgreMaterial.h>
#include <OgreMatrix4.h>
#include <OgreVector.h>

#include <memory>

namespace Ogre
{
class Camera;
class Viewport;
} // namespace Ogre
class HDRListener;
class SceneDepthCopy;

// The picture's depth of field: the compositor "DoF_Compositor" on the main viewport blends the
// sharp and the blurred picture by how far each pixel lies from the sharp range, read from the
// depth buffer the scene was drawn with (a copy of it, "DoF_Depth"). With the bloom on as well,
// the compositor draws the glow too (its scheme "Bloom") and the bloom's own compositor stays off
// while the depth of field is on.
class DepthOfFieldEffect : public Ogre::CompositorInstance::Listener
{
public:
    static const char* const kDepthTexture;       // "DoF_Depth", the scene's depth
    static const char* const kCompositor;         // "DoF_Compositor"
    static const char* const kBlendMaterial;      // "DoF_DepthOfField"
    static const char* const kBloomBlendMaterial; // "DoF_DepthOfFieldBloom", the blend with the glow
    static const char* const kBloomScheme;        // "Bloom", the compositor's technique with the glow
    static const char* const kSceneTarget;        // "scene", the compositor's texture the scene is drawn in

    // Adds the compositor, enabled, at the end of the viewport's chain; the camera is the one
    // the scene is drawn with.
    DepthOfFieldEffect(Ogre::Viewport* viewport, Ogre::Camera* camera);
    ~DepthOfFieldEffect() override;

    // Pixel sizes for the blur (pass 0) and the blend (pass 1).
    void notifyMaterialSetup(Ogre::uint32 passId, Ogre::MaterialPtr& material) override;
    // The blend's sharp range and the camera's depth mapping, each frame.
    void notifyMaterialRender(Ogre::uint32 passId, Ogre::MaterialPtr& material) override;
    // The scene's texture is made anew (a resize, a scheme change): its depth is copied from there.
    void notifyResourcesCreated(bool forResizeOnly) override;
    void notifyResourcesReleased(bool forResizeOnly) override;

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
    // The two numbers that give the distance along the view from a depth buffer value d of the
    // projection (OpenGL's, window depths 0 to 1): distance = x / (2 d - 1 + y). Also for an
    // infinite far clip.
    static Ogre::Vector2      depthToDistance(const Ogre::Matrix4& projection);
    Ogre::CompositorInstance* compositorInstance() const { return mCompositorInstance; }

private:
    void        pointBlendAtDepth(const char* materialName);
    void        giveBackBloom();
    void        addCompositor();
    static void setPixelSize(const Ogre::MaterialPtr& material, const char* name, float x, float y, float z);

    int                             mWidth;                        // main viewport width when made, pixels
    int                             mHeight;                       // main viewport height when made, pixels
    Ogre::Viewport*                 mViewport = nullptr;           // the main viewport (window viewport 0)
    Ogre::Camera*                   mCamera = nullptr;             // what the scene is drawn with
    std::unique_ptr<SceneDepthCopy> mDepth;                        // "DoF_Depth"
    Ogre::CompositorInstance*       mCompositorInstance = nullptr; // "DoF_Compositor" on the main viewport
    float                           mDofParams[4];                 // near limit, focal, far limit, 0.5
    Ogre::CompositorInstance*       mBloom = nullptr;              // the bloom drawn here while on; not owned
    std::unique_ptr<HDRListener>    mBloomKernel; // the glow's blur kernel for the scheme "Bloom"
};
