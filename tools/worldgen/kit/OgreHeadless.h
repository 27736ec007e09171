#pragma once

namespace Ogre
{
class DefaultHardwareBufferManager;
class LogManager;
class Root;
class TextureManager;
} // namespace Ogre

// OGRE without a display: a root with no plugins, the software buffer manager and the
// material manager, enough to build, save and load meshes and to parse scripts.
class OgreHeadless
{
public:
    // logName empty: no log file. withTextures: a texture manager that accepts textures
    // without loading them (for parsing scripts that name pictures).
    explicit OgreHeadless(const char* logName = "", bool withTextures = false);
    ~OgreHeadless();
    OgreHeadless(const OgreHeadless&) = delete;
    OgreHeadless& operator=(const OgreHeadless&) = delete;

    Ogre::Root* root() const { return mRoot; }

private:
    Ogre::LogManager*                   mLogManager;     // owns the quiet log
    Ogre::Root*                         mRoot;           // the engine root
    Ogre::DefaultHardwareBufferManager* mBufferManager;  // buffers in plain memory
    Ogre::TextureManager*               mTextureManager; // null unless asked for
};
