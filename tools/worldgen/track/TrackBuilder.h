#pragma once

#include "track/TrackDesign.h"
#include "track/TrackSummary.h"

#include <string>

// Builds one track into the Media directory: its archive (scene, meshes, materials,
// textures, collision and small-map meshes), its road points and its two previews.
class TrackBuilder
{
public:
    struct Stats
    {
        size_t visibleTriangles;   // everything the scene draws
        size_t collisionTriangles; // the collision mesh
        size_t archiveBytes;       // road.zip size
        size_t roadPoints;         // records in the road-point file
    };

    // index: 1..10, the track's position in the catalogue (names the previews).
    TrackBuilder(const TrackDesign& design, int index);

    TrackSummary build(const std::string& mediaDir);
    const Stats& stats() const { return mStats; }

private:
    const TrackDesign& mDesign; // the track
    int                mIndex;  // 1..10
    Stats              mStats;  // figures of the last build
};
