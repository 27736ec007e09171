/*
 * Gathers vertices and triangles in one section per material and turns them into the bytes of an
 * OGRE mesh. material picks the section that vertex, triangle and quad then write to, and indices
 * count from 0 within each section, so an index from one section means nothing in another.
 * smoothNormals, weld and translate rework the sections in place. serialise copies them into a
 * temporary OGRE mesh, exports that to memory and removes it; it needs OGRE's mesh, material and
 * hardware buffer managers to exist.
 */
#include "kit/MeshBuilder.h"

#include <OgreDataStream.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace
{
// Gives each temporary mesh in serialise its own name, since OGRE refuses a second resource of the
// same name in a group.
std::atomic<unsigned> sMeshCounter{0};

uint8_t byteOf(float v)
{
    return static_cast<uint8_t>(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255.0f));
}
} // namespace

// Red ends up in the low byte and alpha in the high one: (1, 0.5, 0, 1) gives 0xFF0080FF. On a
// little-endian machine the bytes then lie in memory as R, G, B, A, the order in which serialise
// copies them out.
uint32_t packColour(float r, float g, float b, float a)
{
    return uint32_t(byteOf(r)) | uint32_t(byteOf(g)) << 8 | uint32_t(byteOf(b)) << 16 |
           uint32_t(byteOf(a)) << 24;
}

MeshBuilder::MeshBuilder(bool withColours) : mWithColours(withColours)
{
}

// Going back to a name used before reopens its section, so one material never makes two submeshes
// and the order of first use is kept.
void MeshBuilder::material(const std::string& name)
{
    for (size_t i = 0; i < mSections.size(); ++i)
        if (mSections[i].material == name)
        {
            mCurrent = i;
            return;
        }
    mSections.push_back(Section{name, {}, {}});
    mCurrent = mSections.size() - 1;
}

// The returned index holds only for the section that is current now. Without an earlier material
// call the vertex goes to a BaseWhite section.
uint32_t MeshBuilder::vertex(const Vertex& v)
{
    if (mSections.empty())
        material("BaseWhite");
    mSections[mCurrent].vertices.push_back(v);
    return static_cast<uint32_t>(mSections[mCurrent].vertices.size() - 1);
}

uint32_t MeshBuilder::vertex(const Ogre::Vector3& p, const Ogre::Vector3& n, const Ogre::Vector2& uv,
                             uint32_t colour)
{
    Vertex v;
    v.position = p;
    v.normal = n;
    v.uv = uv;
    v.colour = colour;
    return vertex(v);
}

// A section must already exist, through material or vertex, and a, b and c must come from the
// section that is current now; neither is checked.
void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c)
{
    std::vector<uint32_t>& idx = mSections[mCurrent].indices;
    idx.push_back(a);
    idx.push_back(b);
    idx.push_back(c);
}

void MeshBuilder::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    triangle(a, b, c);
    triangle(c, d, a);
}

// Indices are shifted by the number of vertices already in the target section: with 10 there,
// index 2 of the other builder becomes 12. Afterwards the current section is the last one
// appended, so call material again before adding more.
void MeshBuilder::append(const MeshBuilder& other)
{
    for (const Section& s : other.mSections)
    {
        material(s.material);
        Section&       d = mSections[mCurrent];
        const uint32_t base = static_cast<uint32_t>(d.vertices.size());
        d.vertices.insert(d.vertices.end(), s.vertices.begin(), s.vertices.end());
        for (uint32_t i : s.indices)
            d.indices.push_back(base + i);
    }
}

