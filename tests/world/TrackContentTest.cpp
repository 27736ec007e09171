// The ten tracks as the race finds them: archives, scenes, meshes, materials, road points
// and start grids.
#include "WorldContent.h"

#include <OgreImage.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>
#include <set>

using WorldContent::RoadPoint;
using WorldContent::Triangle;

namespace
{
// One scene node that has both an entity and a position. The position is the node's own, as
// written in the scene file.
struct SceneEntity
{
    std::string   name, mesh;
    Ogre::Vector3 position;
};

// One loaded track: its group, its scene entities and the start line ends.
class TrackContentTest : public ::testing::TestWithParam<std::string>
{
protected:
    // The archive has to be open as a resource group before readScene(), which fetches road.scene
    // out of that group. A failed assertion in readScene() ends only that method, so the fields it
    // had not reached stay empty.
    void SetUp() override
    {
        WorldContent::startOgre();
        key = GetParam();
        group = "RS_" + key;
        WorldContent::openGroup(WorldContent::media() + "/HollowmereScene/" + key + "/zip/road.zip", "Zip",
                                group);
        readScene();
    }
    // Runs after each test, so every test of every track opens its archive anew.
    void TearDown() override { WorldContent::closeGroup(group); }

    // Parses road.scene into the fields below. The raw text is kept as well, because the parsed
    // document no longer tells whether anything stood before the root element.
    void readScene()
    {
        sceneText =
            Ogre::ResourceGroupManager::getSingleton().openResource("road.scene", group)->getAsString();
        TiXmlDocument doc;
        doc.Parse(sceneText.c_str());
        ASSERT_FALSE(doc.Error()) << doc.ErrorDesc();
        root = doc.RootElement() ? doc.RootElement()->Value() : "";
        // Only these four names can enter the set, so a size of four means that each section is
        // there.
        for (const char* name : {"scenesize", "environment", "externals", "nodes"})
            if (doc.RootElement() && doc.RootElement()->FirstChildElement(name))
                sections.insert(name);
        const TiXmlElement* nodes =
            doc.RootElement() ? doc.RootElement()->FirstChildElement("nodes") : nullptr;
        // Nodes without an entity or without a position are passed over and do not appear in the
        // entity list.
        for (const TiXmlElement* n = nodes ? nodes->FirstChildElement() : nullptr; n;
             n = n->NextSiblingElement())
        {
            const TiXmlElement* e = n->FirstChildElement("entity");
            const TiXmlElement* p = n->FirstChildElement("position");
            if (!e || !p)
                continue;
            // A query for a missing attribute leaves its variable alone, so an absent coordinate
            // counts as zero.
            double x = 0, y = 0, z = 0;
            p->QueryDoubleAttribute("x", &x);
            p->QueryDoubleAttribute("y", &y);
            p->QueryDoubleAttribute("z", &z);
            SceneEntity s{e->Attribute("name"), e->Attribute("meshFile"),
                          Ogre::Vector3(float(x), float(y), float(z))};
            // The race's rule: "start_flare" and then "1", else "2", anywhere in the name.
            if (s.mesh.find("start_flare") != std::string::npos)
            {
                // The order matters: a name holding both digits goes to the first list. A mesh
                // called "start_flare_12" would count as flare 1, and so would a name whose only 1
                // stands before "start_flare".
                if (s.mesh.find('1') != std::string::npos)
                    flares1.push_back(s.position);
                else if (s.mesh.find('2') != std::string::npos)
                    flares2.push_back(s.position);
            }
            entities.push_back(s);
        }
    }

    // The driving direction across the start line, from the flares (flare 1 on the right).
    Ogre::Vector3 lineForward() const
    {
        // The vector d points from the left end to the right end, and turning it a quarter about
        // the vertical gives the way ahead. With flare 1 at +x of flare 2, d is (w, 0, 0) and the
        // result is (0, 0, -1). Height is dropped, so the direction is level even if the flares
        // are not. at() throws when a flare is missing, which fails the test instead of reading
        // past an empty list.
        const Ogre::Vector3 d = flares1.at(0) - flares2.at(0);
        return Ogre::Vector3(d.z, 0, -d.x).normalisedCopy();
    }
    Ogre::Vector3 lineMiddle() const { return 0.5f * (flares1.at(0) + flares2.at(0)); }

