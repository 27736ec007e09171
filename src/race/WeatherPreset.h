#pragma once

#include <OgreColourValue.h>
#include <OgreCommon.h>

#include <string>
#include <vector>

// How one weather looks and drives: the sky, fog and light of the race scene, the tint laid
// over the track's baked light, the road's grip, and what shines (rain, headlights, street
// lamps, bloom). One preset per entry of the race setup's weather list.
struct WeatherPreset
{
    std::string       name;        // "Sunny", "Rainy", "Foggy" or "Night"
    Ogre::ColourValue skyTint;     // multiplies the cloudy sky dome's texture
    Ogre::FogMode     fogMode;     // exponential for every weather
    Ogre::ColourValue fogColour;   // also the viewport's background
    float             fogDensity;  // per metre
    Ogre::ColourValue ambient;     // scene ambient light (lights the cars)
    Ogre::ColourValue sunDiffuse;  // the directional light
    Ogre::ColourValue sunSpecular; //
    Ogre::ColourValue trackTint;   // multiplies the unlit track surfaces' baked light
    Ogre::ColourValue roadTint;    // and again the tarmac's: a wet road is darker
    float             grip;        // tyre friction as a share of a dry road's
    int               rainDrops;   // rain particles around the camera, 0: none
    bool              headlights;  // every car shows its headlights and their pool of light
    bool              lampsLit;    // the track's street lamps shine (their glass is left untinted)
    bool              bloom;       // lights are drawn bright enough for the HDR bloom to catch

    // The four presets in the order of the race setup's list.
    static const std::vector<WeatherPreset>& all();
    // The preset of that name; "Sunny" for a name that is none of them.
    static const WeatherPreset& forName(const std::string& name);
};
