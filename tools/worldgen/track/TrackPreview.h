#pragma once

#include "kit/MeshBuilder.h"
#include "track/CrossSection.h"
#include "track/Terrain.h"
#include "track/TrackPath.h"
#include "track/TrackTextures.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The two pictures of a track for the track selection screen: its outline seen from
// above, and an aerial view of the whole circuit drawn by a small software rasteriser
// from the very meshes the race shows.
class TrackPreview
{
public:
    using MeshList = std::vector<std::pair<std::string, const MeshBuilder*>>;

    TrackPreview(const TrackDesign& design, const TrackPath& path, const CrossSection& section,
                 const TrackTextures& textures, const MeshList& meshes);

    // 256 x 256 RGBA PNG: the circuit in white on a dark disc, the start marked.
    std::vector<uint8_t> outline() const;
    // 512 x 320 RGB PNG: the track from the air.
    std::vector<uint8_t> view() const;

private:
    const TrackDesign&   mDesign;   // the track
    const TrackPath&     mPath;     // its centre line
    CrossSection         mSection;  // road layout
    const TrackTextures& mTextures; // average colours of the pictures
    const MeshList&      mMeshes;   // what the race draws
};