    // Gathers the drivable surface from two filters: the mesh name must contain "_road_", and
    // within such a mesh only submeshes with the track's Road material count. Other submeshes of
    // the same mesh stay out.
    std::vector<Triangle> roadSurface() const
    {
        std::vector<Triangle> out;
        for (const SceneEntity& e : entities)
            if (e.mesh.find("_road_") != std::string::npos)
            {
                const auto t = WorldContent::triangles(e.mesh, group, key + "/Road");
                out.insert(out.end(), t.begin(), t.end());
            }
        return out;
    }

    std::string                key, group, sceneText, root;
    // Section names found under the root element, out of the four that readScene() looks for.
    std::set<std::string>      sections;
    std::vector<SceneEntity>   entities;
    // Positions of the start line's right end and left end. They are lists so that a test can tell
    // a missing flare from a doubled one.
    std::vector<Ogre::Vector3> flares1, flares2;
};

} // namespace

// Checks what the other tests of this fixture lean on: lineForward() and lineMiddle() need one
// flare of each kind.
TEST_P(TrackContentTest, SceneHasTheLoadersLayoutAndTwoStartFlares)
{
    EXPECT_EQ(0u, sceneText.find("<scene")) << "the root element must come first";
    EXPECT_EQ("scene", root);
    EXPECT_EQ(4u, sections.size());
    ASSERT_EQ(1u, flares1.size());
    ASSERT_EQ(1u, flares2.size());
    // The flares mark the two ends of the start line across a road at least 12 m wide.
    const float width = (flares1[0] - flares2[0]).length();
    EXPECT_GE(width, 12.0f);
    EXPECT_LE(width, 20.0f);
    // insert() reports false in its second member when the name was already there, which is how a
    // duplicate is found.
    std::set<std::string> names;
    for (const SceneEntity& e : entities)
        EXPECT_TRUE(names.insert(e.name).second) << "entity name used twice: " << e.name;
}

TEST_P(TrackContentTest, EveryMeshAndMaterialItNamesLoads)
{
    size_t                   visible = 0;
    // These two are loaded whether or not the scene names them.
    std::vector<std::string> meshes = {key + ".mesh", key + "roadinfo.mesh"};
    for (const SceneEntity& e : entities)
        meshes.push_back(e.mesh);
    std::set<std::string> materials;
    for (const std::string& name : meshes)
    {
        Ogre::MeshPtr mesh;
        // A mesh that cannot be loaded ends the test for this track, since the loop below needs
        // its submeshes.
        ASSERT_NO_THROW(mesh = Ogre::MeshManager::getSingleton().load(name, group)) << name;
        for (unsigned s = 0; s < mesh->getNumSubMeshes(); ++s)
        {
            const std::string material = mesh->getSubMesh(s)->getMaterialName();
            EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists(material, group))
                << name << " uses " << material;
            // A set, so that a material shared by many submeshes has its pictures loaded once.
            materials.insert(material);
            // Counts triangles, three indices each, for every placed entity: a mesh placed twice
            // counts twice, as it does when drawn. The flares, the collision mesh and the roadinfo
            // mesh are left out of the budget.
            if (name.find("start_flare") == std::string::npos && name != key + ".mesh" &&
                name != key + "roadinfo.mesh")
                visible += mesh->getSubMesh(s)->indexData->indexCount / 3;
        }
    }
    // A material that was reported missing above gives a null pointer here and is skipped.
    for (const std::string& m : materials)
        if (auto material = Ogre::MaterialManager::getSingleton().getByName(m, group))
            WorldContent::expectTexturesLoad(material, group);
    // Software rendering budget of a whole track scene.
    EXPECT_LT(visible, 150000u);
    // The lower bound catches a scene that loads without errors but has almost nothing in it.
    EXPECT_GT(visible, 10000u) << "scenery missing";
}

