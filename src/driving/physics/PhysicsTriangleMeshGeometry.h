#pragma once

#include "driving/physics/PhysicsGeometry.h"

#include <cstdint>
#include <utility>
#include <vector>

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
    // Which triangles are grass (one flag per triangle); none when never set.
    void setGrass(std::vector<uint8_t> grass) { mGrass = std::move(grass); }
    bool isGrass(int triangle) const
    {
        return triangle >= 0 && size_t(triangle) < mGrass.size() && mGrass[size_t(triangle)] != 0;
    }

    void appendDebugLines(const Ogre::Vector3& parentPosition, const Ogre::Quaternion& parentOrientation,
                          std::vector<Ogre::Vector3>& lines) const override;

private:
    std::vector<float>    mVertices; // x, y, z of every vertex, scene units
    std::vector<uint32_t> mIndices;  // three vertex numbers per triangle
    dTriMeshDataID        mData;     // ODE's view of the two lists
    std::vector<uint8_t>  mGrass;    // per triangle: 1 for grass
};
