#pragma once

#include <OgreRenderTargetListener.h>
#include <OgreTexture.h>

#include <string>

namespace Ogre
{
class RenderTarget;
}

// The depth buffer a render target's scene was drawn with, kept as a texture that post passes
// can sample (0 at the near clip to 1 at the far one). The GL render system of this OGRE makes
// no depth textures, so the copy is made with GL itself right after the target's viewport is
// drawn, while its frame buffer is still bound: the scene is not drawn a second time for its
// depth. The texture is an OGRE texture (materials name it as any other) whose storage is
// depth, sized to the target at each copy.
class SceneDepthCopy : public Ogre::RenderTargetListener
{
public:
    explicit SceneDepthCopy(const std::string& textureName);
    ~SceneDepthCopy() override;
    SceneDepthCopy(const SceneDepthCopy&) = delete;
    SceneDepthCopy& operator=(const SceneDepthCopy&) = delete;

    // Copies after every update of the target's viewport from now on; null stops copying.
    void                    watch(Ogre::RenderTarget* target);
    const Ogre::TexturePtr& texture() const { return mTexture; }

    void postViewportUpdate(const Ogre::RenderTargetViewportEvent& event) override;

private:
    void copy(unsigned width, unsigned height);

    Ogre::TexturePtr    mTexture;       // what the passes sample
    unsigned            mGlTexture = 0; // its GL name
    unsigned            mWidth = 0;     // its storage's size, pixels (0: not made yet)
    unsigned            mHeight = 0;
    Ogre::RenderTarget* mTarget = nullptr; // whose depth is copied; not owned
};
