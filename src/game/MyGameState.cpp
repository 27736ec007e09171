/*
 * Forwards resource loading and unloading to Ogre's global ResourceGroupManager, and gives screens
 * an empty default for the end-of-frame call.
 */
#include "game/MyGameState.h"

#include <OgreResourceGroupManager.h>

void MyGameState::frameEnded(float)
{
}

void MyGameState::loadResources(std::string location, std::string locationType, std::string group,
                                bool recursive)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    // The location goes in first, because initialising a group parses the scripts found in the
    // locations it has by then.
    groups.addResourceLocation(location, locationType, group, recursive);
    groups.initialiseResourceGroup(group);
}

void MyGameState::unloadResources(std::string group)
{
    Ogre::ResourceGroupManager::getSingleton().destroyResourceGroup(group);
}
