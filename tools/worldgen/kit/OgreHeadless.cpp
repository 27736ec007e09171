/*
 * Starts and stops the OGRE objects in a fixed order.
 */
#include "kit/OgreHeadless.h"

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreRoot.h>
#include <OgreTextureManager.h>

#include <string>

OgreHeadless::OgreHeadless(const char* logName, bool withTextures)
{
    // Made before the root, which would otherwise create a log manager of its own; for the same
    // reason it is deleted last.
    mLogManager = new Ogre::LogManager();
    const bool quiet = std::string(logName).empty();
    // With an empty name the last argument suppresses the file, so worldgen.log is just a label.
    mLogManager->createLog(quiet ? "worldgen.log" : logName, true, false, quiet);
    mRoot = new Ogre::Root("", "", "");
    mBufferManager = new Ogre::DefaultHardwareBufferManager();
    mTextureManager = withTextures ? new Ogre::DefaultTextureManager() : nullptr;
    Ogre::MaterialManager::getSingleton().initialise();
}

OgreHeadless::~OgreHeadless()
{
    delete mTextureManager;
    delete mRoot;
    delete mBufferManager;
    delete mLogManager;
}
