/*
 * Writes the text of a track's Ogre material script and maps material names back to texture names.
 * script() sends one block after another through unlit() into a single stream and writes the sea's
 * block itself. texturePart() does not read that script: it holds the same pairing in its own
 * table, which the preview uses to colour surfaces, so a surface added or retextured in one place
 * has to be changed in the other too.
 */
#include "track/TrackMaterials.h"

#include <sstream>

namespace TrackMaterials
{
namespace
{
// For key "bay", name "Road" and texture "road" this writes material bay/Road drawing
// bay_road.png. The extra text goes into the pass as it stands, so it must bring its own indent
// and line end.
void unlit(std::ostringstream& out, const std::string& key, const std::string& name,
           const std::string& texture, const std::string& extra = "")
{
    out << "material " << key << "/" << name << "\n{\n    technique\n    {\n        pass\n        {\n"
        << "            lighting off\n"
        << extra;
    if (!texture.empty())
        out << "            texture_unit\n            {\n                texture " << key << "_" << texture
            << ".png\n                filtering trilinear\n            }\n";
    out << "        }\n    }\n}\n\n";
}
} // namespace

std::string texturePart(const std::string& materialPart)
{
    // Bridge is the one part whose texture is not simply its name in lower case. The match is
    // exact, so "road" finds nothing and gives the empty result.
    static const char* const table[][2] = {{"Road", "road"},           {"Kerb", "kerb"},
                                           {"Edge", "edge"},           {"Verge", "verge"},
                                           {"Barrier", "barrier"},     {"Bridge", "concrete"},
                                           {"StartLine", "startline"}, {"Ground", "ground"},
                                           {"Metal", "metal"},         {"Glow", "glow"},
                                           {"Banner", "banner"},       {"Bark", "bark"},
                                           {"Leaves", "leaves"},       {"Rock", "rock"},
                                           {"Cactus", "cactus"},       {"Building0", "building0"},
                                           {"Building1", "building1"}, {"Building2", "building2"},
                                           {"Building3", "building3"}, {"Roof", "roof"},
                                           {"Stand", "stand"},         {"Sea", "sea"},
                                           {"Adverts", "adverts"},     {"GridBox", "gridbox"},
                                           {"Bale", "bale"},           {"Neon", "neon"}};
    for (const auto& row : table)
        if (materialPart == row[0])
            return row[1];
    return "";
}

std::string script(const TrackDesign& design, const TrackLook& look)
{
    const std::string& k = design.key;
    std::ostringstream out;
    out << "// " << design.title << ": surfaces carry baked light in their vertex colours.\n\n";
    unlit(out, k, "Road", "road");
    unlit(out, k, "Kerb", "kerb");
    unlit(out, k, "Edge", "edge");
    unlit(out, k, "Verge", "verge");
    unlit(out, k, "Barrier", "barrier");
    unlit(out, k, "Bridge", "concrete");
    unlit(out, k, "StartLine", "startline");
    unlit(out, k, "Ground", "ground");
    unlit(out, k, "Metal", "metal");
    unlit(out, k, "Glow", "glow");
    unlit(out, k, "Banner", "banner");
    unlit(out, k, "Bark", "bark");
    unlit(out, k, "Leaves", "leaves");
    unlit(out, k, "Rock", "rock");
    unlit(out, k, "Cactus", "cactus");
    unlit(out, k, "Bale", "bale");
    if (look.neonSigns)
        unlit(out, k, "Neon", "neon");
    for (int i = 0; i < 4; ++i)
        unlit(out, k, "Building" + std::to_string(i), "building" + std::to_string(i));
    unlit(out, k, "Roof", "roof");
    // Without culling, the stand's faces show from behind as well as from the front.
    unlit(out, k, "Stand", "stand", "            cull_hardware none\n");
    unlit(out, k, "Adverts", "adverts");
    // Texels with an alpha of 128 or less are dropped outright, so the boxes need no blending or
    // depth sorting.
    unlit(out, k, "GridBox", "gridbox", "            alpha_rejection greater 128\n");
    // Written out by hand because scroll_anim belongs inside the texture unit, while unlit() puts
    // its extra text before it. The speeds are loops per second: at 0.01 the picture wraps
    // sideways once in 100 seconds.
    out << "material " << k
        << "/Sea\n{\n    technique\n    {\n        pass\n        {\n            lighting off\n"
        << "            texture_unit\n            {\n                texture " << k << "_sea.png\n"
        << "                filtering trilinear\n                scroll_anim 0.01 0.006\n            }\n"
        << "        }\n    }\n}\n\n";
    unlit(out, k, "Collision", "");
    unlit(out, k, "CollisionGrass", "");
    unlit(out, k, "RoadInfo", "", "            diffuse 1 1 1\n");
    return out.str();
}
} // namespace TrackMaterials
