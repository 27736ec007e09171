/*
 * Converts a road point to and from its 48-byte record, in which eleven floats fill bytes 0 to 43
 * and the pass record the last four, and turns a pass record back into a count.
 */
#include "driving/RoadPoint.h"

#include <cstring>

namespace
{
// The files and this game are little-endian, so a field is its bytes.
float readFloat(const unsigned char* bytes)
{
    float value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void writeFloat(unsigned char* bytes, float value)
{
    std::memcpy(bytes, &value, sizeof value);
}
} // namespace

RoadPoint RoadPoint::fromBytes(const unsigned char* b)
{
    RoadPoint point;
    point.position = Ogre::Vector3(readFloat(b), readFloat(b + 4), readFloat(b + 8));
    point.orientation =
        Ogre::Quaternion(readFloat(b + 12), readFloat(b + 16), readFloat(b + 20), readFloat(b + 24));
    point.direction = Ogre::Vector3(readFloat(b + 28), readFloat(b + 32), readFloat(b + 36));
    point.distance = readFloat(b + 40);
    std::memcpy(&point.passBits, b + 44, sizeof point.passBits);
    return point;
}

void RoadPoint::toBytes(unsigned char* b) const
{
    // The order must match the offsets read in fromBytes.
    const float fields[] = {position.x,    position.y,    position.z,    orientation.w,
                            orientation.x, orientation.y, orientation.z, direction.x,
                            direction.y,   direction.z,   distance};
    for (size_t i = 0; i < sizeof fields / sizeof fields[0]; ++i)
        writeFloat(b + 4 * i, fields[i]);
    std::memcpy(b + 44, &passBits, sizeof passBits);
}

int RoadPoint::passCount(uint32_t bits)
{
    if (bits == 0)
        return 0;
    int steps = 0;
    // Undoes recordPass one pass at a time: 7 becomes 3, then 1, which is two steps and so a count
    // of 3. Stopping at 2 as well keeps the value from reaching 0, where bits - 1 would wrap
    // round.
    while (bits != 1 && bits != 2)
    {
        bits = (bits - 1) / 2;
        ++steps;
    }
    return steps + 1;
}
