#pragma once

#include "kit/MeshBuilder.h"
#include "track/BakedLight.h"
#include "track/CrossSection.h"
#include "track/TrackPath.h"

#include <string>
#include <vector>

// The driven surface: road, kerbs, verges, barriers, bridge decks and the start line,
// swept along the centre line in rings, split into chunks for culling. Everything it
// builds also goes into the collision mesh (apart from the undersides of decks).
class TrackSurface
{
public:
    TrackSurface(const TrackDesign& design, const TrackPath& path, const CrossSection& section,
                 const BakedLight& light);

    // Visible chunks, each about 300 m of road.
    const std::vector<MeshBuilder>& chunks() const { return mChunks; }
    // Road, kerbs, verges and barriers as one triangle soup (world coordinates).
    const MeshBuilder& collision() const { return mCollision; }
    // The rings' distances (for ribbons that follow the road).
    const std::vector<float>& rings() const { return mRings; }
    // Whether the road at this distance stands on a bridge.
    bool elevated(const PathPoint& p) const { return p.position.y > mDesign.bridgeHeight; }

private:
    struct Segment
    {
        float       l0, y0, l1, y1; // profile end points: lateral (left +) and height over the road
        std::string material;       // material name
        float       u0, u1;         // texture coordinate across the segment
        float       alongScale;     // metres of road per texture repeat along it
        bool        acrossIsV;      // the across coordinate goes to v (barrier faces)
        bool        collides;       // part of the collision mesh
    };

    std::vector<Segment> profile(const PathPoint& p, bool kerb, bool deck) const;
    bool                 kerbAt(float distance) const;
    void                 sweep();
    void                 startLine();
    void                 gridBoxes();
    std::string          mat(const std::string& part) const { return mDesign.key + "/" + part; }

    const TrackDesign&       mDesign;    // the track
    const TrackPath&         mPath;      // its centre line
    CrossSection             mSection;   // lateral layout
    const BakedLight&        mLight;     // vertex colours
    std::vector<float>       mRings;     // ring distances, metres
    std::vector<MeshBuilder> mChunks;    // visible pieces
    MeshBuilder              mCollision; // driven surfaces and walls
};
