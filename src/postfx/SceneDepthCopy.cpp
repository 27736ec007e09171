#include "postfx/SceneDepthCopy.h"

#include <OgreException.h>
#include <OgreRenderTarget.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>

#include <GL/gl.h>
#include <GL/glext.h>

SceneDepthCopy::SceneDepthCopy(const std::string& textureName)
{
    // One texel of any format gives a GL texture name OGRE binds; copy() makes its storage.
    mTexture = Ogre::TextureManager::getSingleton().createManual(
        textureName, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME, Ogre::TEX_TYPE_2D, 1, 1, 0,
        Ogre::PF_L8, Ogre::TU_DEFAULT);
    mTexture->getCustomAttribute("GLID", &mGlTexture);
    if (mGlTexture == 0)
        OGRE_EXCEPT(Ogre::Exception::ERR_RENDERINGAPI_ERROR, "the depth copy needs the GL render system",
                    "SceneDepthCopy");
}

SceneDepthCopy::~SceneDepthCopy()
{
    watch(nullptr);
    Ogre::TextureManager::getSingleton().remove(mTexture);
}

void SceneDepthCopy::watch(Ogre::RenderTarget* target)
{
    if (mTarget)
        mTarget->removeListener(this);
    mTarget = target;
    if (mTarget)
        mTarget->addListener(this);
}

void SceneDepthCopy::postViewportUpdate(const Ogre::RenderTargetViewportEvent& event)
{
    const Ogre::Viewport* viewport = event.source;
    copy(unsigned(viewport->getTarget()->getWidth()), unsigned(viewport->getTarget()->getHeight()));
}

void SceneDepthCopy::copy(unsigned width, unsigned height)
{
    // OGRE caches which texture each unit holds: the unit is handed back as it was found.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, mGlTexture);
    if (width != mWidth || height != mHeight)
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, GLsizei(width), GLsizei(height), 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Sampled as a plain value, one texel a pixel.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
        glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE, GL_LUMINANCE);
        mWidth = width;
        mHeight = height;
    }
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, GLsizei(width), GLsizei(height));
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
}