// Walks the points in file order and compares each with its neighbours, with the stored direction
// and orientation, and with the collision mesh below it.
TEST_P(TrackContentTest, RoadPointsFollowTheRoadAndSitOnTheCollisionMesh)
{
    const std::vector<RoadPoint> points = WorldContent::roadPoints(key);
    ASSERT_GE(points.size(), 50u);
    // No material is given, so all submeshes of the collision mesh count as ground here, the
    // verges as well as the road if they are in it.
    const std::vector<Triangle> ground = WorldContent::triangles(key + ".mesh", group);
    ASSERT_FALSE(ground.empty());
    const Ogre::Vector3 start = lineMiddle();
    // The first point lies just after the start line, the lap closes back over it.
    EXPECT_GT(lineForward().dotProduct(points.front().position - start), 0.0f);
    // Both ends of the list must lie near the line. Together with the spacing check in the loop,
    // this leaves no gap of more than 20 m around the lap.
    EXPECT_LT((points.front().position - start).length(), 20.0f);
    EXPECT_LT((points.back().position - start).length(), 20.0f);
    for (size_t i = 0; i < points.size(); ++i)
    {
        const RoadPoint& p = points[i];
        SCOPED_TRACE("road point " + std::to_string(i));
        EXPECT_EQ(0u, p.passBits);
        if (i > 0)
        {
            // Distance must grow strictly, so two points at the same distance fail as well.
            EXPECT_GT(p.distance, points[i - 1].distance);
            EXPECT_LE((p.position - points[i - 1].position).length(), 20.0f);
        }
        // The road's tangent here, from the neighbours (the start line closes the loop).
        const Ogre::Vector3 prev = i > 0 ? points[i - 1].position : start;
        // For the first point the tangent runs from the line's middle to the second point, for the
        // last one from the point before it to the line's middle. Points in between use both
        // neighbours, which evens out a bend.
        const Ogre::Vector3 next = i + 1 < points.size() ? points[i + 1].position : start;
        const Ogre::Vector3 tangent = (next - prev).normalisedCopy();
        EXPECT_NEAR(1.0f, p.direction.length(), 1e-3f);
        // The direction is normalised again so that a small error in its length, checked just
        // above, does not shift the angle. The cosine of 20 degrees is about 0.94, and a larger
        // dot product means a smaller angle.
        EXPECT_GT(p.direction.normalisedCopy().dotProduct(tangent),
                  std::cos(Ogre::Degree(20).valueRadians()));
        // A reset car stands upright, nose along the road.
        EXPECT_GT((p.orientation * Ogre::Vector3::UNIT_Y).y, 0.9f);
        // The car's nose is its local +z axis, and +y is its roof.
        EXPECT_GT((p.orientation * Ogre::Vector3::UNIT_Z).dotProduct(p.direction),
                  std::cos(Ogre::Degree(20).valueRadians()));
        // dropTo() gives -1 when it finds nothing within the metre, so any value from zero up
        // means there is ground below.
        const float drop = WorldContent::dropTo(ground, p.position, 1.0f);
        EXPECT_GE(drop, 0.0f) << "no ground within 1 m below " << p.position;
    }
    EXPECT_GT(points.front().distance, 0.0f);
}

// Takes the four start slots from the profile and holds them against the scene of the same track,
// so it fails when either changes without the other.
TEST_P(TrackContentTest, StartSlotsStandOnTheRoadBehindTheLine)
{
    const auto                        tracks = WorldContent::trackElements(ZV_SOURCE_PROFILE);
    const WorldContent::TrackElement* t = nullptr;
    // t points into the tracks vector, which therefore has to live until the end of the test.
    for (const auto& e : tracks)
        if (e.key == key)
            t = &e;
    ASSERT_NE(nullptr, t) << "no track element " << key;
    // Only the road surface is used, not the whole collision mesh, so a slot beside the road
    // fails.
    const std::vector<Triangle> road = roadSurface();
    ASSERT_FALSE(road.empty());
    for (int s = 0; s < 4; ++s)
    {
        SCOPED_TRACE("slot " + std::to_string(s));
        const Ogre::Vector3 p = t->slots[s];
        // Signed distance along the driving direction: a slot 10 m behind the line gives -10,
        // which lies inside the allowed range of -80 to -3. The direction is level, so a
        // difference in height adds nothing.
        const float         along = lineForward().dotProduct(p - lineMiddle());
        EXPECT_LT(along, -3.0f) << "in front of the start line";
        EXPECT_GT(along, -80.0f);
        EXPECT_GE(WorldContent::dropTo(road, p, 1.0f), 0.0f) << "not above the road surface";
        const Ogre::Quaternion& q = t->slotOrientations[s];
        EXPECT_NEAR(1.0f, q.Norm(), 1e-3f);
        // A limit of 0.95 allows a tilt of about 18 degrees, enough for a sloping road.
        EXPECT_GT((q * Ogre::Vector3::UNIT_Y).y, 0.95f);
        EXPECT_GT((q * Ogre::Vector3::UNIT_Z).dotProduct(lineForward()),
                  std::cos(Ogre::Degree(20).valueRadians()));
        // Comparing with the earlier slots only covers each pair once, six pairs for four slots.
        for (int o = 0; o < s; ++o)
            EXPECT_GT((t->slots[o] - p).length(), 5.0f) << "overlaps slot " << o;
    }
}

