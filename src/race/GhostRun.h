#pragma once

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <string>
#include <vector>

// Where the recorded car was at one moment of its race.
struct GhostSample
{
    float            time = 0.0f;  // race clock, seconds
    Ogre::Vector3    position;     // the car's scene node, world units
    Ogre::Quaternion orientation;  // the car's scene node
    float            steer = 0.0f; // front wheels' angle to the body, radians, + = left
};

// The race clock when the recorded car first reached a distance (one entry per road point).
struct GhostSplit
{
    float progress = 0.0f; // distance covered, metres
    float time = 0.0f;     // race clock, seconds
};

// One recorded race: what was driven where, and how it went at every road point.
struct GhostRun
{
    std::string              trackKey;        // e.g. "1_1002"
    std::string              carName;         // the catalogue name of the car it was driven with
    int                      laps = 0;        // laps of the race
    float                    raceTime = 0.0f; // the finish time, seconds
    std::vector<GhostSample> samples;         // in time order
    std::vector<GhostSplit>  splits;          // in progress order
};
