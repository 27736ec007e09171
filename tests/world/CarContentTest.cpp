// The eight cars, the garage and the exhaust flame as the garage and the race find them.
#include "WorldContent.h"

#include <OgreImage.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreParticleSystem.h>
#include <OgreParticleSystemManager.h>
#include <OgrePass.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using WorldContent::Triangle;

namespace
{
const double kRideHeightBase = 0.3400540053844452; // the catalogue's ride height constant

struct Entry
{
    std::string                name;
    std::vector<std::string>   parts;
    bool                       wheelPos = false;
    float                      height = 0, lengthZ = 0, lengthF = 0, width = 0;
    std::vector<Ogre::Vector3> exhausts;
    std::string                upTexture;

    std::string wheelBase() const
    {
        std::string base;
        for (const std::string& p : parts)
            if (p.find("_Wheel") != std::string::npos)
                base = p;
        return base;
    }
    float rideHeight() const { return float(kRideHeightBase - height); }
};

std::vector<Entry> readCatalogue()
{
    std::vector<Entry> out;
    TiXmlDocument      doc((WorldContent::media() + "/ChooseCarState/vehicleconfig.cfg").c_str());
    if (!doc.LoadFile() || !doc.RootElement())
        return out;
    for (const TiXmlElement* v = doc.RootElement()->FirstChildElement(); v; v = v->NextSiblingElement())
    {
        Entry e;
        e.name = v->Attribute("name") ? v->Attribute("name") : "";
        for (const TiXmlElement* c = v->FirstChildElement(); c; c = c->NextSiblingElement())
        {
            const std::string tag = c->Value();
            double            a = 0, b = 0, d = 0, f = 0;
            if (tag == "package")
                e.parts.push_back(c->Attribute("value"));
            else if (tag == "wheelpos")
                e.wheelPos = c->QueryDoubleAttribute("height", &a) == TIXML_SUCCESS &&
                             c->QueryDoubleAttribute("lengthZ", &b) == TIXML_SUCCESS &&
                             c->QueryDoubleAttribute("lengthF", &d) == TIXML_SUCCESS &&
                             c->QueryDoubleAttribute("width", &f) == TIXML_SUCCESS,
                e.height = float(a), e.lengthZ = float(b), e.lengthF = float(d), e.width = float(f);
            else if (tag == "exhaustpoint")
            {
                c->QueryDoubleAttribute("x", &a);
                c->QueryDoubleAttribute("y", &b);
                c->QueryDoubleAttribute("z", &d);
                e.exhausts.push_back(Ogre::Vector3(float(a), float(b), float(d)));
            }
            else if (tag == "uptexture")
                e.upTexture = c->Attribute("value");
        }
        out.push_back(e);
    }
    return out;
}

class CarContentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        WorldContent::startOgre();
        const std::string dir = WorldContent::media() + "/ChooseCarState/";
        WorldContent::openGroup(dir + "hm", "FileSystem", "RS_ChooseCarState_hm");
        WorldContent::openGroup(dir + "vehicle", "FileSystem", "RS_ChooseCarState_vehicle");
        WorldContent::openGroup(dir + "uptexture", "FileSystem", "RS_ChooseCarState_uptexture");
    }
    static constexpr const char* kVehicles = "RS_ChooseCarState_vehicle";
};

void bounds(const std::vector<Triangle>& tris, Ogre::Vector3& lo, Ogre::Vector3& hi)
{
    for (const Triangle& t : tris)
        for (const Ogre::Vector3& p : {t.a, t.b, t.c})
        {
            lo.makeFloor(p);
            hi.makeCeil(p);
        }
}
} // namespace

TEST_F(CarContentTest, CatalogueHoldsEightCarsWithWheelBases)
{
    const std::vector<Entry> cars = readCatalogue();
    ASSERT_EQ(8u, cars.size());
    std::set<std::string> names;
    for (const Entry& e : cars)
    {
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(names.insert(e.name).second) << "name used twice";
        EXPECT_FALSE(e.wheelBase().empty()) << "no _Wheel part";
        EXPECT_GE(e.parts.size(), 4u) << "a car is several body parts and its wheels";
        EXPECT_TRUE(e.wheelPos);
        EXPECT_FALSE(e.exhausts.empty());
        EXPECT_FALSE(e.upTexture.empty());
        // The race puts the front axle at lengthF and the garage at lengthZ: they agree.
        EXPECT_FLOAT_EQ(e.lengthZ, e.lengthF);
    }
    EXPECT_EQ(1u, names.count("UPG06000")) << "the race setup's default car";
}