// The world's edge from the start line: every way round, a ray just below the horizon from
// a driver's eye height meets the ground, the sea or scenery, never the sky.
TEST_P(TrackContentTest, GroundReachesTheHorizonFromTheStartLine)
{
    // Holds every scene mesh except the flares, which only mark the line and must not count as
    // scenery.
    std::vector<Triangle> world;
    for (const SceneEntity& e : entities)
        if (e.mesh.find("start_flare") == std::string::npos)
        {
            // The triangles come in the mesh's own coordinates, and the entity's position is not
            // added.
            const auto t = WorldContent::triangles(e.mesh, group);
            world.insert(world.end(), t.begin(), t.end());
        }
    const std::vector<RoadPoint> points = WorldContent::roadPoints(key);
    ASSERT_FALSE(points.empty());
    const Ogre::Vector3 eye = points.front().position + Ogre::Vector3(0, 1.5f, 0);
    // The horizontal part of the direction has length one, so this is the slope itself. From 1.5 m
    // above level ground the ray comes down after 1.5 / 0.004 = 375 m, so land that ends sooner
    // leaves the ray open unless something stands in its way.
    const float         pitch = -0.004f; // about a quarter of a degree down
    int                 open = 0;
    for (int k = 0; k < 72; ++k)
    {
        // 72 rays are 5 degrees apart.
        const float         a = k * 2.0f * 3.14159265f / 72.0f;
        const Ogre::Vector3 dir(std::cos(a), pitch, std::sin(a));
        bool                hit = false;
        // The search stops at the first triangle hit, because it only matters that there is one,
        // not which is nearest.
        for (size_t i = 0; i < world.size() && !hit; ++i)
        {
            // Moller-Trumbore, both faces.
            const Triangle&     t = world[i];
            const Ogre::Vector3 e1 = t.b - t.a, e2 = t.c - t.a, pv = dir.crossProduct(e2);
            const float         det = e1.dotProduct(pv);
            // A determinant near zero means that the ray runs parallel to the triangle or that the
            // triangle has no area. Skipping it avoids the division below.
            if (std::fabs(det) < 1e-9f)
                continue;
            const Ogre::Vector3 tv = eye - t.a;
            const float         u = tv.dotProduct(pv) / det;
            if (u < 0.0f || u > 1.0f)
                continue;
            const Ogre::Vector3 qv = tv.crossProduct(e1);
            const float         v = dir.dotProduct(qv) / det;
            // The last term is the distance along the ray. It must be positive, or triangles
            // behind the eye would count as hits.
            hit = v >= 0.0f && u + v <= 1.0f && e2.dotProduct(qv) / det > 0.0f;
        }
        // Every open ray is counted, but only the first three are printed, so a missing edge does
        // not flood the log.
        if (!hit && open++ < 3)
            ADD_FAILURE() << "sky below the horizon looking " << dir;
    }
    EXPECT_EQ(0, open);
}

// Buildings wear painted facades (rows of windows, doors), not plain colour.
TEST_P(TrackContentTest, EveryBuildingHasATexturedFacade)
{
    // Building submeshes are found by "/Building" in their material name. For each one only the
    // first texture of the first pass is examined.
    for (const SceneEntity& e : entities)
    {
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().load(e.mesh, group);
        for (unsigned s = 0; s < mesh->getNumSubMeshes(); ++s)
        {
            const std::string name = mesh->getSubMesh(s)->getMaterialName();
            if (name.find("/Building") == std::string::npos)
                continue;
            SCOPED_TRACE(name);
            Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(name, group);
            ASSERT_TRUE(m);
            const Ogre::Pass* pass = m->getTechnique(0)->getPass(0);
            ASSERT_GE(pass->getNumTextureUnitStates(), 1u) << "untextured building";
            Ogre::Image facade;
            ASSERT_NO_THROW(facade.load(pass->getTextureUnitState(0)->getTextureName(), group));
            // Windows against the wall: the picture's brightness varies a good deal.
            float lo = 1.0f, hi = 0.0f;
            // Every second pixel in each direction is enough for the range and costs a quarter of
            // the reads.
            for (size_t y = 0; y < facade.getHeight(); y += 2)
                for (size_t x = 0; x < facade.getWidth(); x += 2)
                {
                    const Ogre::ColourValue c = facade.getColourAt(x, y, 0);
                    // Weighted brightness. The weights add up to one, so it stays between 0 and 1
                    // for colours in that range.
                    const float             l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
                    lo = std::min(lo, l);
                    hi = std::max(hi, l);
                }
            // An evenly coloured picture gives a difference of zero.
            EXPECT_GT(hi - lo, 0.25f) << "a plain facade";
        }
    }
}

