#pragma once

#include "kit/MeshBuilder.h"
#include "kit/Rng.h"
#include "kit/ShapeWriter.h"
#include "track/BakedLight.h"
#include "track/CrossSection.h"
#include "track/RoadIndex.h"
#include "track/Terrain.h"
#include "track/TrackLook.h"
#include "track/TrackPath.h"

#include <map>
#include <utility>
#include <vector>

// Everything that stands around the road: street lamps, grandstands, the start gantry,
// bridge pillars, trees, rocks, cacti, buildings, mesas and the sea. Objects are merged
// into 300 m tiles, one mesh per tile, and never stand on the road or its verges.
class Scenery
{
public:
    Scenery(const TrackDesign& design, const TrackLook& look, const CrossSection& section,
            const TrackPath& path, const RoadIndex& road);

    // Lamp heads, known before the road is lit (their light is baked into it).
    const std::vector<Ogre::Vector3>& lampHeads() const { return mLampHeads; }
    // Builds every object onto the ground.
    void build(const Terrain& terrain, const BakedLight& light, const std::vector<bool>& grounded);
    // The tiles, in a fixed order.
    const std::map<std::pair<int, int>, MeshBuilder>& tiles() const { return mTiles; }
    // The sea plane (empty when the setting has none).
    const MeshBuilder& sea() const { return mSea; }
    // The towers beyond the rim (empty where there are none).
    const MeshBuilder& skyline() const { return mSkyline; }
    // Positions of the trees, rocks and buildings (for the previews' shadows and tests).
    size_t objectCount() const { return mPlaced.size(); }

private:
    struct Placed
    {
        float x, z, radius; // footprint circle, metres
    };

    MeshBuilder& tileAt(float x, float z);
    ShapeWriter  writerAt(float x, float z);
    bool         freeSpot(float x, float z, float radius, float roadClearance) const;
    bool         scatterSpot(float minRoad, float maxRoad, float radius, float& x, float& z);
    std::string  mat(const std::string& part) const { return mDesign.key + "/" + part; }

    void planLamps();
    void lamps();
    void adverts();
    void gantry();
    void grandstands();
    void pillars(const std::vector<bool>& grounded);
    void trees();
    void rocks();
    void cacti();
    void buildings();
    void pitRow();
    void mesas();
    void bales();
    void harbour();
    void crane(float x, float z, const Colour& paint);
    void seaPlane();

    void conifer(float x, float z, float scale);
    void broadleaf(float x, float z, float scale);
    // far: the mesh of the skyline beyond the rim (standing below the skirt), else the tile's.
    void building(float x, float z, float yaw, float width, float depth, float height, int style,
                  MeshBuilder* far = nullptr);
    void farTowers();
    // A wall from a to b (at its foot, local) up to top, painted with the wall picture.
    // uniform: one picture all the way up (no doors at the foot only).
    void wall(ShapeWriter& w, const Ogre::Vector3& a, const Ogre::Vector3& b, float top, float length,
              bool uniform);

    const TrackDesign&                         mDesign;    // the track
    const TrackLook&                           mLook;      // what stands here
    CrossSection                               mSection;   // road layout
    const TrackPath&                           mPath;      // centre line
    const RoadIndex&                           mRoad;      // distances to the road
    const Terrain*                             mTerrain;   // ground heights, while building
    const BakedLight*                          mLight;     // vertex colours, while building
    Rng                                        mRng;       // placement draws
    std::vector<Ogre::Vector3>                 mLampHeads; // street lamp heads
    std::vector<Ogre::Vector3>                 mLampFeet;  // street lamp feet (x, z) and side
    std::vector<Placed>                        mPlaced;    // footprints taken so far
    std::map<std::pair<int, int>, MeshBuilder> mTiles;     // 300 m tiles
    MeshBuilder                                mSea;       // sea plane
    MeshBuilder                                mSkyline;   // towers beyond the rim
};
