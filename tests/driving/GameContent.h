#pragma once

#include "driving/RoadPoint.h"

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <string>
#include <vector>

class RoadPointTracker;

// The generated tracks and cars of build/game/Media, loaded without a window the way the
// race loads them: the car folder as a file-system location, a track's archive as a zip.
// The game runs from build/game, so the tests do too.
class GameContent
{
public:
    struct StartSlot
    {
        Ogre::Vector3    position;
        Ogre::Quaternion orientation;
    };

    // Moves into build/game and sets up OGRE; false with the reason when content is missing.
    static bool        enter(std::string& missing);
    static std::string mediaDirectory();

    // Every piece of the track that the race reads; the reason when one is missing.
    static bool trackPresent(const std::string& key, std::string& missing);
    // Loads (once) the car meshes, "cube.mesh" and their materials.
    static void loadCars();
    // The particle plugin and the game's particle scripts ("ExhaustFire").
    static void loadParticles();
    // Loads the track's archive into "RS_" + key; unloadTrack removes the group again.
    static void loadTrack(const std::string& key);
    static void unloadTrack(const std::string& key);

    // The start flares of the track's "road.scene" (flare 1, flare 2); false when not both found.
    static bool startFlares(const std::string& key, Ogre::Vector3& first, Ogre::Vector3& second);
    // A tracker of a one-lap race on the track, checking every 0.1 s, its line between the start
    // flares; false when the track lacks them.
    static bool loadTracker(const std::string& key, RoadPointTracker& tracker);
    // The four start slots of the track in the player profile.
    static std::vector<StartSlot> startSlots(const std::string& key);
    // The track's target lap time in the player profile, seconds; 0 when the profile lacks it.
    static float                  targetLapTime(const std::string& key);
    static std::vector<RoadPoint> roadPoints(const std::string& key);
    // Length of the lap along the road points back to the first, metres.
    static float lapLength(const std::vector<RoadPoint>& points);
};
