#include "HudMeshes.h"

#include "HudLayout.h"

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreRoot.h>
#include <OgreSubMesh.h>

#include <cmath>
#include <memory>
#include <vector>

using Ogre::Vector3;

namespace
{
constexpr float kPi = 3.14159265358979f;

// OGRE with memory-only buffers, for as long as the meshes are being built.
class HeadlessOgre
{
public:
    HeadlessOgre()
    {
        mLogs = std::make_unique<Ogre::LogManager>();
        mLogs->createLog("hudart.log", true, false, true);
        mRoot = std::make_unique<Ogre::Root>("", "", "");
        mBuffers = std::make_unique<Ogre::DefaultHardwareBufferManager>();
        Ogre::MaterialManager::getSingleton().initialise();
    }

private:
    // The root goes before the buffer manager that its meshes' buffers come from.
    std::unique_ptr<Ogre::LogManager>                   mLogs;    // quiet log, no file
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> mBuffers; // vertex and index buffers in memory
    std::unique_ptr<Ogre::Root>                         mRoot;    // no render system
};

// Turns the object's sections into a mesh whose sub-meshes use the given materials, and saves it.
void save(Ogre::ManualObject& object, const std::vector<std::string>& materials, const std::string& path)
{
    Ogre::MeshPtr mesh = object.convertToMesh(object.getName());
    for (size_t i = 0; i < materials.size() && i < mesh->getNumSubMeshes(); ++i)
    {
        // A sub-mesh keeps only the name of a material that exists; the real one is the game's.
        Ogre::MaterialManager& manager = Ogre::MaterialManager::getSingleton();
        if (!manager.resourceExists(materials[i], Ogre::RGN_DEFAULT))
            manager.create(materials[i], Ogre::RGN_DEFAULT);
        mesh->getSubMesh(static_cast<unsigned short>(i))->setMaterialName(materials[i]);
    }
    Ogre::MeshSerializer().exportMesh(mesh.get(), path);
    Ogre::MeshManager::getSingleton().remove(mesh);
}

// The nitrous ring: the dial's sweep from speed 0 clockwise, u along the sweep, v from the
// outer edge (0) to the inner one (1), facing the camera (+Z).
void energyRing(const std::string& folder)
{
    const int          steps = 96;
    const float        inner = HudLayout::gaugeUnits(HudLayout::kGaugeInner);
    const float        outer = HudLayout::gaugeUnits(HudLayout::kGaugeOuter);
    Ogre::ManualObject ring("EnergyCirque");
    ring.begin("BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST);
    for (int i = 0; i <= steps; ++i)
    {
        const float u = static_cast<float>(i) / steps;
        const float a = (HudLayout::kSweepStart - HudLayout::kSweep * u) * kPi / 180.0f;
        for (int edge = 0; edge < 2; ++edge)
        {
            const float r = edge == 0 ? outer : inner;
            ring.position(r * std::cos(a), r * std::sin(a), 0.0f);
            ring.normal(Vector3::UNIT_Z);
            ring.textureCoord(u, static_cast<float>(edge));
        }
    }
    for (int i = 0; i < steps; ++i)
    {
        const Ogre::uint32 o = 2 * i, in = o + 1, o2 = o + 2, in2 = o + 3;
        ring.triangle(o, in, o2);
        ring.triangle(in, in2, o2);
    }
    ring.end();
    save(ring, {"SPStateMaterial/Energy"}, folder + "/EnergyCirque.mesh");
}

// The small map's disc; the map texture's square fills it edge to edge.
void mapDisc(const std::string& folder)
{
    const int          steps = 72;
    const float        radius = HudLayout::mapUnits(HudLayout::kMapDiscRadius);
    Ogre::ManualObject disc("SmallMapCircle");
    disc.begin("BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST);
    disc.position(0, 0, 0);
    disc.normal(Vector3::UNIT_Z);
    disc.textureCoord(0.5f, 0.5f);
    for (int i = 0; i <= steps; ++i)
    {
        const float a = 2.0f * kPi * i / steps;
        disc.position(radius * std::cos(a), radius * std::sin(a), 0.0f);
        disc.normal(Vector3::UNIT_Z);
        disc.textureCoord(0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a));
    }
    for (int i = 0; i < steps; ++i)
        disc.triangle(0, i + 1, i + 2);
    disc.end();
    save(disc, {"SPStateMaterial/SmallMap"}, folder + "/SmallMapCircle.mesh");
}

// An arrowhead on the ground pointing along -Z, seen from above; the map turns it to the car.
void carSign(const std::string& folder)
{
    Ogre::ManualObject sign("CarSmallSign");
    sign.begin("BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST);
    // About 30 x 20 world units once the map scales it: a clear mark on a 400-unit view.
    const Vector3 points[] = {{0, 0, -8.5f}, {-5.5f, 0, 5.5f}, {0, 0, 2.2f}, {5.5f, 0, 5.5f}};
    for (const Vector3& p : points)
    {
        sign.position(p);
        sign.normal(Vector3::UNIT_Y);
        sign.textureCoord(0.5f + p.x / 11.0f, 0.5f + p.z / 14.0f);
    }
    sign.triangle(0, 1, 2);
    sign.triangle(0, 2, 3);
    sign.end();
    save(sign, {"SPStateMaterial/OtherCarSign"}, folder + "/CarSmallSign.mesh");
}

// Appends a box with outward faces; u runs across each face, v along it in units of `tile`.
void box(Ogre::ManualObject& object, const Vector3& low, const Vector3& high, float tile)
{
    const Vector3 size = high - low;
    struct Face
    {
        Vector3 normal, origin, du, dv;
    };
    const Face faces[] = {
        {Vector3::UNIT_Z, {low.x, high.y, high.z}, {size.x, 0, 0}, {0, -size.y, 0}},
        {Vector3::NEGATIVE_UNIT_Z, {high.x, high.y, low.z}, {-size.x, 0, 0}, {0, -size.y, 0}},
        {Vector3::UNIT_X, {high.x, high.y, high.z}, {0, 0, -size.z}, {0, -size.y, 0}},
        {Vector3::NEGATIVE_UNIT_X, {low.x, high.y, low.z}, {0, 0, size.z}, {0, -size.y, 0}},
        {Vector3::UNIT_Y, {low.x, high.y, low.z}, {size.x, 0, 0}, {0, 0, size.z}},
        {Vector3::NEGATIVE_UNIT_Y, {low.x, low.y, high.z}, {size.x, 0, 0}, {0, 0, -size.z}},
    };
    for (const Face& f : faces)
    {
        const Ogre::uint32 base = static_cast<Ogre::uint32>(object.getCurrentVertexCount());
        const float        uMax = f.du.length() / tile, vMax = f.dv.length() / tile;
        const Vector3      corners[] = {f.origin, f.origin + f.dv, f.origin + f.du + f.dv, f.origin + f.du};
        const float        uv[4][2] = {{0, 0}, {0, vMax}, {uMax, vMax}, {uMax, 0}};
        for (int i = 0; i < 4; ++i)
        {
            object.position(corners[i]);
            object.normal(f.normal);
            object.textureCoord(uv[i][0], uv[i][1]);
        }
        object.quad(base, base + 1, base + 2, base + 3);
    }
}

// A flat quad from `origin` spanning du and dv, facing `normal`, with the given texture rectangle.
void quad(Ogre::ManualObject& object, const Vector3& origin, const Vector3& du, const Vector3& dv,
          const Vector3& normal, float u0, float v0, float u1, float v1)
{
    const Ogre::uint32 base = static_cast<Ogre::uint32>(object.getCurrentVertexCount());
    const Vector3      corners[] = {origin, origin + dv, origin + du + dv, origin + du};
    const float        uv[4][2] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    for (int i = 0; i < 4; ++i)
    {
        object.position(corners[i]);
        object.normal(normal);
        object.textureCoord(uv[i][0], uv[i][1]);
    }
    object.quad(base, base + 1, base + 2, base + 3);
}

// The start gantry across the road: two posts, a beam with the banner on both faces, neon
// tubes. Local -Z is the way the cars cross the line, so the "START" face (+Z) greets them.
void startGantry(const std::string& folder)
{
    // Low enough that the chase camera behind a car on the grid sees the banner.
    const float        post = 10.4f, postHalf = 0.3f, beamLow = 4.2f, beamHigh = 6.6f, beamHalf = 0.35f;
    Ogre::ManualObject gantry("GameStartSign");

    gantry.begin("BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST);
    for (float side : {-1.0f, 1.0f})
        box(gantry, {side * post - postHalf, -1.5f, -postHalf}, {side * post + postHalf, beamHigh, postHalf},
            1.0f);
    box(gantry, {-post - postHalf, beamLow, -beamHalf}, {post + postHalf, beamHigh, beamHalf}, 1.0f);
    gantry.end();

    gantry.begin("BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST);
    const float bannerLow = 4.3f, bannerHigh = 6.5f, bannerHalf = 8.8f, face = beamHalf + 0.01f;
    quad(gantry, {-bannerHalf, bannerHigh, face}, {2 * bannerHalf, 0, 0}, {0, bannerLow - bannerHigh, 0},
         Vector3::UNIT_Z, 0, 0, 1, 0.5f);
    quad(gantry, {bannerHalf, bannerHigh, -face}, {-2 * bannerHalf, 0, 0}, {0, bannerLow - bannerHigh, 0},
         Vector3::NEGATIVE_UNIT_Z, 0, 0.5f, 1, 1);
    gantry.end();

    gantry.begin("BaseWhite", Ogre::RenderOperation::OT_TRIANGLE_LIST);
    const float tube = 0.14f, glow = beamHalf + 0.03f;
    for (float z : {glow, -glow})
        for (float y : {beamLow + 0.12f, beamHigh - 0.12f})
            quad(gantry, {-post, y + tube, z}, {2 * post, 0, 0}, {0, -2 * tube, 0},
                 z > 0 ? Vector3::UNIT_Z : Vector3::NEGATIVE_UNIT_Z, 0, 0, 1, 1);
    for (float side : {-1.0f, 1.0f})
    {
        const float x = side * (post - postHalf - 0.02f);
        quad(gantry, {x, beamLow, -tube}, {0, 0, 2 * tube}, {0, -beamLow - 1.0f, 0}, Vector3(-side, 0, 0), 0,
             0, 1, 1);
    }
    gantry.end();
    save(gantry,
         {"SPStateMaterial/StartSign/Metal", "SPStateMaterial/StartSign/Banner",
          "SPStateMaterial/StartSign/Neon"},
         folder + "/GameStartSign.mesh");
}
} // namespace

void HudMeshes::writeAll(const std::string& folder)
{
    HeadlessOgre ogre;
    energyRing(folder);
    mapDisc(folder);
    carSign(folder);
    startGantry(folder);
}
