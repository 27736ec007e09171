/*
 * Samples the path at the given distances and packs a fixed-size record for each, in the order
 * given.
 */
#include "track/RoadPointFile.h"

#include "track/TrackPlanner.h"

#include <cstring>

namespace RoadPointFile
{
namespace
{
void putFloat(std::vector<uint8_t>& out, float v)
{
    // Shifting the copied bits writes the low byte first whatever the machine's own byte order.
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}
} // namespace

std::vector<uint8_t> encode(const TrackPath& path, const std::vector<float>& distances)
{
    std::vector<uint8_t> out;
    for (float s : distances)
    {
        const PathPoint        p = path.at(s);
        const Ogre::Vector3    pos = p.position + Ogre::Vector3(0, TrackPlanner::kCarLift, 0);
        const Ogre::Quaternion q = TrackPlanner::carOrientation(p);
        // Eleven floats make 44 bytes; the four zero bytes below complete the 48 of kRecordSize.
        for (float v : {pos.x, pos.y, pos.z, q.w, q.x, q.y, q.z, p.tangent.x, p.tangent.y, p.tangent.z, s})
            putFloat(out, v);
        for (int i = 0; i < 4; ++i)
            out.push_back(0); // passBits
    }
    return out;
}
} // namespace RoadPointFile