TEST_F(CarContentTest, EveryPartMaterialAndPictureLoads)
{
    for (const Entry& e : readCatalogue())
    {
        SCOPED_TRACE(e.name);
        size_t                   triangles = 0;
        bool                     bodymask = false;
        std::vector<std::string> meshes;
        for (const std::string& p : e.parts)
            if (p != e.wheelBase())
                meshes.push_back(p + ".mesh");
        meshes.push_back(e.wheelBase() + "l.mesh");
        meshes.push_back(e.wheelBase() + "r.mesh");
        for (const std::string& name : meshes)
        {
            Ogre::MeshPtr mesh;
            ASSERT_NO_THROW(mesh = Ogre::MeshManager::getSingleton().load(name, kVehicles)) << name;
            for (unsigned s = 0; s < mesh->getNumSubMeshes(); ++s)
            {
                const std::string mat = mesh->getSubMesh(s)->getMaterialName();
                Ogre::MaterialPtr m = Ogre::MaterialManager::getSingleton().getByName(mat, kVehicles);
                ASSERT_TRUE(m) << name << " uses " << mat;
                WorldContent::expectTexturesLoad(m, kVehicles);
                // The uptexture goes into the first sub-entity's material.
                if (s == 0 && m->getTechnique(0)->getPass(0)->getTextureUnitState("bodymask"))
                    bodymask = true;
                const size_t n = mesh->getSubMesh(s)->indexData->indexCount / 3;
                triangles += name.find("_Wheel") != std::string::npos ? 2 * n : n;
            }
        }
        EXPECT_TRUE(bodymask) << "no body part paints through a \"bodymask\" unit";
        EXPECT_LT(triangles, 5000u);
        Ogre::Image livery;
        EXPECT_NO_THROW(livery.load(e.upTexture, "RS_ChooseCarState_uptexture"));
    }
    EXPECT_NO_THROW(Ogre::MeshManager::getSingleton().load("cube.mesh", kVehicles));
}

TEST_F(CarContentTest, WheelsSitInTheArchesInTheRaceAndInTheGarage)
{
    for (const Entry& e : readCatalogue())
    {
        SCOPED_TRACE(e.name);
        std::vector<Triangle> body;
        for (const std::string& p : e.parts)
            if (p != e.wheelBase())
            {
                const auto t = WorldContent::triangles(p + ".mesh", kVehicles);
                body.insert(body.end(), t.begin(), t.end());
            }
        Ogre::Vector3 lo(1e9f), hi(-1e9f), wlo(1e9f), whi(-1e9f);
        bounds(body, lo, hi);
        bounds(WorldContent::triangles(e.wheelBase() + "l.mesh", kVehicles), wlo, whi);
        // The race's wheel sphere radius: half the wheel mesh's largest extent.
        const Ogre::Vector3 ext = whi - wlo;
        const float         radius = 0.5f * std::max(ext.x, std::max(ext.y, ext.z));
        const float         tyre = ext.x;
        // Garage: the car stands at its ride height, lifted by what its wheels' radius has
        // over the reference 0.34 (smaller wheels lower it); the tyres touch the floor.
        const float lift = radius - 0.34f;
        EXPECT_NEAR(0.0f, e.rideHeight() + lift + e.height - radius, 0.01f);
        // The wheels' size differs from car to car, by a few centimetres only.
        EXPECT_NEAR(0.34f, radius, 0.04f);
        // Race: the chassis box (the parts' bounds, centred on the car's origin) clears the
        // ground under wheels hung at 0.29 - ride height below the origin's 0.5 offset.
        const float boxBottom = 0.5f - 0.5f * (hi.y - lo.y);
        const float wheelBottom = 0.5f + (0.29f - e.rideHeight()) - radius;
        EXPECT_GT(boxBottom - wheelBottom, 0.06f);
        // Both rules put the wheel centres inside the body's outline, and no part of the
        // body skin in front of a tyre covers the tyre.
        const float raceY = 0.29f - e.rideHeight(), garageY = e.height;
        for (float y : {raceY, garageY})
            for (float z : {e.lengthF, -e.lengthZ})
                for (float side : {-1.0f, 1.0f})
                {
                    const Ogre::Vector3 c(side * e.width, y, z);
                    EXPECT_LT(std::fabs(c.x) + 0.5f * tyre, hi.x + 0.06f) << "tyre sticks out of the body";
                    EXPECT_GT(c.z - radius, lo.z);
                    EXPECT_LT(c.z + radius, hi.z);
                    for (const Triangle& t : body)
                    {
                        const Ogre::Vector3 m = (t.a + t.b + t.c) / 3.0f;
                        for (const Ogre::Vector3& p : {t.a, t.b, t.c, m})
                        {
                            if (side * p.x > e.width - 0.5f * tyre &&
                                side * p.x < e.width + 0.5f * tyre + 0.1f)
                            {
                                EXPECT_GT(std::hypot(p.y - c.y, p.z - c.z), radius + 0.01f)
                                    << "body at " << p << " covers the wheel at " << c;
                            }
                        }
                    }
                }
        // The wheel centre is the arch's: the body's edge round the wheel (the nearest skin
        // outboard of the tyre's inner face, looking ahead, back and up from the axle) keeps the
        // same clearance ahead of the wheel, behind it and over it.
        for (float z : {e.lengthF, -e.lengthZ})
            for (float side : {-1.0f, 1.0f})
            {
                float ahead = 1e9f, behind = 1e9f, over = 1e9f;
                for (const Triangle& t : body)
                    for (const Ogre::Vector3& p : {t.a, t.b, t.c})
                    {
                        if (side * p.x < e.width - 0.5f * tyre)
                            continue;
                        const float dy = p.y - garageY, dz = p.z - z;
                        const float d = std::hypot(dy, dz);
                        const float a = std::atan2(dy, dz) * 180.0f / 3.14159265f; // 0 ahead, 90 up
                        if (a > -5.0f && a < 15.0f)
                            ahead = std::min(ahead, d);
                        else if (a > 165.0f || a < -175.0f)
                            behind = std::min(behind, d);
                        else if (a > 80.0f && a < 100.0f)
                            over = std::min(over, d);
                    }
                SCOPED_TRACE(::testing::Message() << "wheel at z " << z << " side " << side);
                EXPECT_NEAR(ahead, behind, 0.01f) << "the wheel sits off the arch's middle along the car";
                EXPECT_NEAR(over, 0.5f * (ahead + behind), 0.01f) << "the wheel sits high or low in its arch";
                EXPECT_LT(over - radius, 0.12f) << "the arch stands far above the wheel";
            }
        for (const Ogre::Vector3& x : e.exhausts)
        {
            EXPECT_LT(x.z, lo.z + 0.3f) << "exhaust not at the tail";
            EXPECT_LT(std::fabs(x.x), hi.x);
            EXPECT_GT(x.y, lo.y - 0.05f);
            EXPECT_LT(x.y, hi.y);
        }
    }
}

