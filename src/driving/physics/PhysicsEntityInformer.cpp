/*
 * Flattens an entity's mesh into one transformed vertex list and one index list. The constructor
 * does all the reading: it adds shared vertices first, then walks the sub-meshes, adding private
 * vertices and triangles and recording each triangle's material. The other public methods only
 * read these lists, so later changes to the entity or its mesh are not seen.
 */
#include "driving/physics/PhysicsEntityInformer.h"

#include "driving/physics/PhysicsTriangleMeshGeometry.h"
#include "driving/physics/PhysicsWorld.h"

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMesh.h>
#include <OgreSubMesh.h>

PhysicsEntityInformer::PhysicsEntityInformer(Ogre::Entity* entity, const Ogre::Matrix4& transform)
    : mTransform(transform)
{
    const Ogre::MeshPtr& mesh = entity->getMesh();
    uint32_t             sharedFirst = 0, sharedCount = 0;
    if (mesh->sharedVertexData)
    {
        // Shared vertices are added once, before the loop, so that each sub-mesh using them can
        // refer to the same range.
        sharedFirst = addVertices(mesh->sharedVertexData);
        sharedCount = uint32_t(mVertices.size()) - sharedFirst;
    }
    for (unsigned short i = 0; i < mesh->getNumSubMeshes(); ++i)
    {
        const Ogre::SubMesh* sub = mesh->getSubMesh(i);
        // Only triangle lists make collision faces; lines and points add nothing.
        const bool   triangles = sub->operationType == Ogre::RenderOperation::OT_TRIANGLE_LIST;
        const size_t before = mIndices.size() / 3;
        // Noted for each sub-mesh, even one without triangles, so the last entry in mMaterials is
        // the current sub-mesh's.
        noteMaterial(sub->getMaterialName(), before);
        if (sub->useSharedVertices)
        {
            if (triangles)
                addTriangles(sub->indexData, sharedFirst, sharedCount);
        }
        else
        {
            // If the vertex data can't be used, nothing is added and the count below is 0, so
            // addTriangles() drops each triangle of this sub-mesh.
            const uint32_t first = addVertices(sub->vertexData);
            if (triangles)
                addTriangles(sub->indexData, first, uint32_t(mVertices.size()) - first);
        }
        // Growing the list fills only the new tail. With 10 triangles after sub-mesh 0 and 14
        // after sub-mesh 1, entries 0 to 9 stay 0 and entries 10 to 13 become 1. Sizing it from
        // mIndices keeps both lists in step when addTriangles() skips a triangle.
        mTriangleMaterial.resize(mIndices.size() / 3, uint16_t(mMaterials.size() - 1));
    }
}

void PhysicsEntityInformer::noteMaterial(const std::string& material, size_t)
{
    mMaterials.push_back(material);
}

std::vector<uint8_t> PhysicsEntityInformer::trianglesOfMaterial(const std::string& suffix) const
{
    std::vector<uint8_t> marked(mTriangleMaterial.size(), 0);
    for (size_t i = 0; i < marked.size(); ++i)
    {
        const std::string& name = mMaterials[mTriangleMaterial[i]];
        // The length test comes first because the unsigned subtraction would wrap for a name
        // shorter than the suffix. For "road_grass" and "grass" the comparison starts at 10 - 5 =
        // 5.
        marked[i] = name.size() >= suffix.size() &&
                    name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    return marked;
}

uint32_t PhysicsEntityInformer::addVertices(const Ogre::VertexData* data)
{
    const uint32_t first = uint32_t(mVertices.size());
    if (data == nullptr || data->vertexCount == 0)
        return first;
    const Ogre::VertexElement* element = data->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    // Only positions stored as three floats are read; with another format the list stays as it
    // was.
    if (element == nullptr || element->getType() != Ogre::VET_FLOAT3)
        return first;
    Ogre::HardwareVertexBufferSharedPtr buffer = data->vertexBufferBinding->getBuffer(element->getSource());
    Ogre::HardwareBufferLockGuard       lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    // vertexStart counts vertices, so it is scaled to bytes: start 10 with 32-byte vertices begins
    // 320 bytes in.
    const unsigned char*                base =
        static_cast<const unsigned char*>(lock.pData) + data->vertexStart * buffer->getVertexSize();
    mVertices.reserve(mVertices.size() + data->vertexCount);
    for (size_t v = 0; v < data->vertexCount; ++v)
    {
        float* position = nullptr;
        element->baseVertexPointerToElement(const_cast<unsigned char*>(base + v * buffer->getVertexSize()),
                                            &position);
        mVertices.push_back(mTransform * Ogre::Vector3(position[0], position[1], position[2]));
    }
    return first;
}

void PhysicsEntityInformer::addTriangles(const Ogre::IndexData* data, uint32_t firstVertex,
                                         uint32_t vertexCount)
{
    if (data == nullptr || data->indexCount < 3 || !data->indexBuffer)
        return;
    const Ogre::HardwareIndexBufferSharedPtr& buffer = data->indexBuffer;
    const bool                                wide = buffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT;
    Ogre::HardwareBufferLockGuard             lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    // Leaves out an incomplete last triangle: 11 indices give 11 - 2 = 9.
    const size_t                              count = data->indexCount - data->indexCount % 3;
    mIndices.reserve(mIndices.size() + count);
    for (size_t i = 0; i < count; i += 3)
    {
        uint32_t triangle[3];
        for (size_t k = 0; k < 3; ++k)
        {
            const size_t at = data->indexStart + i + k;
            triangle[k] = wide ? static_cast<const uint32_t*>(lock.pData)[at]
                               : static_cast<const uint16_t*>(lock.pData)[at];
        }
        // A triangle that names a vertex outside its list is damage in the file: skip it.
        if (triangle[0] >= vertexCount || triangle[1] >= vertexCount || triangle[2] >= vertexCount)
            continue;
        // Indices count from the start of their own vertex list, so they are shifted to the merged
        // one: index 4 in a list starting at 100 becomes 104. The range test has to come before
        // this shift, or a bad index could land in another sub-mesh's vertices.
        for (uint32_t index : triangle)
            mIndices.push_back(firstVertex + index);
    }
}

Ogre::Vector3 PhysicsEntityInformer::getSize() const
{
    if (mVertices.empty())
        return Ogre::Vector3::ZERO;
    // Starts from a real vertex, not from zero, so the origin isn't counted: x values from 2 to 5
    // give 3, not 5.
    Ogre::Vector3 low = mVertices.front(), high = mVertices.front();
    for (const Ogre::Vector3& v : mVertices)
    {
        low.makeFloor(v);
        high.makeCeil(v);
    }
    return high - low;
}

PhysicsTriangleMeshGeometry* PhysicsEntityInformer::createStaticTriangleMesh(PhysicsWorld* world,
                                                                             PhysicsSpace* space) const
{
    // The new shape copies both lists, so it doesn't depend on this informer afterwards. Its
    // constructor throws if there are no triangles. Bad triangles are already gone here, so
    // triangle numbers in the shape match those of trianglesOfMaterial().
    return new PhysicsTriangleMeshGeometry(mVertices, mIndices, world,
                                           space ? space : world->getDefaultSpace());
}
