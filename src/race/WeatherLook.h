#pragma once

#include "race/WeatherPreset.h"

#include <string>

namespace Ogre
{
class BillboardSet;
class Entity;
class ParticleSystem;
class SceneManager;
class SceneNode;
} // namespace Ogre

// Puts a weather preset on the race scene: the sky dome's tint, the tint over the track's baked
// light (its lamp glass left bright at night), the rain round the camera and the headlights of
// the cars. The sky, fog and sun themselves are the racing state's; it reads them from the preset.
class WeatherLook
{
public:
    static const char* const kRainTemplate; // particle script of the rain
    static const char* const kTintUnit;     // name of the texture unit that carries the tint

    // The sky dome's material for the weather: "CloudySky" itself when sunny, else a tinted copy.
    static std::string skyMaterial(const WeatherPreset& preset);
    // Tints every unlit material of the track group; the tarmac twice (wet road), the lamp
    // glass not at all when the lamps are lit. bakedForNight: the track's light already is the
    // night's, so the night adds no tint of its own. Applying again replaces the earlier tint.
    // Returns how many materials it tinted.
    static int tintTrack(const std::string& trackGroup, const std::string& trackKey,
                         const WeatherPreset& preset, bool bakedForNight);
    // The tint a material of the track gets, by the part after the key ("Road", "Glow", ...).
    static Ogre::ColourValue tintFor(const std::string& part, const WeatherPreset& preset,
                                     bool bakedForNight);

    // Rain round the camera, null when the preset has none; move it with moveRain.
    static Ogre::ParticleSystem* makeRain(Ogre::SceneManager* scene, const WeatherPreset& preset);
    static void                  moveRain(Ogre::ParticleSystem* rain, const Ogre::Vector3& camera);
    // Two headlight glows at the front of a car's body node and a pool of light on the road ahead.
    static Ogre::BillboardSet* addHeadlights(Ogre::SceneManager* scene, Ogre::SceneNode* carNode,
                                             const std::string& carName);
};
