/*
 * Builds the small OGRE world that driving tests run in, and generates the meshes, particle
 * template and road points they use. The first call to sceneManager creates the OGRE singletons
 * and caches the scene; the builders that need them call it first, so they can be used in any
 * order. Shapes go through a ManualObject and are stored as named meshes, which outlive the
 * scene's contents. Road points are plain geometry and need no OGRE set-up: ovalRoadPoints
 * computes them and writeRoadPoints stores them as binary records.
 */
#include "DrivingTestScene.h"

#include <OgreControllerManager.h>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreParticleEmitter.h>
#include <OgreParticleSystem.h>
#include <OgreParticleSystemManager.h>
#include <OgrePass.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace
{
// Null until sceneManager has finished its set-up; afterwards the one scene manager of the
// process.
Ogre::SceneManager* sScene = nullptr;

// Adds six quads with four vertices of their own each, 24 in all, to the section the caller has
// begun.
void boxFaces(Ogre::ManualObject& object, const Ogre::Vector3& low, const Ogre::Vector3& high)
{
    // The bits of the index pick the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is
    // binary 101, so it is (high.x, low.y, high.z).
    Ogre::Vector3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = Ogre::Vector3((i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z);
    // Each row runs counter-clockwise seen from outside the box, so the faces point outwards.
    // Reordering a row can turn its face inwards.
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& q : quads)
    {
        // Indices count from the start of the section, so each quad is offset by the vertices
        // already there: 0, 4, 8 and so on.
        const Ogre::uint32 base = Ogre::uint32(object.getCurrentVertexCount());
        for (int k : q)
            object.position(c[k]);
        object.quad(base, base + 1, base + 2, base + 3);
    }
}

void makeBox(const std::string& name, const Ogre::Vector3& low, const Ogre::Vector3& high,
             const std::string& material)
{
    // An existing mesh is kept as it is, even if the sizes or material asked for now differ.
    if (Ogre::MeshManager::getSingleton().resourceExists(name))
        return;
    Ogre::ManualObject object(name);
    object.begin(material, Ogre::RenderOperation::OT_TRIANGLE_LIST);
    boxFaces(object, low, high);
    object.end();
    object.convertToMesh(name);
}

// Makes an open tube around the x axis, without side caps. Like makeBox, it keeps a mesh that
// already has the name.
void makeWheel(const std::string& name, float radius, float width)
{
    if (Ogre::MeshManager::getSingleton().resourceExists(name))
        return;
    const int          sides = 16;
    Ogre::ManualObject object(name);
    object.begin("BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST);
    for (int i = 0; i < sides; ++i)
        for (float x : {-width / 2, width / 2})
        {
            // Vertices come in pairs per angle: 2i at -width / 2 and 2i + 1 at +width / 2.
            const float a = Ogre::Math::TWO_PI * i / sides;
            object.position(x, radius * Ogre::Math::Cos(a), radius * Ogre::Math::Sin(a));
        }
    for (int i = 0; i < sides; ++i)
    {
        // The modulo joins the last side to the first: for i = 15, a is 30 and b is 0, which
        // closes the ring.
        const Ogre::uint32 a = 2 * i, b = 2 * ((i + 1) % sides);
        object.quad(a, b, b + 1, a + 1);
    }
    object.end();
    object.convertToMesh(name);
}
} // namespace

Ogre::SceneManager* DrivingTestScene::sceneManager()
{
    if (sScene)
        return sScene;
    // The log manager has to exist before the root, which otherwise makes its own. The last
    // argument of createLog suppresses the output file.
    auto* logs = new Ogre::LogManager();
    logs->createLog("driving-tests.log", true, false, true);
    auto* root = new Ogre::Root("", "", "");
    new Ogre::DefaultHardwareBufferManager();
    new Ogre::DefaultTextureManager();
    // Creates the default materials, among them the "BaseWhite" that the meshes use, and the
    // default settings that give a new material its first technique and pass.
    Ogre::MaterialManager::getSingleton().initialise();
    sScene = root->createSceneManager("DefaultSceneManager", "MySceneManager");
    return sScene;
}

void DrivingTestScene::clearScene()
{
    sceneManager()->clearScene();
}

void DrivingTestScene::makeTestCarMeshes()
{
    sceneManager();
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    // Creating a material under a name already taken throws, so repeated calls skip this.
    if (!materials.resourceExists("TestCoupe/Paint"))
    {
        Ogre::MaterialPtr paint = materials.create("TestCoupe/Paint", Ogre::RGN_DEFAULT);
        paint->getTechnique(0)->getPass(0)->createTextureUnitState("stock.png")->setName("bodymask");
    }
    makeBox("cube.mesh", Ogre::Vector3(-0.5f), Ogre::Vector3(0.5f), "BaseWhite");
    makeBox("TestCoupeBody.mesh", Ogre::Vector3(-0.85f, -0.55f, -2.2f), Ogre::Vector3(0.85f, 0.55f, 2.2f),
            "TestCoupe/Paint");
    makeWheel("TestCoupe_Wheell.mesh", 0.33f, 0.22f);
    makeWheel("TestCoupe_Wheelr.mesh", 0.33f, 0.22f);
}

void DrivingTestScene::makeGround(const std::string& meshName, float halfSize, float y, int tiles)
{
    std::vector<Ogre::Vector3> corners;
    // With halfSize 1000 and 8 tiles a tile is 250 wide; the first spans -1000 to -750 and the
    // square has 128 triangles.
    const float                tile = 2 * halfSize / tiles;
    for (int i = 0; i < tiles; ++i)
        for (int j = 0; j < tiles; ++j)
        {
            const float x0 = -halfSize + i * tile, z0 = -halfSize + j * tile, x1 = x0 + tile, z1 = z0 + tile;
            // Counter-clockwise seen from above, so the faces look up.
            corners.insert(corners.end(), {{x0, y, z0}, {x0, y, z1}, {x1, y, z1}});
            // Shares the diagonal from (x0, z0) to (x1, z1) with the first triangle, leaving no
            // gap in the tile.
            corners.insert(corners.end(), {{x0, y, z0}, {x1, y, z1}, {x1, y, z0}});
        }
    makeTriangles(meshName, corners);
}

void DrivingTestScene::makeTriangles(const std::string& meshName, const std::vector<Ogre::Vector3>& corners)
{
    sceneManager();
    // Replaces a mesh of the same name, unlike makeBox and makeWheel, so a test can build new
    // ground under an old name.
    if (Ogre::MeshManager::getSingleton().resourceExists(meshName))
        Ogre::MeshManager::getSingleton().remove(meshName, Ogre::RGN_DEFAULT);
    Ogre::ManualObject object(meshName);
    object.begin("BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST);
    for (size_t i = 0; i < corners.size(); ++i)
        object.position(corners[i]);
    // Corners are not shared between triangles. Testing i + 2 against the size avoids unsigned
    // underflow on an empty list, and one or two left-over corners form no triangle.
    for (size_t i = 0; i + 2 < corners.size(); i += 3)
        object.triangle(Ogre::uint32(i), Ogre::uint32(i + 1), Ogre::uint32(i + 2));
    object.end();
    object.convertToMesh(meshName);
}

void DrivingTestScene::enableParticles()
{
    sceneManager();
    static bool pluginLoaded = false;
    if (pluginLoaded)
        return;
    Ogre::Root::getSingleton().loadPlugin(std::string(ZV_OGRE_PLUGIN_DIR) + "/Plugin_ParticleFX");
    // Root::initialise would make these; there is no render system to initialise.
    if (!Ogre::ControllerManager::getSingletonPtr())
        new Ogre::ControllerManager();
    Ogre::ParticleSystemManager::getSingleton()._initialise();
    // Set last, so if a step above throws, the next call tries again.
    pluginLoaded = true;
}

void DrivingTestScene::addExhaustTemplate()
{
    enableParticles();
    Ogre::ParticleSystemManager& particles = Ogre::ParticleSystemManager::getSingleton();
    if (particles.getTemplate("ExhaustFire"))
        return;
    Ogre::ParticleSystem* fire = particles.createTemplate("ExhaustFire", Ogre::RGN_DEFAULT);
    // The "Point" emitter type comes from the plugin, which is why enableParticles runs first.
    fire->addEmitter("Point")->setEmissionRate(60);
}

// Does not set up OGRE itself, so it has to follow a call that did, such as addExhaustTemplate.
void DrivingTestScene::removeExhaustTemplate()
{
    Ogre::ParticleSystemManager::getSingleton().removeTemplate("ExhaustFire");
}

// Changes the directory of the whole process, so relative paths opened later resolve there.
void DrivingTestScene::enterTestData()
{
    if (chdir(ZV_TEST_DATA_DIR) != 0)
        throw std::runtime_error("no test data directory " ZV_TEST_DATA_DIR);
}

std::vector<RoadPoint> DrivingTestScene::ovalRoadPoints(float straightLength, float radius, float spacing,
                                                        float height)
{
    // The lap starts at the middle of the straight at x = +radius, heading +z.
    const float half = straightLength / 2, arc = Ogre::Math::PI * radius;
    // With straightLength 100 and radius 50, half is 50, arc about 157.08 and lap about 514.16.
    const float lap = 2 * straightLength + 2 * arc;
    auto        at = [&](float s, Ogre::Vector3& position, Ogre::Vector3& direction)
    {
        // Each section takes its length off s before the next is tried, so s is measured from the
        // start of the section. On that lap s = 300 becomes 250, then 92.92, which lies on the far
        // straight at z = 50 - 92.92 = -42.92.
        s = std::fmod(s, lap);
        if (s < half)
        {
            position = {radius, height, s};
            direction = Ogre::Vector3::UNIT_Z;
            return;
        }
        s -= half;
        if (s < arc)
        {
            // Arc length over radius gives the angle in radians; the direction is the unit tangent
            // at that angle.
            const float a = s / radius;
            position = {radius * Ogre::Math::Cos(a), height, half + radius * Ogre::Math::Sin(a)};
            direction = {-Ogre::Math::Sin(a), 0, Ogre::Math::Cos(a)};
            return;
        }
        s -= arc;
        if (s < straightLength)
        {
            position = {-radius, height, half - s};
            direction = Ogre::Vector3::NEGATIVE_UNIT_Z;
            return;
        }
        s -= straightLength;
        if (s < arc)
        {
            const float a = s / radius;
            position = {-radius * Ogre::Math::Cos(a), height, -half - radius * Ogre::Math::Sin(a)};
            direction = {Ogre::Math::Sin(a), 0, -Ogre::Math::Cos(a)};
            return;
        }
        s -= arc;
        position = {radius, height, -half + s};
        direction = Ogre::Vector3::UNIT_Z;
    };
    std::vector<RoadPoint> points;
    // Spacing must be above zero or the loop does not end. The first point lies one spacing past
    // the start, and the limit keeps the last at least half a spacing short of it: a spacing of 10
    // on that lap gives 50 points, from 10 to 500.
    for (float s = spacing; s < lap - spacing / 2; s += spacing)
    {
        RoadPoint point;
        at(s, point.position, point.direction);
        // On the far straight the direction is exactly opposite to +z, where the shortest rotation
        // has no unique axis. The fallback axis makes it a half turn about the vertical.
        point.orientation = Ogre::Vector3::UNIT_Z.getRotationTo(point.direction, Ogre::Vector3::UNIT_Y);
        point.distance = s;
        points.push_back(point);
    }
    return points;
}

void DrivingTestScene::writeRoadPoints(const std::string& path, const std::vector<RoadPoint>& points)
{
    std::ofstream file(path, std::ios::binary);
    for (const RoadPoint& point : points)
    {
        // Records follow each other without a header or separator, so the position in the file
        // alone tells them apart.
        unsigned char record[RoadPoint::kRecordSize];
        point.toBytes(record);
        file.write(reinterpret_cast<const char*>(record), sizeof record);
    }
}
