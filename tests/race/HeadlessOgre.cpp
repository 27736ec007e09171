/*
 * Builds the Ogre singletons on the first call, each before the objects that need it, and hands
 * out the same scene manager on later calls.
 */
#include "HeadlessOgre.h"

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreOverlaySystem.h>
#include <OgreRoot.h>
#include <OgreTextureManager.h>

Ogre::SceneManager* HeadlessOgre::sceneManager()
{
    static Ogre::SceneManager* scene = nullptr;
    if (scene)
        return scene;
    auto* logs = new Ogre::LogManager();
    // Default log, no debugger output, file output suppressed.
    logs->createLog("race-tests.log", true, false, true);
    auto* root = new Ogre::Root("", "", "");
    new Ogre::DefaultHardwareBufferManager();
    new Ogre::DefaultTextureManager();
    new Ogre::OverlaySystem();
    Ogre::MaterialManager::getSingleton().initialise();
    scene = root->createSceneManager();
    return scene;
}
