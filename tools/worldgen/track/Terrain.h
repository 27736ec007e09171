#pragma once

#include "kit/MeshBuilder.h"
#include "kit/Noise.h"
#include "track/BakedLight.h"
#include "track/CrossSection.h"
#include "track/RoadIndex.h"
#include "track/TrackLook.h"

#include <vector>

// The ground: a height grid round the whole track that sinks just below the road near it,
// rolls into the setting's relief farther out and rises into a ridge at the rim, so the
// world has no visible edge. Coloured per vertex by height, slope and setting.
class Terrain
{
public:
    Terrain(const TrackDesign& design, const TrackLook& look, const CrossSection& section,
            const RoadIndex& road, const std::vector<bool>& grounded);

    // Ground height at (x, z), interpolated like the mesh draws it.
    float height(float x, float z) const;
    // Grid extent (metres).
    float minX() const { return mX0; }
    float minZ() const { return mZ0; }
    float maxX() const { return mX0 + mStep * (mCols - 1); }
    float maxZ() const { return mZ0 + mStep * (mRows - 1); }
    float seaLevel() const { return mSeaLevel; }
    // Where the shore begins: z of the land's edge towards the sea (+z), when there is a sea.
    float shoreZ() const { return mSeaStart; }

    // Visible tiles and the part of the ground near the road for the collision mesh.
    void build(const BakedLight& light, std::vector<MeshBuilder>& tiles, MeshBuilder& collision) const;
    // The land beyond the grid out to the fog: a ring that starts just under the rim and
    // rolls into distant hills (or stays under the sea), so no view from the air or the
    // road finds the world's edge. Visible only, never collides.
    MeshBuilder            skirt(const BakedLight& light) const;
    static constexpr float kSkirtReach = 9000.0f; // metres beyond the grid's rim

private:
    float  natural(float x, float z, float roadDistance) const;
    Colour albedo(float x, float z, float h, float slope, float roadDistance) const;
    Colour field(float x, float z) const; // the crop of the farmland's field at (x, z)
    float  at(int col, int row) const { return mHeights[static_cast<size_t>(row) * mCols + col]; }

    const TrackDesign&     mDesign;   // the track
    const TrackLook&       mLook;     // colours
    const RoadIndex&       mRoad;     // distances to the centre line
    CrossSection           mSection;  // road layout
    float                  mX0, mZ0;  // grid origin, metres
    float                  mStep;     // grid spacing, metres
    int                    mCols;     // vertices across x
    int                    mRows;     // vertices across z
    float                  mSeaLevel; // metres; below the ground everywhere when there is no sea
    std::vector<float>     mHeights;  // row-major
    std::vector<float>     mRoadDist; // per vertex: metres to the centre line
    std::vector<PathPoint> mCoarse;   // grounded centre line every ~30 m, for the base level
    Ogre::Vector2          mSeaDir;   // direction towards the sea (coast)
    float                  mSeaStart; // distance along mSeaDir where the shore begins
    Noise                  mRelief;   // hills away from the road and the rim ridge
    Noise                  mPatches;  // colour patches of the ground
};
