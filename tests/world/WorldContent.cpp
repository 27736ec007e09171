/*
 * Starts one OGRE engine without a window for the whole test run and turns game content into plain
 * values that tests can compare. Triangles, vertex colours and textures are read through resource
 * groups, so startOgre() comes first, then openGroup(), then the reading functions. Road points
 * and track elements are parsed straight from their files and need no engine. The engine sits in a
 * static pointer shared by all tests, and a test environment releases it after the last one.
 */
#include "WorldContent.h"

#include "kit/OgreHeadless.h"

#include <OgreImage.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMovableObject.h> // the particle manager header leans on it
#include <OgreParticleSystemManager.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace WorldContent
{
std::string media()
{
    return std::string(ZV_GAME_DIR) + "/Media";
}

namespace
{
std::unique_ptr<OgreHeadless> sOgre; // the engine of the whole test run

// Shuts OGRE down while the plugins it loaded are still intact: at static destruction
// the image codec's own tables are already gone.
class OgreEnvironment : public ::testing::Environment
{
public:
    // The test framework calls this once after all tests. It also owns and deletes the environment
    // object, which is why that is created with new and never deleted here.
    void TearDown() override { sOgre.reset(); }
};
::testing::Environment* const sEnvironment = ::testing::AddGlobalTestEnvironment(new OgreEnvironment);
} // namespace

// May be called by every test: only the first call builds the engine, later ones return at once.
void startOgre()
{
    std::unique_ptr<OgreHeadless>& ogre = sOgre;
    if (ogre)
        return;
    ogre = std::make_unique<OgreHeadless>("", true);
    // The codec has to be loaded before any picture is read. The particle plugin brings the
    // emitters and affectors that particle scripts refer to.
    ogre->root()->loadPlugin(std::string(ZV_OGRE_PLUGIN_DIR) + "/Codec_STBI");
    ogre->root()->loadPlugin(std::string(ZV_OGRE_PLUGIN_DIR) + "/Plugin_ParticleFX");
    // A root that never starts a render system leaves the billboard renderer unregistered.
    Ogre::ParticleSystemManager::getSingleton()._initialise();
}

// Adding the location creates the group, and initialising it parses the scripts inside, after
// which their materials can be found by name. If the group is already open, the location and type
// passed in are ignored.
void openGroup(const std::string& location, const std::string& type, const std::string& group)
{
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    if (rgm.resourceGroupExists(group))
        return;
    rgm.addResourceLocation(location, type, group);
    rgm.initialiseResourceGroup(group);
}

// Destroying the group also drops the resources loaded into it, so the next opening under that
// name starts fresh. A group that is not open is left alone.
void closeGroup(const std::string& group)
{
    auto& rgm = Ogre::ResourceGroupManager::getSingleton();
    if (rgm.resourceGroupExists(group))
        rgm.destroyResourceGroup(group);
}

// Reads the triangles back from the mesh's buffers, in the mesh's own coordinates. An empty
// material name takes every submesh, any other name only those that match it exactly.
std::vector<Triangle> triangles(const std::string& meshName, const std::string& group,
                                const std::string& material)
{
    std::vector<Triangle> out;
    Ogre::MeshPtr         mesh = Ogre::MeshManager::getSingleton().load(meshName, group);
    for (unsigned s = 0; s < mesh->getNumSubMeshes(); ++s)
    {
        Ogre::SubMesh* sub = mesh->getSubMesh(s);
        if (!material.empty() && sub->getMaterialName() != material)
            continue;
        // A submesh either has vertices of its own or uses the ones shared by the whole mesh, and
        // its indices refer to whichever applies.
        Ogre::VertexData*          vd = sub->useSharedVertices ? mesh->sharedVertexData : sub->vertexData;
        const Ogre::VertexElement* pos = vd->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
        Ogre::HardwareVertexBufferSharedPtr vbuf = vd->vertexBufferBinding->getBuffer(pos->getSource());
        const uint8_t* base = static_cast<const uint8_t*>(vbuf->lock(Ogre::HardwareBuffer::HBL_READ_ONLY));
        std::vector<Ogre::Vector3> points(vd->vertexCount);
        for (size_t i = 0; i < vd->vertexCount; ++i)
        {
            float f[3];
            // Steps by the full vertex size, since other data may lie between the positions.
            // Copying the bytes avoids reading floats through a pointer that may not be aligned
            // for them.
            std::memcpy(f, base + i * vbuf->getVertexSize() + pos->getOffset(), sizeof f);
            points[i] = Ogre::Vector3(f[0], f[1], f[2]);
        }
        // Positions are copied out by now, so the buffer can be released before the indices are
        // read.
        vbuf->unlock();
        Ogre::IndexData*                   id = sub->indexData;
        Ogre::HardwareIndexBufferSharedPtr ibuf = id->indexBuffer;
        const bool                         wide = ibuf->getType() == Ogre::HardwareIndexBuffer::IT_32BIT;
        const uint8_t* idx = static_cast<const uint8_t*>(ibuf->lock(Ogre::HardwareBuffer::HBL_READ_ONLY));
        // Reads index k at the buffer's own width, two or four bytes, counted from the start of
        // the whole buffer.
        auto           at = [&](size_t k) -> size_t
        {
            if (wide)
            {
                uint32_t v;
                std::memcpy(&v, idx + 4 * k, 4);
                return v;
            }
            uint16_t v;
            std::memcpy(&v, idx + 2 * k, 2);
            return v;
        };
        // Starts at the submesh's own part of the buffer and stops before an incomplete triple.
        // With a start of 6 and 8 indices it takes the triangles at 6 and 9 and leaves the last
        // two indices.
        for (size_t k = id->indexStart; k + 2 < id->indexStart + id->indexCount; k += 3)
            out.push_back(Triangle{points[at(k)], points[at(k + 1)], points[at(k + 2)]});
        ibuf->unlock();
    }
    return out;
}

// Averages the vertex colours of the submeshes with exactly this material; unlike in triangles(),
// an empty name is no wildcard. The count goes back to the caller so that means of several meshes
// can be weighted.
Ogre::ColourValue meanVertexColour(const std::string& meshName, const std::string& group,
                                   const std::string& material, size_t& count)
{
    Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().load(meshName, group);
    double        sum[3] = {0, 0, 0};
    count = 0;
    for (unsigned s = 0; s < mesh->getNumSubMeshes(); ++s)
    {
        Ogre::SubMesh* sub = mesh->getSubMesh(s);
        if (sub->getMaterialName() != material)
            continue;
        Ogre::VertexData*          vd = sub->useSharedVertices ? mesh->sharedVertexData : sub->vertexData;
        const Ogre::VertexElement* colour = vd->vertexDeclaration->findElementBySemantic(Ogre::VES_DIFFUSE);
        // Submeshes without vertex colours add neither to the sum nor to the count.
        if (!colour)
            continue;
        Ogre::HardwareVertexBufferSharedPtr vbuf = vd->vertexBufferBinding->getBuffer(colour->getSource());
        const uint8_t* base = static_cast<const uint8_t*>(vbuf->lock(Ogre::HardwareBuffer::HBL_READ_ONLY));
        for (size_t i = 0; i < vd->vertexCount; ++i)
        {
            // Red in the lowest byte, as the generators pack it.
            const uint8_t* c = base + i * vbuf->getVertexSize() + colour->getOffset();
            // Bytes are scaled to the range 0 to 1, and the fourth byte, alpha, is ignored.
            for (int k = 0; k < 3; ++k)
                sum[k] += c[k] / 255.0;
        }
        count += vd->vertexCount;
        vbuf->unlock();
    }
    // Black with a count of zero means that nothing matched, and a weighted sum is not changed by
    // it.
    if (count == 0)
        return Ogre::ColourValue::Black;
    return Ogre::ColourValue(float(sum[0] / count), float(sum[1] / count), float(sum[2] / count));
}

// Returns the height of p above the nearest surface below it, or -1 if there is none within reach.
// Surfaces at drops of 0.4 and 3.0 with a reach of 1 give 0.4.
float dropTo(const std::vector<Triangle>& tris, const Ogre::Vector3& p, float reach)
{
    float best = -1.0f;
    for (const Triangle& t : tris)
    {
        // Barycentric test in the ground plane, then the height of the plane under p.
        const float d = (t.b.z - t.c.z) * (t.a.x - t.c.x) + (t.c.x - t.b.x) * (t.a.z - t.c.z);
        // d is twice the triangle's area seen from above. Upright walls have almost none, so they
        // cannot be stood on and would divide by zero.
        if (std::fabs(d) < 1e-9f)
            continue;
        const float w0 = ((t.b.z - t.c.z) * (p.x - t.c.x) + (t.c.x - t.b.x) * (p.z - t.c.z)) / d;
        const float w1 = ((t.c.z - t.a.z) * (p.x - t.c.x) + (t.a.x - t.c.x) * (p.z - t.c.z)) / d;
        const float w2 = 1.0f - w0 - w1;
        // The small tolerance keeps a point on the edge between two triangles from being missed by
        // both.
        if (w0 < -1e-5f || w1 < -1e-5f || w2 < -1e-5f)
            continue;
        const float y = w0 * t.a.y + w1 * t.b.y + w2 * t.c.y;
        const float drop = p.y - y;
        // A point up to a millimetre under the surface still counts. Its drop is raised to zero,
        // because a negative result means that nothing was found.
        if (drop >= -1e-3f && drop <= reach && (best < 0 || drop < best))
            best = std::max(0.0f, drop);
    }
    return best;
}

// Reads records of 48 bytes: eleven floats, which take 44, and a 32-bit word. An incomplete record
// at the end is ignored, and a file that cannot be opened gives an empty list.
std::vector<RoadPoint> roadPoints(const std::string& key)
{
    std::ifstream in(media() + "/HollowmereScene/RoadPoint/" + key + "roadpoint.dat", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<RoadPoint>     out;
    for (size_t at = 0; at + 48 <= bytes.size(); at += 48)
    {
        float f[11];
        for (int i = 0; i < 11; ++i)
        {
            // Little-endian on disk whatever the machine.
            const uint32_t bits = uint32_t(bytes[at + 4 * i]) | uint32_t(bytes[at + 4 * i + 1]) << 8 |
                                  uint32_t(bytes[at + 4 * i + 2]) << 16 |
                                  uint32_t(bytes[at + 4 * i + 3]) << 24;
            // Copies the bit pattern into the float; a cast would convert the number instead.
            std::memcpy(&f[i], &bits, 4);
        }
        RoadPoint p;
        p.position = Ogre::Vector3(f[0], f[1], f[2]);
        // The quaternion's constructor takes w first, and the file has it in that order, unlike
        // the profile read by trackElements().
        p.orientation = Ogre::Quaternion(f[3], f[4], f[5], f[6]);
        p.direction = Ogre::Vector3(f[7], f[8], f[9]);
        p.distance = f[10];
        p.passBits = uint32_t(bytes[at + 44]) | uint32_t(bytes[at + 45]) << 8 |
                     uint32_t(bytes[at + 46]) << 16 | uint32_t(bytes[at + 47]) << 24;
        out.push_back(p);
    }
    return out;
}

// Reads the profile by position, not by element name: the root's first child is the player, the
// second the options, and all that follow are tracks. A file that does not load gives an empty
// list.
std::vector<TrackElement> trackElements(const std::string& profileFile)
{
    std::vector<TrackElement> out;
    TiXmlDocument             doc(profileFile.c_str());
    if (!doc.LoadFile())
        return out;
    const TiXmlElement* player = doc.RootElement() ? doc.RootElement()->FirstChildElement() : nullptr;
    const TiXmlElement* options = player ? player->NextSiblingElement() : nullptr;
    // A missing element or one without text becomes an empty string, which atof and atoi turn into
    // zero.
    auto text = [](const TiXmlElement* e) { return std::string(e && e->GetText() ? e->GetText() : ""); };
    for (const TiXmlElement* t = options ? options->NextSiblingElement() : nullptr; t;
         t = t->NextSiblingElement())
    {
        TrackElement e;
        e.key = t->FirstAttribute() ? t->FirstAttribute()->Value() : "";
        std::vector<const TiXmlElement*> c;
        for (const TiXmlElement* k = t->FirstChildElement(); k; k = k->NextSiblingElement())
            c.push_back(k);
        // The count is kept even when it is wrong, so a test can report it. The other fields are
        // filled only if all fifteen children are there.
        e.children = static_cast<int>(c.size());
        if (c.size() >= 15)
        {
            e.title = text(c[0]);
            e.target = static_cast<float>(std::atof(text(c[1]).c_str()));
            for (int i = 0; i < 7; ++i)
                e.records[i] = static_cast<float>(std::atof(text(c[2 + i]).c_str()));
            // Children by index: title 0, target 1, records 2 to 8, slots 9 to 12, length 13 and
            // description 14.
            for (int s = 0; s < 4; ++s)
            {
                const TiXmlElement* pos = c[9 + s]->FirstChildElement();
                const TiXmlElement* ori = pos ? pos->NextSiblingElement() : nullptr;
                float               v[4] = {0, 0, 0, 0};
                int                 n = 0;
                // Attributes are also taken in order, whatever their names; coordinates that are
                // absent stay zero.
                for (const TiXmlAttribute* a = pos ? pos->FirstAttribute() : nullptr; a && n < 3;
                     a = a->Next())
                    v[n++] = static_cast<float>(std::atof(a->Value()));
                e.slots[s] = Ogre::Vector3(v[0], v[1], v[2]);
                n = 0;
                for (const TiXmlAttribute* a = ori ? ori->FirstAttribute() : nullptr; a && n < 4;
                     a = a->Next())
                    v[n++] = static_cast<float>(std::atof(a->Value()));
                e.slotOrientations[s] = Ogre::Quaternion(v[3], v[0], v[1], v[2]); // stored x, y, z, w
            }
            e.length = std::atoi(text(c[13]).c_str());
            e.description = text(c[14]);
        }
        out.push_back(e);
    }
    return out;
}

// Loads every picture a material names, in all techniques, passes and animation frames. Failures
// are recorded without stopping, so one run lists all the missing pictures.
void expectTexturesLoad(const Ogre::MaterialPtr& m, const std::string& group)
{
    for (Ogre::Technique* t : m->getTechniques())
        for (Ogre::Pass* p : t->getPasses())
            for (Ogre::TextureUnitState* u : p->getTextureUnitStates())
                for (unsigned f = 0; f < u->getNumFrames(); ++f)
                {
                    const std::string        name = u->getFrameTextureName(f);
                    std::vector<std::string> files;
                    if (u->getTextureType() == Ogre::TEX_TYPE_CUBE_MAP)
                    {
                        // A cube map names one file but is stored as six, with the face put before
                        // the extension: "sky.png" stands for "sky_fr.png", "sky_bk.png" and so
                        // on.
                        const size_t dot = name.rfind('.');
                        for (const char* face : {"_fr", "_bk", "_lf", "_rt", "_up", "_dn"})
                            files.push_back(name.substr(0, dot) + face + name.substr(dot));
                    }
                    else
                        files.push_back(name);
                    for (const std::string& file : files)
                    {
                        Ogre::Image image;
                        EXPECT_NO_THROW(image.load(file, group)) << m->getName() << " names " << file;
                        EXPECT_GT(image.getWidth(), 0u) << file;
                    }
                }
}

// The order is part of the contract, since the profile's track elements are compared with this
// list index by index. The list is built on the first call and lasts to the end of the program, so
// the reference stays valid.
const std::vector<std::string>& trackKeys()
{
    static const std::vector<std::string> keys = {"1_1002", "2_1005", "3_1008", "4_1010", "5_1018",
                                                  "6_1019", "7_1024", "8_1025", "9_2002", "10_2003"};
    return keys;
}
} // namespace WorldContent
