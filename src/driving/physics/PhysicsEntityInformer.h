#pragma once

#include <OgreMatrix4.h>
#include <OgreVector.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ogre
{
class Entity;
class VertexData;
class IndexData;
} // namespace Ogre
class PhysicsSpace;
class PhysicsTriangleMeshGeometry;
class PhysicsWorld;

// Reads the vertices and triangles of an entity's mesh, moved by a transform, for shapes
// that fit the mesh: its extents (a wheel's radius, a chassis box) or the whole triangle
// list (the track's collision mesh).
class PhysicsEntityInformer
{
public:
    explicit PhysicsEntityInformer(Ogre::Entity*        entity,
                                   const Ogre::Matrix4& transform = Ogre::Matrix4::IDENTITY);

    const std::vector<Ogre::Vector3>& getVertices() const { return mVertices; }
    const std::vector<uint32_t>&      getIndices() const { return mIndices; }
    // For every triangle, true when its sub-mesh's material name ends with the suffix (the
    // track marks its grass that way).
    std::vector<uint8_t> trianglesOfMaterial(const std::string& suffix) const;
    // Edge lengths of the box around every vertex (zero for a mesh without vertices).
    Ogre::Vector3 getSize() const;

    // A static triangle mesh of the whole mesh in the given space (the world's when null).
    PhysicsTriangleMeshGeometry* createStaticTriangleMesh(PhysicsWorld* world,
                                                          PhysicsSpace* space = nullptr) const;

private:
    void noteMaterial(const std::string& material, size_t firstTriangle);
    // Appends a vertex list and returns the number of its first vertex.
    uint32_t addVertices(const Ogre::VertexData* data);
    void     addTriangles(const Ogre::IndexData* data, uint32_t firstVertex, uint32_t vertexCount);

    Ogre::Matrix4              mTransform;        // applied to every vertex
    std::vector<Ogre::Vector3> mVertices;         // transformed vertices of all sub-meshes
    std::vector<uint32_t>      mIndices;          // three vertex numbers per triangle
    std::vector<std::string>   mMaterials;        // material of every sub-mesh that made triangles
    std::vector<uint16_t>      mTriangleMaterial; // per triangle, its entry in mMaterials
};
