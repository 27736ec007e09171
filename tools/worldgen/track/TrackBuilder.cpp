/*
 * Turns one track design into finished files: a zip archive with scene, meshes, materials and
 * textures, a road-point file and two preview pictures. The design becomes a path, whose samples
 * give the road index and the grounded flags that shape the land. Lamps have to reach the light
 * before surface and terrain are baked with it, and the scenery is built last because it needs the
 * terrain. The meshes are then listed by pointer, archived and handed to the preview.
 */
#include "track/TrackBuilder.h"

#include "kit/FileOut.h"
#include "kit/MeshBuilder.h"
#include "kit/ShapeWriter.h"
#include "kit/ZipWriter.h"
#include "track/BakedLight.h"
#include "track/CrossSection.h"
#include "track/RoadIndex.h"
#include "track/RoadPointFile.h"
#include "track/Scenery.h"
#include "track/Terrain.h"
#include "track/TrackLook.h"
#include "track/TrackMaterials.h"
#include "track/TrackPath.h"
#include "track/TrackPlanner.h"
#include "track/TrackPreview.h"
#include "track/TrackSurface.h"
#include "track/TrackTextures.h"

#include <cstdio>
#include <sstream>

using Ogre::Vector3;

namespace
{
// Becomes one node with one entity in the scene file. Track meshes hold world coordinates and sit
// at the origin; the two start posts are modelled round their own foot, so their position matters.
struct SceneEntry
{
    std::string name;     // entity name, unique in the scene
    std::string meshFile; // mesh inside the archive
    Vector3     position; // node position
};

std::string num(float v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// The scene description the race's track loader reads: no XML declaration, the root first.
std::string sceneText(const std::vector<SceneEntry>& entries, const Vector3& lo, const Vector3& hi,
                      const std::string& materialFile)
{
    std::ostringstream out;
    out << "<scene formatVersion=\"1.0\">\n";
    out << "    <scenesize>\n        <minpoint x=\"" << num(lo.x) << "\" y=\"" << num(lo.y) << "\" z=\""
        << num(lo.z) << "\" />\n        <maxpoint x=\"" << num(hi.x) << "\" y=\"" << num(hi.y) << "\" z=\""
        << num(hi.z) << "\" />\n    </scenesize>\n";
    out << "    <environment>\n        <colourAmbient r=\"0.5\" g=\"0.5\" b=\"0.5\" />\n"
        << "        <colourBackground r=\"0.57\" g=\"0.609\" b=\"0.641\" />\n    </environment>\n";
    out << "    <externals>\n        <item type=\"material\">\n            <file name=\"" << materialFile
        << "\" />\n        </item>\n    </externals>\n";
    out << "    <nodes>\n";
    for (const SceneEntry& e : entries)
    {
        out << "        <node name=\"" << e.name << "\">\n";
        out << "            <position x=\"" << num(e.position.x) << "\" y=\"" << num(e.position.y)
            << "\" z=\"" << num(e.position.z) << "\" />\n";
        out << "            <rotation qx=\"0\" qy=\"0\" qz=\"0\" qw=\"1\" />\n";
        out << "            <scale x=\"1\" y=\"1\" z=\"1\" />\n";
        out << "            <entity name=\"" << e.name << "\" meshFile=\"" << e.meshFile << "\" />\n";
        out << "        </node>\n";
    }
    out << "        <node name=\"Sun\">\n            <position x=\"-400\" y=\"400\" z=\"0\" />\n"
        << "            <colourDiffuse r=\"0.35\" g=\"0.35\" b=\"0.38\" />\n        </node>\n";
    out << "    </nodes>\n</scene>\n";
    return out.str();
}

// A small post marking an end of the start line (the race reads only its position).
MeshBuilder flareMesh(const std::string& material)
{
    MeshBuilder mesh(true);
    ShapeWriter w(mesh);
    w.setMaterial(material);
    // The base lies at y = 0 and the box is centred in x and z, so the node's position is the foot
    // of the post.
    w.box(Vector3(-0.15f, 0.0f, -0.15f), Vector3(0.15f, 1.2f, 0.15f));
    return mesh;
}

// The road as a flat white ribbon at height 0, for the small map.
MeshBuilder roadInfoMesh(const TrackPath& path, const std::vector<float>& rings, float halfWidth,
                         const std::string& material)
{
    MeshBuilder mesh(false);
    mesh.material(material);
    uint32_t prevR = 0, prevL = 0;
    // Two vertices per ring, right edge first, and one quad back to the ring before: n rings give
    // n - 1 quads. The last ring is not joined to the first, so the ribbon closes only if the last
    // distance leads back to the start.
    for (size_t i = 0; i < rings.size(); ++i)
    {
        const PathPoint p = path.at(rings[i]);
        Vector3         c(p.position.x, 0.0f, p.position.z);
        // v grows by 1 for 20 m of road, so a ring at 50 m gets v = 2.5; u is 0 on the right edge
        // and 1 on the left.
        const uint32_t  r =
            mesh.vertex(c - p.left * halfWidth, Vector3::UNIT_Y, Ogre::Vector2(0, rings[i] / 20.0f));
        const uint32_t l =
            mesh.vertex(c + p.left * halfWidth, Vector3::UNIT_Y, Ogre::Vector2(1, rings[i] / 20.0f));
        if (i > 0)
            mesh.quad(prevR, r, l, prevL);
        prevR = r;
        prevL = l;
    }
    return mesh;
}
} // namespace

// Keeps a reference to the design, which must outlive the builder. The figures start at zero, so
// stats() before build() reads zeros.
TrackBuilder::TrackBuilder(const TrackDesign& design, int index) : mDesign(design), mIndex(index), mStats{}
{
}

TrackSummary TrackBuilder::build(const std::string& mediaDir)
{
    const std::string& key = mDesign.key;
    const TrackPath    path(mDesign);
    const TrackLook    look = lookFor(mDesign);
    const CrossSection section = crossSectionFor(mDesign, look);

    // One sample per 3 m from the start line; the lap's end is left out because it is the start
    // again. A 100 m path would give 34 samples, at 0 to 99 m.
    std::vector<PathPoint> samples;
    for (float s = 0.0f; s < path.length(); s += 3.0f)
        samples.push_back(path.at(s));
    const RoadIndex   road(samples);
    // Runs parallel to samples: the flag at i belongs to the point at i. A point exactly at
    // bridgeHeight still counts as grounded; with a limit of 4 m, a crest at 9.5 m does not.
    std::vector<bool> grounded(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        grounded[i] = samples[i].position.y <= mDesign.bridgeHeight;

    Scenery    scenery(mDesign, look, section, path, road);
    // The lamp heads are known as soon as the scenery is constructed. They must be added here,
    // since whatever is baked earlier would miss them.
    BakedLight light(look);
    for (const Vector3& head : scenery.lampHeads())
        light.addLamp(head);
    const TrackSurface       surface(mDesign, path, section, light);
    const Terrain            terrain(mDesign, look, section, road, grounded);
    MeshBuilder              collision = surface.collision();
    std::vector<MeshBuilder> groundTiles;
    // The ground beyond the barriers is rough going, like the grass verges.
    collision.material(key + "/CollisionGrass");
    terrain.build(light, groundTiles, collision);
    const MeshBuilder skirt = terrain.skirt(light);
    scenery.build(terrain, light, grounded);

    // Meshes of the scene, in a fixed order.
    std::vector<std::pair<std::string, const MeshBuilder*>> visible;
    // The list holds plain pointers into surface, groundTiles, skirt and scenery, and the preview
    // at the end still reads them. Adding a ground tile or rebuilding the scenery after this point
    // could leave them dangling.
    for (size_t i = 0; i < surface.chunks().size(); ++i)
        visible.emplace_back(key + "_road_" + std::to_string(i), &surface.chunks()[i]);
    for (size_t i = 0; i < groundTiles.size(); ++i)
        visible.emplace_back(key + "_ground_" + std::to_string(i), &groundTiles[i]);
    visible.emplace_back(key + "_skirt", &skirt);
    int tile = 0;
    for (const auto& t : scenery.tiles())
        visible.emplace_back(key + "_scenery_" + std::to_string(tile++), &t.second);
    if (!scenery.sea().empty())
        visible.emplace_back(key + "_sea", &scenery.sea());
    if (!scenery.skyline().empty())
        visible.emplace_back(key + "_skyline", &scenery.skyline());

    ZipWriter               zip;
    std::vector<SceneEntry> entries;
    mStats.visibleTriangles = 0;
    for (const auto& v : visible)
    {
        // Numbers were given before this check, so an empty tile leaves a gap in the mesh names
        // instead of shifting later ones.
        if (v.second->empty())
            continue;
        zip.add(v.first + ".mesh", v.second->serialise(), true);
        entries.push_back(SceneEntry{v.first, v.first + ".mesh", Vector3::ZERO});
        mStats.visibleTriangles += v.second->triangleCount();
    }
    // The two ends of the start line: flare 1 on the driver's right, flare 2 on the left,
    // so the race's first camera looks along the track.
    const PathPoint start = path.at(0.0f);
    // The posts go straight into entries and bypass the list above, so neither the triangle count
    // nor the preview includes them.
    entries.push_back(
        SceneEntry{"StartFlare1", "start_flare1.mesh", start.position - start.left * section.roadHalf});
    entries.push_back(
        SceneEntry{"StartFlare2", "start_flare2.mesh", start.position + start.left * section.roadHalf});
    zip.add("start_flare1.mesh", flareMesh(key + "/Metal").serialise(), true);
    zip.add("start_flare2.mesh", flareMesh(key + "/Metal").serialise(), true);

    // The collision and small-map meshes get no scene entry: they travel in the archive but are
    // not nodes of the scene.
    zip.add(key + ".mesh", collision.serialise(), true);
    mStats.collisionTriangles = collision.triangleCount();
    zip.add(key + "roadinfo.mesh",
            roadInfoMesh(path, surface.rings(), section.roadHalf + section.kerbWidth, key + "/RoadInfo")
                .serialise(),
            true);

    const std::string materialFile = key + ".material";
    zip.add(materialFile, TrackMaterials::script(mDesign, look));
    const TrackTextures textures(mDesign, look);
    for (const auto& f : textures.files())
        zip.add(f.first, f.second, false);
    // The box covers the terrain grid, with fixed heights from -50 to 300 m. The skirt reaches
    // farther out and lies beyond it.
    const Vector3 lo(terrain.minX(), -50.0f, terrain.minZ()), hi(terrain.maxX(), 300.0f, terrain.maxZ());
    zip.add("road.scene", sceneText(entries, lo, hi, materialFile));

    const std::vector<uint8_t> archive = zip.bytes();
    mStats.archiveBytes = archive.size();
    FileOut::write(mediaDir + "/HollowmereScene/" + key + "/zip/road.zip", archive);

    const std::vector<uint8_t> points = RoadPointFile::encode(path, TrackPlanner::roadPointDistances(path));
    mStats.roadPoints = points.size() / RoadPointFile::kRecordSize;
    FileOut::write(mediaDir + "/HollowmereScene/RoadPoint/" + key + "roadpoint.dat", points);

    const TrackPreview preview(mDesign, path, section, textures, visible);
    FileOut::write(mediaDir + "/ChooseMapState/road_preview_" + std::to_string(mIndex) + ".png",
                   preview.outline());
    FileOut::write(mediaDir + "/ChooseMapState/preview_" + std::to_string(mIndex) + ".png", preview.view());

    return TrackPlanner::summarise(mDesign, path);
}