// Works section by section, so normals are not smoothed across a change of material. A vertex
// shared by several triangles ends up with a single normal averaged over its corners; a sharp edge
// therefore needs separate vertices on its two sides.
void MeshBuilder::smoothNormals(float creaseDegrees)
{
    const float cosCrease = std::cos(creaseDegrees * 3.14159265f / 180.0f);
    for (Section& s : mSections)
    {
        // Face normal of every triangle each vertex belongs to.
        std::vector<Ogre::Vector3> faceOf(s.vertices.size(), Ogre::Vector3::ZERO);
        std::vector<Ogre::Vector3> faces(s.indices.size() / 3);
        std::map<std::tuple<long, long, long>, std::vector<size_t>> corners; // position -> index slots
        for (size_t t = 0; t < faces.size(); ++t)
        {
            const Ogre::Vector3& a = s.vertices[s.indices[3 * t]].position;
            const Ogre::Vector3& b = s.vertices[s.indices[3 * t + 1]].position;
            const Ogre::Vector3& c = s.vertices[s.indices[3 * t + 2]].position;
            // Left unnormalised: its length is twice the triangle's area, so larger faces weigh
            // more in the sums below.
            faces[t] = (b - a).crossProduct(c - a);
            for (int k = 0; k < 3; ++k)
            {
                const Ogre::Vector3& p = s.vertices[s.indices[3 * t + k]].position;
                // Positions are matched on a grid of 1/2000 m, so corners that round to the same
                // half millimetre count as one point even if their texture coordinates or colours
                // differ: 0.1 and 0.1001 both give 200.
                corners[std::make_tuple(std::lround(p.x * 2000), std::lround(p.y * 2000),
                                        std::lround(p.z * 2000))]
                    .push_back(3 * t + k);
            }
        }
        std::vector<Ogre::Vector3> sum(s.vertices.size(), Ogre::Vector3::ZERO);
        std::vector<bool>          touched(s.vertices.size(), false);
        for (const auto& entry : corners)
            for (size_t slot : entry.second)
            {
                const Ogre::Vector3 own = faces[slot / 3].normalisedCopy();
                Ogre::Vector3       acc = Ogre::Vector3::ZERO;
                for (size_t other : entry.second)
                {
                    const Ogre::Vector3 f = faces[other / 3];
                    // Compares the angle between the two faces through its cosine. With a crease
                    // of 30 degrees the limit is about 0.866: faces 20 degrees apart (0.94) are
                    // averaged, faces at a right angle (0) are not.
                    if (f.normalisedCopy().dotProduct(own) >= cosCrease)
                        acc += f;
                }
                const uint32_t v = s.indices[slot];
                // When nothing usable was added up, as with faces that have no area, the corner
                // falls back on its own face.
                sum[v] += acc.isZeroLength() ? own : acc.normalisedCopy();
                touched[v] = true;
            }
        // Vertices that no triangle uses, or whose sum cancels out, keep the normal they had.
        for (size_t v = 0; v < s.vertices.size(); ++v)
            if (touched[v] && !sum[v].isZeroLength())
                s.vertices[v].normal = sum[v].normalisedCopy();
    }
}

// Run it after smoothNormals to gain the most, since corners that received the same normal can
// then become exact copies. The first copy of each vertex is kept, in the original order.
void MeshBuilder::weld()
{
    for (Section& s : mSections)
    {
        // Keyed by the exact bits of every attribute: only true copies merge.
        std::map<std::vector<uint32_t>, uint32_t> seen;
        std::vector<Vertex>                       kept;
        std::vector<uint32_t>                     remap(s.vertices.size());
        for (size_t i = 0; i < s.vertices.size(); ++i)
        {
            const Vertex&         v = s.vertices[i];
            const float           f[8] = {v.position.x, v.position.y, v.position.z, v.normal.x,
                                          v.normal.y,   v.normal.z,   v.uv.x,       v.uv.y};
            std::vector<uint32_t> key(9);
            // Comparing bits instead of values means 0.0 and -0.0 stay apart, and the integer keys
            // always have a strict order for the map.
            std::memcpy(key.data(), f, sizeof f);
            key[8] = v.colour;
            // Offers the next free slot as the index; if the key is known, the map keeps the
            // earlier one. Vertices A, B, A give the remap 0, 1, 0 and keep A and B.
            const auto found = seen.emplace(key, static_cast<uint32_t>(kept.size()));
            if (found.second)
                kept.push_back(v);
            remap[i] = found.first->second;
        }
        for (uint32_t& index : s.indices)
            index = remap[index];
        s.vertices = std::move(kept);
    }
}

void MeshBuilder::translate(const Ogre::Vector3& d)
{
    for (Section& s : mSections)
        for (Vertex& v : s.vertices)
            v.position += d;
}

// Only widens the box passed in, so the caller must set lo and hi first; several builders can be
// gathered into one box, and an empty one changes nothing.
void MeshBuilder::bounds(Ogre::Vector3& lo, Ogre::Vector3& hi) const
{
    for (const Section& s : mSections)
        for (const Vertex& v : s.vertices)
        {
            lo.makeFloor(v.position);
            hi.makeCeil(v.position);
        }
}

size_t MeshBuilder::triangleCount() const
{
    size_t n = 0;
    for (const Section& s : mSections)
        n += s.indices.size() / 3;
    return n;
}

