#pragma once

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <array>
#include <string>

// What the player profile records about a track.
struct TrackSummary
{
    std::string                     key;           // e.g. "1_1002"
    std::string                     title;         // track name
    std::string                     description;   // one line
    float                           targetLapTime; // seconds per lap a win must beat
    int                             length;        // metres, rounded
    std::array<Ogre::Vector3, 4>    slotPositions; // start grid, pole first
    std::array<Ogre::Quaternion, 4> slotOrientations;
};