// Runs each TEST_P above once per track. The test framework accepts only letters, digits and
// underscores in these names, and the keys fit: "7_1024" becomes "Track_7_1024".
INSTANTIATE_TEST_SUITE_P(Tracks, TrackContentTest, ::testing::ValuesIn(WorldContent::trackKeys()),
                         [](const ::testing::TestParamInfo<std::string>& info)
                         { return "Track_" + info.param; });

TEST(TrackPreviewTest, EveryTrackHasItsTwoPictures)
{
    WorldContent::startOgre();
    WorldContent::openGroup(WorldContent::media() + "/ChooseMapState", "FileSystem", "RS_ChooseMapState");
    for (int i = 1; i <= 10; ++i)
        for (const std::string prefix : {"road_preview_", "preview_"})
        {
            Ogre::Image image;
            ASSERT_NO_THROW(image.load(prefix + std::to_string(i) + ".png", "RS_ChooseMapState"))
                << prefix << i;
            EXPECT_GE(image.getWidth(), 128u);
        }
    WorldContent::closeGroup("RS_ChooseMapState");
}

// The aerial pictures look down at the circuit from high up: sky colour anywhere in them is
// the void past the world's edge. The rasteriser clears to a gradient from the top row down.
TEST(TrackPreviewTest, AerialViewsShowNoSky)
{
    // Rebuilds the colour that the cleared background would have in each row and counts the pixels
    // that match it.
    WorldContent::startOgre();
    WorldContent::openGroup(WorldContent::media() + "/ChooseMapState", "FileSystem", "RS_ChooseMapState");
    for (int i = 1; i <= 10; ++i)
    {
        SCOPED_TRACE(i);
        // The night estate (the seventh) is shown under its night sky.
        const bool              night = i == 7;
        const Ogre::ColourValue top =
            night ? Ogre::ColourValue(0.01f, 0.02f, 0.1f) : Ogre::ColourValue(0.36f, 0.55f, 0.82f);
        const Ogre::ColourValue horizon =
            night ? Ogre::ColourValue(0.05f, 0.07f, 0.2f) : Ogre::ColourValue(0.78f, 0.84f, 0.9f);
        Ogre::Image image;
        ASSERT_NO_THROW(image.load("preview_" + std::to_string(i) + ".png", "RS_ChooseMapState"));
        const int w = int(image.getWidth()), h = int(image.getHeight());
        int       sky = 0;
        // A border of three pixels is left out on every side.
        for (int y = 3; y < h - 3; ++y)
        {
            // k runs from almost 0 in the top row to almost 1 in the bottom row, taken at pixel
            // centres. In a picture 256 high, row 127 gives k = 0.498, and the day sky's red there
            // is 0.36 * 0.502 + 0.78 * 0.498, about 0.57.
            const float             k = (y + 0.5f) / h;
            const Ogre::ColourValue clear = top * (1.0f - k) + horizon * k;
            for (int x = 3; x < w - 3; ++x)
            {
                const Ogre::ColourValue c = image.getColourAt(x, y, 0);
                // All three channels must be close. The tolerance of 0.02 is about five steps of
                // an 8-bit channel, which absorbs rounding in the stored picture.
                if (std::fabs(c.r - clear.r) < 0.02f && std::fabs(c.g - clear.g) < 0.02f &&
                    std::fabs(c.b - clear.b) < 0.02f)
                    ++sky;
            }
        }
        // Fewer than one pixel in a hundred may match, since scenery can have such a colour by
        // chance. For 512 by 512 pixels the limit is 2621.
        EXPECT_LT(sky, w * h / 100) << "pixels of sky in the aerial view";
    }
    WorldContent::closeGroup("RS_ChooseMapState");
}

