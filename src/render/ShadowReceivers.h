#pragma once

#include <OgreMaterial.h>

#include <string>

namespace Ogre
{
class Pass;
}

// Texture shadows taken in a material's own pass: a last texture unit that multiplies the
// colour by the shadow texture, projected from the light (OGRE's integrated modulative
// shadows). The scene is then drawn once, not once more over every receiving surface.
// Only surfaces whose material carries the unit show shadows; a caster's material must not
// carry it (it would lie in its own shadow).
class ShadowReceivers
{
public:
    static const char* const kUnitName; // "ShadowReceiver"

    // Adds the unit to every opaque pass of the material drawn without shader programs, once;
    // returns the number of passes that have it now.
    static int receive(const Ogre::MaterialPtr& material);
    // Every material of the resource group whose name starts with prefix; returns the number
    // of materials that receive.
    static int receiveInGroup(const std::string& group, const std::string& prefix);
    // Takes the unit off again (while shadows are off it would paint with no texture).
    static void release(const Ogre::MaterialPtr& material);
    static void releaseInGroup(const std::string& group, const std::string& prefix);
    // Every material given the unit that still exists: the render system calls it when it
    // switches shadows off (OGRE cannot draw the unit without a shadow texture).
    static void releaseAll();

    // A pass the unit fits: fixed function, opaque.
    static bool fits(const Ogre::Pass& pass);
};
