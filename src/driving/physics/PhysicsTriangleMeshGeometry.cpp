/*
 * Builds an ODE triangle mesh from copies of the given vertices and indices. The constructor
 * flattens the vertices, filters the triangles in place, then creates the mesh data and the
 * geometry that uses it. The destructor undoes this in reverse order.
 */
#include "driving/physics/PhysicsTriangleMeshGeometry.h"

#include <OgreException.h>

PhysicsTriangleMeshGeometry::PhysicsTriangleMeshGeometry(const std::vector<Ogre::Vector3>& vertices,
                                                         const std::vector<uint32_t>&      indices,
                                                         PhysicsWorld* world, PhysicsSpace* space)
    : PhysicsGeometry(world), mIndices(indices), mData(nullptr)
{
    mVertices.reserve(vertices.size() * 3);
    for (const Ogre::Vector3& v : vertices)
    {
        mVertices.push_back(v.x);
        mVertices.push_back(v.y);
        mVertices.push_back(v.z);
    }
    // Drop a dangling tail and any triangle that names a vertex outside the list, so a
    // damaged mesh file cannot make the collider read past the vertices.
    mIndices.resize(mIndices.size() - mIndices.size() % 3);
    // Packs the good triangles towards the front. kept never passes t, so no unread index is
    // overwritten. If triangle 1 of three is bad, triangle 2 moves from indices 6 to 8 down to 3
    // to 5, and so changes its number.
    size_t kept = 0;
    for (size_t t = 0; t < mIndices.size(); t += 3)
    {
        if (mIndices[t] >= vertices.size() || mIndices[t + 1] >= vertices.size() ||
            mIndices[t + 2] >= vertices.size())
            continue;
        for (int k = 0; k < 3; ++k)
            mIndices[kept++] = mIndices[t + k];
    }
    mIndices.resize(kept);
    // Also reached with an empty vertex list, as no index is then in range. Throwing before any
    // ODE object exists leaves nothing to free.
    if (mIndices.empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "triangle mesh without triangles",
                    "PhysicsTriangleMeshGeometry");

    mData = dGeomTriMeshDataCreate();
    // ODE keeps pointers to these arrays instead of copying them, so both members must stay
    // unchanged while the mesh data exists. Each stride is 12 bytes: three floats or three 32-bit
    // indices.
    dGeomTriMeshDataBuildSingle(mData, mVertices.data(), 3 * sizeof(float), int(vertices.size()),
                                mIndices.data(), int(mIndices.size()), 3 * sizeof(uint32_t));
    bind(dCreateTriMesh(spaceID(space), mData, nullptr, nullptr, nullptr));
}

PhysicsTriangleMeshGeometry::~PhysicsTriangleMeshGeometry()
{
    // The collider reads the data until its geometry is gone.
    destroyGeometry();
    dGeomTriMeshDataDestroy(mData);
}

void PhysicsTriangleMeshGeometry::appendDebugLines(const Ogre::Vector3&        parentPosition,
                                                   const Ogre::Quaternion&     parentOrientation,
                                                   std::vector<Ogre::Vector3>& lines) const
{
    const Ogre::Quaternion orientation = parentOrientation * getOrientation();
    const Ogre::Vector3    origin = parentPosition + parentOrientation * getPosition();
    auto                   vertex = [&](uint32_t i)
    {
        return origin +
               orientation * Ogre::Vector3(mVertices[3 * i], mVertices[3 * i + 1], mVertices[3 * i + 2]);
    };
    for (size_t t = 0; t < mIndices.size(); t += 3)
        for (int k = 0; k < 3; ++k)
        {
            lines.push_back(vertex(mIndices[t + k]));
            // The remainder wraps the last corner to the first, giving edges 0-1, 1-2 and 2-0. An
            // edge shared by two triangles is added twice.
            lines.push_back(vertex(mIndices[t + (k + 1) % 3]));
        }
}
