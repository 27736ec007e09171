#pragma once

#include "driving/physics/PhysicsGeometry.h"

#include <cstdint>

// A static triangle mesh (the track): vertex and index lists kept here for ODE's collider,
// which reads them in place for as long as the geometry lives.
class PhysicsTriangleMeshGeometry : public PhysicsGeometry
{
public:
    // indices hold three vertex numbers per triangle, counter-clockwise seen from the front.
    PhysicsTriangleMeshGeometry(const std::vector<Ogre::Vector3>& vertices,
                                const std::vector<uint32_t>& indices, PhysicsWorld* world,
                                PhysicsSpace* space);
    ~PhysicsTriangleMeshGeometry() override;

    size_t getVertexCount() const { return mVertices.size() / 3; }
    size_t getTriangleCount() const { return mIndices.size() / 3; }

    void appendDebugLines(const Ogre::Vector3& parentPosition, const Ogre::Quaternion& parentOrientation,
                          std::vector<Ogre::Vector3>& lines) const override;

private:
    std::vector<float>    mVertices; // x, y, z of every vertex, scene units
    std::vector<uint32_t> mIndices;  // three vertex numbers per triangle
    dTriMeshDataID        mData;     // ODE's view of the two lists
};
