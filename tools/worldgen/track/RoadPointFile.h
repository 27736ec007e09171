#pragma once

#include "track/TrackPath.h"

#include <cstdint>
#include <vector>

// The road-point file: 48-byte little-endian records in driving order, each a place a reset
// car takes (position, orientation w x y z), the forward normal of its crossing plane, its
// distance from the start line and a zero pass record.
namespace RoadPointFile
{
const size_t kRecordSize = 48;

std::vector<uint8_t> encode(const TrackPath& path, const std::vector<float>& distances);
} // namespace RoadPointFile