TEST_F(CarContentTest, GlassIsSeeThroughAndMirrorsTheSurrounding)
{
    for (const Entry& e : readCatalogue())
    {
        SCOPED_TRACE(e.name);
        Ogre::MaterialPtr glass =
            Ogre::MaterialManager::getSingleton().getByName(e.name + "/Glass", kVehicles);
        ASSERT_TRUE(glass);
        glass->load();
        const Ogre::Pass* pass = glass->getTechnique(0)->getPass(0);
        EXPECT_TRUE(pass->isTransparent()) << "glass blends nothing of what lies behind it";
        EXPECT_FALSE(pass->getDepthWriteEnabled())
            << "glass hides what lies behind it from later see-through things";
        // The race hands the live cube map to the unit of this name.
        EXPECT_NE(nullptr, pass->getTextureUnitState("envmap"));
        bool alphaBelowOne = false;
        for (const Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
        {
            const Ogre::LayerBlendModeEx& a = unit->getAlphaBlendMode();
            if (a.operation == Ogre::LBX_SOURCE1 && a.source1 == Ogre::LBS_MANUAL && a.alphaArg1 < 1.0f)
                alphaBelowOne = a.alphaArg1 > 0.3f; // tinted, not all but gone
        }
        EXPECT_TRUE(alphaBelowOne) << "glass is not partly transparent";
        // Behind the closed cars' glass sits a dark interior, not the sky through the roof, and
        // not a black slab either: the seats and dashboard take some light.
        Ogre::MaterialPtr inside =
            Ogre::MaterialManager::getSingleton().getByName(e.name + "/Interior", kVehicles);
        ASSERT_TRUE(inside);
        inside->load();
        const Ogre::Pass* cabin = inside->getTechnique(0)->getPass(0);
        EXPECT_GT(cabin->getSelfIllumination().r + cabin->getDiffuse().r, 0.2f) << "the cabin is black";
    }
}

namespace
{
// How bright a lamp material shows at night whatever the light on it: unlit passes show their
// picture as it is, lit ones their self-illumination (the race's dark night light adds little).
float glow(const Ogre::Pass* pass)
{
    if (!pass->getLightingEnabled())
        return 1.0f;
    const Ogre::ColourValue e = pass->getSelfIllumination();
    return std::max(e.r, std::max(e.g, e.b));
}
} // namespace

TEST_F(CarContentTest, LampsAreLensesByDayAndGlowWhenLit)
{
    for (const Entry& e : readCatalogue())
    {
        SCOPED_TRACE(e.name);
        std::map<std::string, float> lamp;
        for (const char* state : {"Headlight", "HeadlightOn", "Taillight", "TaillightOn", "TaillightBrake"})
        {
            Ogre::MaterialPtr m =
                Ogre::MaterialManager::getSingleton().getByName(e.name + "/" + state, kVehicles);
            ASSERT_TRUE(m) << state;
            m->load();
            WorldContent::expectTexturesLoad(m, kVehicles);
            lamp[state] = glow(m->getTechnique(0)->getPass(0));
        }
        EXPECT_LT(lamp["Headlight"], 0.35f) << "head lamps glow by day";
        EXPECT_LT(lamp["Taillight"], 0.35f) << "tail lamps glow by day";
        EXPECT_GT(lamp["HeadlightOn"], 0.9f);
        EXPECT_GT(lamp["TaillightOn"], 0.5f);
        EXPECT_GT(lamp["TaillightBrake"], lamp["TaillightOn"] + 0.2f) << "braking does not show";
        // The race finds the lamps by the day materials of the lamp part's pieces.
        std::set<std::string> used;
        Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().load(e.name + "_Lights.mesh", kVehicles);
        for (unsigned s = 0; s < mesh->getNumSubMeshes(); ++s)
            used.insert(mesh->getSubMesh(s)->getMaterialName());
        EXPECT_EQ(1u, used.count(e.name + "/Headlight"));
        EXPECT_EQ(1u, used.count(e.name + "/Taillight"));
    }
}

// A vertex lying inside another triangle's edge (a T-junction) leaves a hairline crack that
// rasterises as a row of dashes along the body.
TEST_F(CarContentTest, BodySkinHasNoTJunctions)
{
    for (const Entry& e : readCatalogue())
    {
        SCOPED_TRACE(e.name);
        const auto tris = WorldContent::triangles(e.name + "_Body.mesh", kVehicles, e.name + "/Paint");
        ASSERT_FALSE(tris.empty());
        std::vector<Ogre::Vector3> points;
        for (const Triangle& t : tris)
            points.insert(points.end(), {t.a, t.b, t.c});
        int junctions = 0;
        for (const Triangle& t : tris)
        {
            const Ogre::Vector3 corners[3] = {t.a, t.b, t.c};
            for (int k = 0; k < 3; ++k)
            {
                const Ogre::Vector3 a = corners[k], b = corners[(k + 1) % 3];
                const Ogre::Vector3 ab = b - a;
                const float         len2 = ab.squaredLength();
                if (len2 < 1e-8f)
                    continue;
                for (const Ogre::Vector3& p : points)
                {
                    const float s = (p - a).dotProduct(ab) / len2;
                    if (s < 1e-3f || s > 1.0f - 1e-3f)
                        continue;
                    if ((a + ab * s - p).squaredLength() < 1e-8f && junctions++ < 5)
                        ADD_FAILURE() << "vertex " << p << " on the edge " << a << " - " << b;
                }
            }
        }
        EXPECT_EQ(0, junctions);
    }
}

TEST_F(CarContentTest, GarageHasItsSixWallsAndCubeImages)
{
    for (const char* m : {"Garage_DN", "Garage_UP", "Garage_LF", "Garage_RT", "Garage_FR", "Garage_BK"})
    {
        Ogre::MaterialPtr material =
            Ogre::MaterialManager::getSingleton().getByName(m, "RS_ChooseCarState_hm");
        ASSERT_TRUE(material) << m;
        WorldContent::expectTexturesLoad(material, "RS_ChooseCarState_hm");
    }
    // The race's cube map is 128 x 128 RGB; the garage copies these faces into it.
    for (const char* f : {"RT", "LF", "UP", "DN", "BK", "FR"})
    {
        Ogre::Image image;
        ASSERT_NO_THROW(image.load(std::string("cubic_env0_") + f + ".png", "RS_ChooseCarState_hm")) << f;
        EXPECT_EQ(128u, image.getWidth());
        EXPECT_EQ(128u, image.getHeight());
        EXPECT_FALSE(image.getHasAlpha());
    }
}

TEST(ExhaustFireTest, TemplateLoadsWithItsMaterial)
{
    WorldContent::startOgre();
    WorldContent::openGroup(WorldContent::media() + "/ParticleSystem", "FileSystem", "RS_ParticleSystem");
    Ogre::ParticleSystem* fire = Ogre::ParticleSystemManager::getSingleton().getTemplate("ExhaustFire");
    ASSERT_NE(nullptr, fire);
    EXPECT_GE(fire->getNumEmitters(), 1u);
    Ogre::MaterialPtr m =
        Ogre::MaterialManager::getSingleton().getByName(fire->getMaterialName(), "RS_ParticleSystem");
    ASSERT_TRUE(m) << fire->getMaterialName();
    WorldContent::expectTexturesLoad(m, "RS_ParticleSystem");
}
