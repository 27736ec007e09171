#pragma once

#include <OgreTexture.h>

namespace Ogre
{
class SceneNode;
}

// Points the "envmap" texture units of a car's materials at the live cube map "dyncubemap",
// which the race renders from the player's car and the garage paints with its room. The car
// materials ship with a still sky in that unit, seen until a cube map exists.
class ReflectionBinder
{
public:
    static const char* const kCubeMapName; // "dyncubemap"
    static const char* const kUnitName;    // "envmap"

    // Every entity below the node, children included; does nothing without the cube map.
    static void bindCarTo(Ogre::SceneNode* node);
    // The cube map, made on first use: 128 x 128 per face, no mipmaps, a render target.
    static Ogre::TexturePtr cubeMap();
};
