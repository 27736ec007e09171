#pragma once

#include <string>

namespace Ogre
{
class Entity;
}

// Paints a car body part: the "bodymask" texture unit of the part's first material takes
// the car's own texture. The change is to the material, so every entity sharing it shows it.
class BodyPainter
{
public:
    // Nothing happens for an empty texture name or a material without that unit.
    static void paint(Ogre::Entity* entity, const std::string& texture);
};
