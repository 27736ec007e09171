#pragma once

#include <OgreQuaternion.h>
#include <OgreVector.h>

#include <cstddef>
#include <cstdint>

// A marker on the racing line: where it lies, how a car reset to it faces, the forward
// normal of its crossing plane and its distance from the start. The road-point files are
// plain sequences of these, 48 bytes each, little-endian.
struct RoadPoint
{
    static constexpr size_t kRecordSize = 48;

    Ogre::Vector3    position = Ogre::Vector3::ZERO;           // scene units
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY; // a reset car's orientation
    Ogre::Vector3    direction = Ogre::Vector3::UNIT_Z;        // forward normal of the crossing plane
    float            distance = 0;                             // along the lap from the start
    uint32_t         passBits = 0;                             // k passes are stored as 2^k - 1

    // Reads one record (kRecordSize bytes; orientation stored w, x, y, z).
    static RoadPoint fromBytes(const unsigned char* bytes);
    // Writes one record, the inverse of fromBytes.
    void toBytes(unsigned char* bytes) const;

    // One more pass: v becomes 2v + 1.
    void recordPass() { passBits = 2 * passBits + 1; }
    // How many passes a pass record stands for.
    static int passCount(uint32_t bits);
};
