#pragma once

#include <OgreVector.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Collects triangles grouped by material and writes them as an OGRE .mesh (one submesh per
// material, in the order the materials were first used). Positions in metres, y up.
class MeshBuilder
{
public:
    struct Vertex
    {
        Ogre::Vector3 position;            // metres
        Ogre::Vector3 normal;              // unit length
        Ogre::Vector2 uv;                  // texture coordinates
        uint32_t      colour = 0xFFFFFFFF; // RGBA bytes, red in the low byte
    };

    // withColours: every vertex carries a colour (baked light and tint).
    explicit MeshBuilder(bool withColours = false);

    // Following vertices and triangles go to the submesh of this material.
    void     material(const std::string& name);
    uint32_t vertex(const Vertex& v);
    uint32_t vertex(const Ogre::Vector3& p, const Ogre::Vector3& n, const Ogre::Vector2& uv,
                    uint32_t colour = 0xFFFFFFFF);
    void     triangle(uint32_t a, uint32_t b, uint32_t c);
    // Two triangles a-b-c, c-d-a (counter-clockwise seen from the front).
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // Appends every submesh of another builder.
    void append(const MeshBuilder& other);

    // Averages the normals of coincident vertices whose faces meet at less than
    // creaseDegrees, for smooth curved panels with sharp edges kept sharp.
    void smoothNormals(float creaseDegrees);

    // Merges the vertices that are exact copies (position, normal, texture coordinates and
    // colour), so the triangles share them: the same picture from fewer vertices to light.
    void weld();

    // Moves every vertex by d.
    void translate(const Ogre::Vector3& d);
    // Bounds of all vertices.
    void bounds(Ogre::Vector3& lo, Ogre::Vector3& hi) const;

    size_t triangleCount() const;
    bool   empty() const { return triangleCount() == 0; }

    // Every triangle in world coordinates, three corners each (for tests and previews).
    struct Section
    {
        std::string           material; // material name
        std::vector<Vertex>   vertices; // in index order of use
        std::vector<uint32_t> indices;  // three per triangle
    };
    const std::vector<Section>& sections() const { return mSections; }

    // The .mesh file bytes; the mesh's name inside OGRE is not stored in the file.
    std::vector<uint8_t> serialise() const;

private:
    std::vector<Section> mSections;    // one per material
    size_t               mCurrent = 0; // section receiving vertices
    bool                 mWithColours; // write a colour per vertex
};

// RGBA bytes from floats in [0, 1].
uint32_t packColour(float r, float g, float b, float a = 1.0f);