// Ten worlds, not five alike: the ground as the race draws it (its baked vertex colour times
// its detail picture) has a mean colour of its own on every track.
TEST(TrackGroundTest, EveryTracksGroundDiffersFromEveryOthers)
{
    WorldContent::startOgre();
    std::vector<std::pair<std::string, Ogre::ColourValue>> grounds;
    for (const std::string& key : WorldContent::trackKeys())
    {
        // A group name different from the fixture's, because openGroup() does nothing for a name
        // that is already open.
        const std::string group = "RS_Ground_" + key;
        WorldContent::openGroup(WorldContent::media() + "/HollowmereScene/" + key + "/zip/road.zip", "Zip",
                                group);
        Ogre::StringVectorPtr meshes =
            Ogre::ResourceGroupManager::getSingleton().findResourceNames(group, key + "_ground_*.mesh");
        // Each mesh's mean is weighted by its vertex count, so a small mesh does not count as much
        // as a large one. 100 vertices at 0.2 and 300 at 0.6 give 0.5, not 0.4.
        double sum[3] = {0, 0, 0};
        size_t total = 0;
        for (const std::string& mesh : *meshes)
        {
            size_t                  count = 0;
            const Ogre::ColourValue c = WorldContent::meanVertexColour(mesh, group, key + "/Ground", count);
            sum[0] += c.r * count;
            sum[1] += c.g * count;
            sum[2] += c.b * count;
            total += count;
        }
        // Also keeps the divisions by total below away from zero.
        ASSERT_GT(total, 1000u) << key << ": no ground";
        Ogre::Image detail;
        ASSERT_NO_THROW(detail.load(key + "_ground.png", group));
        Ogre::ColourValue mean(0, 0, 0);
        for (size_t y = 0; y < detail.getHeight(); y += 2)
            for (size_t x = 0; x < detail.getWidth(); x += 2)
                mean += detail.getColourAt(x, y, 0);
        // The divisor equals the number of sampled pixels for even sides: 256 by 256 gives 128 *
        // 128.
        mean /= float((detail.getHeight() / 2) * (detail.getWidth() / 2));
        // Multiplying the two means channel by channel stands in for the mean of the drawn
        // product.
        grounds.emplace_back(key,
                             Ogre::ColourValue(float(sum[0] / total) * mean.r, float(sum[1] / total) * mean.g,
                                               float(sum[2] / total) * mean.b));
        WorldContent::closeGroup(group);
    }
    // Each pair is compared once, 45 pairs for ten tracks.
    for (size_t i = 0; i < grounds.size(); ++i)
        for (size_t j = i + 1; j < grounds.size(); ++j)
        {
            const Ogre::ColourValue a = grounds[i].second, b = grounds[j].second;
            // Straight distance between the two colours. The limit of 0.025 is a little over six
            // steps of an 8-bit channel if only one channel differs.
            const float             d =
                std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
            EXPECT_GT(d, 0.025f) << grounds[i].first << " and " << grounds[j].first
                                 << " share a ground colour (" << a.r << " " << a.g << " " << a.b << " / "
                                 << b.r << " " << b.g << " " << b.b << ")";
        }
}

TEST(SkyTest, CloudySkyLoadsWithItsPicture)
{
    // CommonRes holds the GUI's and the effects' scripts too; only the sky's is parsed here.
    WorldContent::startOgre();
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    // The group is never initialised, since that would parse every script in the folder. Adding
    // the location is enough for files to be opened by name.
    rgm.addResourceLocation(WorldContent::media() + "/CommonRes", "FileSystem", "RS_SkyCheck");
    Ogre::DataStreamPtr script = rgm.openResource("CloudySky.material", "RS_SkyCheck");
    Ogre::MaterialManager::getSingleton().parseScript(script, "RS_SkyCheck");
    Ogre::MaterialPtr sky = Ogre::MaterialManager::getSingleton().getByName("CloudySky", "RS_SkyCheck");
    ASSERT_TRUE(sky);
    WorldContent::expectTexturesLoad(sky, "RS_SkyCheck");
    rgm.destroyResourceGroup("RS_SkyCheck");
}