std::vector<uint8_t> MeshBuilder::serialise() const
{
    using namespace Ogre;
    const std::string name = "zv_worldgen_" + std::to_string(sMeshCounter++);
    MeshPtr           mesh = MeshManager::getSingleton().createManual(name, "General");
    AxisAlignedBox    box;
    // Running upper estimate of the file size, because the memory stream below is allocated once
    // at this size.
    size_t            bound = 4096;
    for (const Section& s : mSections)
    {
        if (s.indices.empty())
            continue;
        SubMesh* sub = mesh->createSubMesh();
        sub->useSharedVertices = false;
        sub->vertexData = new VertexData();
        VertexDeclaration* decl = sub->vertexData->vertexDeclaration;
        size_t             offset = 0;
        offset += decl->addElement(0, offset, VET_FLOAT3, VES_POSITION).getSize();
        offset += decl->addElement(0, offset, VET_FLOAT3, VES_NORMAL).getSize();
        if (mWithColours)
            offset += decl->addElement(0, offset, VET_UBYTE4_NORM, VES_DIFFUSE).getSize();
        // Elements follow one another without gaps: 32 bytes per vertex, or 36 with colours. The
        // copying below must keep the same order of position, normal, colour and texture
        // coordinates.
        offset += decl->addElement(0, offset, VET_FLOAT2, VES_TEXTURE_COORDINATES, 0).getSize();
        const size_t stride = offset;

        std::vector<uint8_t> raw(stride * s.vertices.size());
        for (size_t i = 0; i < s.vertices.size(); ++i)
        {
            const Vertex& v = s.vertices[i];
            uint8_t*      p = raw.data() + i * stride;
            const float f[6] = {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
            std::memcpy(p, f, sizeof f);
            p += sizeof f;
            if (mWithColours)
            {
                std::memcpy(p, &v.colour, 4);
                p += 4;
            }
            const float t[2] = {v.uv.x, v.uv.y};
            std::memcpy(p, t, sizeof t);
            box.merge(v.position);
        }
        HardwareVertexBufferSharedPtr vbuf = HardwareBufferManager::getSingleton().createVertexBuffer(
            stride, s.vertices.size(), HardwareBuffer::HBU_STATIC_WRITE_ONLY);
        vbuf->writeData(0, raw.size(), raw.data());
        sub->vertexData->vertexBufferBinding->setBinding(0, vbuf);
        sub->vertexData->vertexCount = s.vertices.size();

        // Up to 65535 vertices the highest index is 65534, which fits 16 bits; beyond that the
        // 32-bit indices are written as they are.
        const bool                   wide = s.vertices.size() > 65535;
        HardwareIndexBufferSharedPtr ibuf = HardwareBufferManager::getSingleton().createIndexBuffer(
            wide ? HardwareIndexBuffer::IT_32BIT : HardwareIndexBuffer::IT_16BIT, s.indices.size(),
            HardwareBuffer::HBU_STATIC_WRITE_ONLY);
        if (wide)
            ibuf->writeData(0, s.indices.size() * 4, s.indices.data());
        else
        {
            std::vector<uint16_t> narrow(s.indices.begin(), s.indices.end());
            ibuf->writeData(0, narrow.size() * 2, narrow.data());
        }
        sub->indexData->indexBuffer = ibuf;
        sub->indexData->indexCount = s.indices.size();
        sub->indexData->indexStart = 0;
        // A submesh keeps only a material pointer, so the name needs a material to live in.
        if (!MaterialManager::getSingleton().getByName(s.material, "General"))
            MaterialManager::getSingleton().create(s.material, "General");
        sub->setMaterialName(s.material, "General");
        // Counts four bytes per index even for 16-bit buffers, plus spare room for the names and
        // chunk headers of the submesh.
        bound += raw.size() + s.indices.size() * 4 + s.material.size() + 1024;
    }
    // No section had triangles: a box of zero size at the origin replaces the null box, whose
    // corners cannot be asked for.
    if (box.isNull())
        box = AxisAlignedBox(Vector3::ZERO, Vector3::ZERO);
    mesh->_setBounds(box);
    mesh->_setBoundingSphereRadius(std::max(box.getMinimum().length(), box.getMaximum().length()));

    auto stream = std::make_shared<MemoryDataStream>(bound, true, false);
    MeshSerializer().exportMesh(mesh.get(), DataStreamPtr(stream));
    // The write position after the export is the true file size, so the unused tail of the stream
    // is left out.
    const size_t         used = stream->tell();
    std::vector<uint8_t> out(stream->getPtr(), stream->getPtr() + used);
    // A manual mesh that was never loaded is not unloaded either when it goes: its submeshes
    // (and their buffers) are freed here, or every serialised mesh would leak.
    while (mesh->getNumSubMeshes() > 0)
        mesh->destroySubMesh(0);
    MeshManager::getSingleton().remove(mesh);
    return out;
}
