#pragma once

#include "track/TrackLook.h"

#include <OgreVector.h>

#include <cstdint>
#include <vector>

// Light baked into the vertex colours of the static track: the race's sun direction, the
// setting's ambient level and, at night, pools of warm light under the street lamps. The
// track materials draw unlit, so a track looks the same whatever the scene's ambient is.
class BakedLight
{
public:
    explicit BakedLight(const TrackLook& look);

    // A lamp head at this position lights the ground around it (lit settings only).
    void   addLamp(const Ogre::Vector3& head);
    size_t lampCount() const { return mLamps.size(); }
    // RGBA colour for a surface point: albedo times light.
    uint32_t colour(const Ogre::Vector3& position, const Ogre::Vector3& normal, const Colour& albedo) const;
    // Light level without albedo (for previews).
    Colour light(const Ogre::Vector3& position, const Ogre::Vector3& normal) const;

private:
    const TrackLook&           mLook;  // ambient, sun and tint
    Ogre::Vector3              mToSun; // unit vector towards the sun
    std::vector<Ogre::Vector3> mLamps; // lamp heads, metres
};
